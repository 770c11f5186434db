/*
 * Serves the calls that the application makes to its Android host. `MethodsWith` builds a table
 * whose rows hold a class, a method name, the parameter letters and a handler; `Call` runs the
 * first row that matches the call in all three. Most rows give a constant or only log, while
 * `sdkCommand` passes on to `ChannelSdk`. Objects handed out carry little more than a class name,
 * which then selects the rows for calls on them.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <fmt/core.h>

#include <functional>

#include "platform/base/Log.h"
#include "platform/desktop/ChannelSdk.h"
#include "platform/device/Application.h"
#include "platform/io/Digest.h"
#include "platform/io/File.h"

namespace vokri::engine {
namespace {

constexpr std::string_view kApi = "com.velmora.common.AndroidApi";
constexpr std::string_view kSdk = "com.velmora.common.AndroidApiSdk";
constexpr std::string_view kActivity = "com.velmora.gamebase.GameActivity";
constexpr std::string_view kSplash = "com.trisk.HostSplashSDK";
constexpr std::string_view kBattery = "android.os.BatteryManager";
constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kIntentFilter = "android.content.IntentFilter";

using Handler = std::function<HostValue(const HostCall&)>;

struct Method {
    std::string_view className;
    std::string_view name;
    std::string_view parameters;  ///< A letter each, as `SignatureOf` gives them.
    Handler serve;
};

/// Null, bool, int, string or object.
std::string SignatureOf(const HostCall& call) {
    // The index of the type held picks the letter, so "nbiso" must keep the order of the
    // alternatives in `HostValue`. A string followed by an int gives "si".
    std::string letters;
    for (const HostValue& argument : call.arguments) letters += "nbiso"[argument.index()];
    return letters;
}

// Relies on the signature match: the handler's row needs an "s" at this index, as `std::get`
// throws for another type.
const std::string& Text(const HostCall& call, size_t index) {
    return std::get<std::string>(call.arguments[index]);
}

// The value is copied into the handler when the table is built, so later calls all get that same
// value.
Handler Gives(HostValue value) {
    return [value](const HostCall&) { return value; };
}

// Every object gets the same number, as `Call` tells targets apart by class name alone.
Handler GivesObject(std::string_view className) {
    return Gives(HostObject{std::string(className), 1});
}

/// The arguments are left out, as they may be personal.
HostValue Logs(const HostCall& call) {
    Log::Info("Desktop host: " + call.method);
    return {};
}

// Shared by the constructor, which creates the folder, and "GetSDResPath", which reports it, so
// the two cannot differ.
std::string StorageFolder() {
    return Path::Join(Application::Get().dataFolder, "sdcard");
}

HostValue Exit(const HostCall&) {
    Application::Quit();
    return true;
}

HostValue CopyToClipboard(const HostCall& call) {
    // SDL's clipboard belongs to its video subsystem. Without that the text is dropped and the
    // caller gets the same empty answer.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(Text(call, 0).c_str());
    return {};
}

HostValue CopyFromPackage(const HostCall& call) {
    const std::optional<std::string> source = Path::Inside(Application::Get().packageFolder, Text(call, 0));
    // The first text is a path within the package folder. If `Path::Inside` yields none, or no
    // file is there, the answer is false.
    if (!source || !File::Exists(*source)) return false;
    // An `IoError` is logged and turned into false, so that the caller sees a failed copy and not
    // an exception.
    try {
        Folder::CreateFor(Text(call, 1));
        File::Copy(*source, Text(call, 1));
        return true;
    } catch (const IoError& error) {
        Log::Error(error.what());
        return false;
    }
}

// Looked up at each call, unlike the constants in the table, so the answer follows the current
// reachability.
HostValue NetStatusName(const HostCall&) {
    switch (Application::Get().reachability) {
        case Reachability::LocalNetwork: return "WIFI";
        case Reachability::CarrierData: return "4G";
        default: return "";
    }
}

/// A 4000 mAh battery at 80 percent, drawing 450 mA.
HostValue BatteryProperty(const HostCall& call) {
    switch (std::get<int>(call.arguments[0])) {
        // Android counts charge and current in millionths: 80 percent of 4000 mAh is 3200 mAh, or
        // 3'200'000 µAh, and 450 mA is 450'000 µA. Change charge and percentage together, or they
        // contradict each other.
        case 1: return 3'200'000;
        case 2: return 450'000;
        case 4: return 80;
        default: return 0;
    }
}

// The `sdkCommand` handler keeps a reference to `sdk`, which must therefore outlive the table and
// stay at its address.
std::vector<Method> MethodsWith(ChannelSdk& sdk) {
    // `sdkCommand` takes five texts, of which the first three are used.
    const auto command = [&sdk](const HostCall& call) { return sdk.Run(Text(call, 0), Text(call, 1), Text(call, 2)); };
    // Arguments of `Gives` are worked out here, once, so the data folder must be set before the
    // device id and storage path are formed. To serve another overload, add a row with its own
    // letters. "getSystemService" gives the battery manager whatever service is named.
    return {
        {kApi, "CanSendSMS", "", Gives("0")},
        {kApi, "CopyModelToSdcard", "ss", CopyFromPackage},
        {kApi, "CopyTextToClipboard", "s", CopyToClipboard},
        {kApi, "ExitGame", "", Exit},
        {kApi, "GameShare", "ssssssss", Logs},
        {kApi, "GetAppName", "", Gives("Vokri")},
        {kApi, "GetCmdLine", "", Gives("")},
        {kApi, "GetDeviceUserName", "", Gives("Vokri desktop")},
        {kApi, "GetIMSI", "", Gives("")},
        {kApi, "GetMacAddr", "", Gives("02:00:00:00:00:00")},
        {kApi, "GetNetStatusName", "", NetStatusName},
        {kApi, "GetNetWorkOperator", "", Gives("")},
        {kApi, "GetNotSafeArea", "", Gives(0)},
        {kApi, "GetOAID", "", Gives(ChannelSdk::DeviceId("oaid"))},
        {kApi, "GetOsVersion", "", Gives("13")},
        {kApi, "GetPhoneNum", "", Gives("")},
        {kApi, "GetSDResPath", "", Gives(StorageFolder())},
        {kApi, "GetSelfAppSign", "", Gives(ToHex(Md5(AsBytes("unsigned"))))},
        {kApi, "GetSelfPackageName", "", Gives("com.velmora.vokri")},
        {kApi, "GetSelfVersion", "", Gives(ChannelSdk::kVersionName)},
        {kApi, "InstallApp", "s", Logs},
        {kApi, "IsNotch", "", Gives(false)},
        {kApi, "IsOsInitFinished", "", Gives(true)},
        {kApi, "IsSDCardExist", "", Gives(true)},
        {kApi, "OpenBrowser", "s", Logs},
        {kApi, "OpenWebView", "sss", Logs},
        {kApi, "RestartGame", "", Logs},
        {kApi, "SendSMS", "ss", Logs},
        {kApi, "SetCallBack", "ss", Gives({})},
        {kApi, "SetWeiXinIconIndexPlus", "i", Gives({})},
        {kApi, "StartVibrator", "i", Gives({})},
        {kApi, "UpdateApkByUrl", "s", Logs},

        {kSdk, "CallBackGetOrderIdEnd", "s", Logs},
        {kSdk, "GetApkDownloadUrl", "", Gives("")},
        {kSdk, "sdkCommand", "sssss", command},
        {kSdk, "sdkPay", "sssssi", Logs},

        {Host::kPlayerClass, "currentActivity", "", GivesObject(kActivity)},
        {kActivity, "RequestPermissions", "", Gives({})},
        {kActivity, "getSystemService", "s", GivesObject(kBattery)},
        {kActivity, "registerReceiver", "no", GivesObject(kIntent)},
        {kBattery, "getIntProperty", "i", BatteryProperty},
        {kIntent, "getIntExtra", "si", Gives(3900)},
        {kIntentFilter, HostObject::kConstructor, "s", GivesObject(kIntentFilter)},
        {kSplash, "getInstance", "", GivesObject(kSplash)},
        {kSplash, "onHideSplash", "", Gives({})},
    };
}

}  // namespace

struct DesktopHost::State {
    // Must stay above `methods`: members are initialised in order, and the table refers to this
    // one. `DesktopHost` holds the state on the heap, so the address stays the same.
    ChannelSdk sdk;
    std::vector<Method> methods = MethodsWith(sdk);
};

DesktopHost::DesktopHost(SdkAnswers answers) : m_state(new State{ChannelSdk(std::move(answers))}) {
    Folder::Create(StorageFolder());
}

// Defined here because `State` is incomplete in the header, and `std::unique_ptr` needs the whole
// type to delete it.
DesktopHost::~DesktopHost() = default;

// All three parts must match exactly. Registering a null receiver with a filter object gives "no"
// and finds its row; an object as receiver would give "oo" and throw.
HostValue DesktopHost::Call(const HostCall& call) {
    const std::string signature = SignatureOf(call);
    for (const Method& method : m_state->methods)
        if (method.name == call.method && method.className == call.target.className && method.parameters == signature)
            return method.serve(call);
    // The message spells out the signature, which is what a new row would need.
    throw HostError(fmt::format("The host has no method {}.{}({})", call.target.className, call.method, signature));
}

}  // namespace vokri::engine
