#pragma once

#include <algorithm>
#include <array>
#include <memory>

#include "core/util/CompositeFormat.h"
#include "platform/base/Clock.h"
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/io/Regex.h"
#include "platform/scene/Ref.h"

namespace vokri::engine {
class Camera;
class CameraStage;
class ClipPlayer;
class PostProcessProfile;
class RectTransform;
class SceneObject;
class Transform;
class VirtualCamera;
struct BloomSettings;
struct ColorGradingSettings;
struct DepthOfFieldSettings;
}  // namespace vokri::engine

/// Small recurring jobs of the start-up code and the game logic. Main thread only.
/// Characters are UTF-16 units, and "Chinese" ones those from U+4E00 to U+9FA5.
namespace vokri::CTools {

// ---- Time ----
// A stamp counts from 1970-01-01 08:00 to the device's local time, so it is Unix time only in UTC+8.
// Stamps are stored, which is why this must not change.

/// Seconds, rounded half to even.
int GetTimeStamp();
int GetTimeStampFromDateTime(const engine::DateTime& dateTime);
int64_t GetTimeStampMillis();
engine::DateTime GetDateTime(int iTimeStamp);
bool IsTheSameDay(int iTimeStamp1, int iTimeStamp2);
/// The time in UTC+8, wherever the device is.
engine::DateTime GetBeiJingDateTime();
/// Local time in milliseconds since 0001-01-01.
int64_t GetTime_Local();
/// Logs the milliseconds since the previous call.
void ConsumeTime(std::string_view strFlag);

/// From `from` up to but without `to`. Throws `std::out_of_range` when `from` is the greater.
int GetRandomValue(int from, int to);

// ---- Resident identity numbers ----

/// Either of the two forms below.
bool CheckIDCard(std::string_view idNumber);
/// Checks the province, the date of birth and the check character.
bool CheckIDCard18(std::string_view idNumber);
/// The older form, with a two-digit year and no check character.
bool IsIDCard15(std::string_view Id);
/// Masks all but the first six characters and the last.
std::string ReplaceWord(std::string_view cardNo);

// ---- Text ----

/// 32 lower-case hexadecimal digits.
std::string Md5Hash(std::string_view strInput);

/// Whether any character is above U+00FF.
bool IsHaveChinese(std::string_view str);
/// Whether there are two characters and the first two are above U+00FF.
bool IsChineseFront2(std::string_view str);
/// Whether every character is Chinese; true for an empty text.
bool isChinese(std::string_view strName);
/// Whether any character is neither an ASCII letter, a digit nor Chinese.
bool IsHaveSpecial(std::string_view str);
bool HaveSpecialChars(std::string_view str);
/// Whether there is both an ASCII letter and a digit.
bool IsLettersAndNumbers(std::string_view str);
/// The display length, in which a Chinese character counts twice.
int StrLenChiniese(std::string_view str);

/// Throws `std::invalid_argument` for an empty `oldChar`.
std::string StrReplace(std::string_view str, std::string_view oldChar, std::string_view newChar);
bool StrContains(std::string_view str, std::string_view value);
bool StrStartsWith(std::string_view str, std::string_view value);
bool StrEndsWith(std::string_view str, std::string_view value);
/// Splits at each of the characters, and gives the pieces trimmed, without the empty ones.
std::vector<std::string> splitString(std::string_view s, std::string_view charsStr);

/// `FormatComposite`, after which a backslash and an "n" become a line break.
std::string FormatStr(std::string_view format, const std::vector<FormatArg>& args);
std::string FormatStrArr(std::string_view format, const std::vector<FormatArg>& args);

engine::Regex CreateRegex(std::string_view str);
bool RegexIsMatch(const engine::Regex& regex, std::string_view str);
bool RegexIsMatch2(std::string_view restr, std::string_view str);
/// The replacement may refer to groups, as `Regex::Substitute` describes.
std::string RegexReplace(const engine::Regex& regex, std::string_view str, std::string_view replaceStr);
/// Applies the patterns in turn. Gives the final text, and "1" if any of them changed it or else an empty text.
std::array<std::string, 2> RegexReplaceMult(const std::vector<engine::Regex>& regexs, std::string_view str,
                                            std::string_view replaceStr);

// ---- Colours, addresses and bits ----

/// 15 for a character that is no hexadecimal digit.
int HexToDecimal(char16_t ch);
/// Reads RRGGBB at `offset`. Throws `std::out_of_range` when the text is too short.
Color ParseColor(std::string_view text, int offset);
/// From 0xRRGGBB.
Color GetColorByInt(int color);
/// Red, green and blue, each as the last `limit` of eight hexadecimal digits: "ff0000" for red and a limit of 2.
std::string ColorToStr(Color color, int limit);

// In parentheses, because the system's socket headers define macros of these names.
int(ntohl)(int ipInt);
int(htonl)(int ipInt);
/// Dotted decimal, the most significant byte first.
std::string IntToIp(uint32_t ipInt);
/// Throws `FormatError` unless the text is four dotted numbers from 0 to 255.
uint32_t IpToInt(std::string_view ip);
/// One bit, with the index limited to 0..31. A set bit 31 reads as -1.
int GetIntByte(int iDate, int iIndex);

template <class Array, class T>
void ArryMemset(Array& theArry, const T& d) {
    std::ranges::fill(theArry, d);
}

// ---- Files ----

/// What is known of a file without opening it.
struct FileDetails {
    std::string fullPath;
    std::string name;
    int64_t size = 0;  ///< In bytes.
};

/// Creates the file or empties it.
void CreateFile(const std::string& path);
bool FileIsExists(const std::string& filePath);
std::optional<FileDetails> GetFileInfo(const std::string& filePath);
/// Empty for a missing file.
std::string ReadTxtFile(const std::string& filePath);

// ---- Vectors ----

inline Vector2 Vector2Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector2 Vector2Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector2 Vector2Mul(Vector2 a, float k) {
    return a * k;
}
inline Vector2 Vector2Div(Vector2 a, float k) {
    return a / k;
}
inline Vector3 Vector3Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Vector3 Vector3Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Vector3 Vector3Mul(Vector3 a, float k) {
    return a * k;
}
inline Vector3 Vector3Div(Vector3 a, float k) {
    return a / k;
}
/// Equal but for rounding.
bool Vector3Equal(Vector3 a, Vector3 b);
Vector3 PosToV3(float _x, float _y, float _z, bool bNormalized);
Vector3 Vector3ArrayMul(float _x, float _y, float _z, float fData);

// These four answer in one shared array, which the next call of any of them overwrites.
const std::array<float, 3>& GetArrayfromVector3(Vector3 vec);
const std::array<float, 3>& GetUnitVec3Array(float _x, float _y, float _z);
/// The world position of `pos1` less that of `pos2`.
const std::array<float, 3>& GetPostionOffset(const Ref<engine::Transform>& pos1, const Ref<engine::Transform>& pos2,
                                             bool bNormalized);
/// Turns by `angle` degrees about the up axis.
const std::array<float, 3>& Vector3Rotate(float angle, float _x, float _y, float _z);

// ---- The scene tree ----

/// Finds a path right below the parent, or a name at any depth, active or not: each object's children before their
/// subtrees. Without a parent, searches the active objects of all scenes.
Ref<engine::Transform> FindTransform(std::string_view name, const Ref<engine::Transform>& trParent,
                                     bool bShowLog = false);
Ref<engine::SceneObject> FindSceneObject(std::string_view name, const Ref<engine::SceneObject>& objParent,
                                         bool bShowLog = false);
/// Every object of that name among the parent and its active descendants, in pre-order.
std::vector<Ref<engine::SceneObject>> FindSceneObjectAll(std::string_view name,
                                                         const Ref<engine::SceneObject>& objParent);

std::vector<Ref<engine::Transform>> getChildList(const Ref<engine::Transform>& root);
/// Destroys the children at the end of the frame.
void ClearChildList(const Ref<engine::Transform>& root);
Ref<engine::SceneObject> GetObjParent(const Ref<engine::SceneObject>& go);
/// Gives the children of that name the state `childActivce` and all others the opposite. Returns the last match.
Ref<engine::Transform> SetOnlyOneChildDoActive(const Ref<engine::Transform>& parent, std::string_view childName,
                                               bool childActivce);
// For the object and all its descendants.
void ChangeLayer(const Ref<engine::Transform>& trans, std::string_view layerName);
void ChangeLayer(const Ref<engine::Transform>& trans, int layer);

/// True also for a destroyed object.
bool ObjIsNull(const Ref<engine::Entity>& o);
/// Whether a type of that qualified name is registered. The first answer for a name stands for good.
bool HasClass(std::string_view strClassName);

// ---- The screen, cameras and animation ----

/// Whether the UI has anything at that point, other than just one object named `selfName`. Needs an event system.
bool IsPointerOverUI(Vector2 screenPosition, std::string_view selfName);
/// Depth is not tested, so a point behind the camera may count.
bool IsInCameraView(const Ref<engine::Camera>& camera, Vector3 position);
/// Plays the named clip, or the default one; from its end unless the speed is positive.
void PalyAnimWithSpeed(const Ref<engine::ClipPlayer>& anim, std::string_view strName, float fSpeed);

/// Scales the size that the screen had at the first call that found one. A rate outside (0, 1] only logs.
void SetScreenResolution(float fRate);

/// Writes a JPEG of what the camera shows around the rectangle's position, in the rectangle's size on the screen.
void CaptureScreenByRT(const Ref<engine::Camera>& camera, const Ref<engine::RectTransform>& rectTransform,
                       const Ref<engine::RectTransform>& rectRoot, const std::string& fileName);
void CaptureScreenshotAsTexture(const Ref<engine::Camera>& camera, const std::string& fileName);
/// Writes a JPEG of a `Texture2D`; false for anything else.
bool SaveAssetBundle2Texture(const Ref<engine::Entity>& asset, const std::string& filePath);

// Null, with a line in the log, when the profile lacks the effect.
std::shared_ptr<engine::BloomSettings> GetPostProcessBloom(const Ref<engine::PostProcessProfile>& profile);
std::shared_ptr<engine::ColorGradingSettings> GetPostProcessColorGrading(
    const Ref<engine::PostProcessProfile>& profile);
std::shared_ptr<engine::DepthOfFieldSettings> GetPostProcessDepthField(const Ref<engine::PostProcessProfile>& profile);

/// The stage of the kind that `CameraStage::Kind` spells so.
Ref<engine::CameraStage> GetCameraRigComponent(const Ref<engine::VirtualCamera>& camera,
                                               std::string_view componentName);

}  // namespace vokri::CTools
