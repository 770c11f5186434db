#pragma once

#include "platform/scene/Component.h"

namespace vokri {

namespace engine {
class Text;
}

/// The section "logo" of "logo.txt".
struct LogoInfo {
    float fShowTime = 0;     ///< The seconds that the logo stays at most; none is shown unless this is above 0.
    float fShowMinTime = 0;  ///< The seconds before the start UI may hide it.
    Vector3 pt{0, 0, 0};     ///< Its world position.
};

/// The splash logo with its copyright lines. It hides itself when its time is up.
class UIPLogo : public engine::Component {
public:
    /// Cleared once a logo has been shown; a later one hides itself on creation unless this is set again.
    static bool g_NeedLogo;
    static LogoInfo g_infoLogo;

    /// Parses the text of "logo.txt" into `g_infoLogo`.
    static void LoadLogoConf(std::string_view text);
    static float GetLogoShowTime() { return g_infoLogo.fShowTime; }
    static float GetLogoShowMinTime() { return g_infoLogo.fShowMinTime; }
    static Vector3 GetLogoShowPos() { return g_infoLogo.pt; }

    /// Starts the count afresh. The minimum is limited to the show time.
    void SetShowTime(float fLogoShowTime, float fLogoShowMinTime);
    void Hide();

    bool IsVisible() const { return Object()->IsActiveSelf(); }
    bool IsCanHide() const { return !IsVisible() || m_fCurLogoShowTime >= m_fLogoShowMinTime; }
    bool IsMustHide() const { return !IsVisible() || m_fCurLogoShowTime >= m_fLogoShowTime; }

protected:
    void OnCreate() override;
    void OnEnable() override { g_NeedLogo = false; }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::array<Ref<engine::Text>, 4> listCopyright;
    float m_fLogoShowTime = 0;
    float m_fLogoShowMinTime = 0;
    float m_fCurLogoShowTime = 0;
};

}  // namespace vokri
