#pragma once

#include <string>
#include <string_view>

namespace vokri::UserFobidden {

/// The bridge to an iOS host, which this build does not have.
class PlatformAPI_IOS {};

/// The bridge to a Windows host, which this build does not have.
class PlatformAPI_WIN32 {
public:
    static void SendMsg(int /*hWnd*/, int /*iMsg*/, int /*wParam*/, int /*lParam*/, bool /*bSync*/) {}
    static void SetWindowTitle(std::string_view /*title*/) {}
    static void _OpenWebView(std::string_view /*strURL*/) {}
    static void _HookWndProc() {}
    static void _UnHookWndProc() {}
    static std::string GetCmdline() { return {}; }
};

}  // namespace vokri::UserFobidden
