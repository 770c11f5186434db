#pragma once

#include <string_view>

/// Common colours, in the form that `ULog` takes.
namespace vokri::ColorUtil {

inline constexpr std::string_view RedString = "FF0000";
inline constexpr std::string_view GreenString = "00FF00";
inline constexpr std::string_view BlueString = "0000FF";
inline constexpr std::string_view WhiteString = "FFFFFF";
inline constexpr std::string_view BlackString = "000000";
inline constexpr std::string_view YellowString = "FFFF00";
inline constexpr std::string_view CyanString = "00FFFF";
inline constexpr std::string_view MagentaString = "FF00FF";
inline constexpr std::string_view GrayString = "808080";
inline constexpr std::string_view GreyString = GrayString;

}  // namespace vokri::ColorUtil
