#include "startup/screens/UIPLogo.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/config/ConfFileParse.h"
#include "core/log/ULog.h"
#include "platform/base/Text.h"
#include "platform/scene/Time.h"
#include "platform/ui/graphics/Text.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/screens/ScreenParts.h"

namespace vokri {

using namespace engine;

bool UIPLogo::g_NeedLogo = true;
LogoInfo UIPLogo::g_infoLogo;

void UIPLogo::LoadLogoConf(std::string_view text) {
    ConfFileParse conf;
    conf.Load(AsBytes(text));
    g_infoLogo = {conf.GetFloat("logo", "showTime"), conf.GetFloat("logo", "showMinTime")};
    // A list without exactly three numbers leaves the position at 0, 0, 0.
    if (const std::vector<float> position = conf.GetFloatList("logo", "position", ','); position.size() == 3)
        g_infoLogo.pt = {position[0], position[1], position[2]};
}

void UIPLogo::SetShowTime(float fLogoShowTime, float fLogoShowMinTime) {
    m_fLogoShowTime = std::max(fLogoShowTime, 0.0f);
    // With a show time of 3 and a minimum of 5, the minimum becomes 3.
    m_fLogoShowMinTime = std::min(fLogoShowMinTime, fLogoShowTime);
    m_fCurLogoShowTime = 0;
}

void UIPLogo::Hide() {
    ULog::LogStackTrace(ULog::_DEBUG, "UIPLogo.Hide", "FFFFFF");
    // Moves the count to its end, so the time also reads as used up.
    m_fCurLogoShowTime = m_fLogoShowTime;
    Object()->SetActive(false);
}

void UIPLogo::OnCreate() {
    for (size_t i = 0; i < listCopyright.size(); ++i)
        listCopyright[i] = FindPart<Text>(fmt::format("copyright/txt_copyright{}", i + 1), this);

    // A time set before creation takes precedence over the configured one.
    if (m_fLogoShowTime <= 0) m_fLogoShowTime = GetLogoShowTime();
    if (!g_NeedLogo || m_fLogoShowTime <= 0) Hide();
}

void UIPLogo::OnFirstFrame() {
    const HttpAppInfo& app = AppInfo();
    for (int i = 0; i < std::ssize(listCopyright); ++i) {
        const std::string line = app.GetCopyRight(i);
        SetLabel(listCopyright[i], line);
        // Lines of fewer than 2 UTF-16 units count as empty.
        SetShown(listCopyright[i], Utf16Length(line) >= 2);
    }
}

void UIPLogo::OnFrame() {
    if (m_fLogoShowTime <= 0) return;
    m_fCurLogoShowTime += Time::Delta();
    if (m_fCurLogoShowTime >= m_fLogoShowTime) Hide();
}

}  // namespace vokri
