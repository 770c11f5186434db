#include "startup/lobby/HttpAppInfo.h"

#include <utility>

#include "core/config/GMUtility.h"
#include "platform/device/Preferences.h"

namespace vokri {

using namespace engine;

bool HttpAppInfo::HttpUseDplus() const {
    return Preferences::Has(GMKeys::kz_gm_http_dplus) ? GMUtility::IsUseHttpDplus() : m_bHttpUseDplus;
}

bool HttpAppInfo::DownUseDplus() const {
    return Preferences::Has(GMKeys::kz_gm_down_dplus) ? GMUtility::IsUseDownDplus() : m_bDownUseDplus;
}

std::string HttpAppInfo::GetCopyRight(int index) const {
    return index >= 0 && std::cmp_less(index, lisCopyright.size()) ? lisCopyright[index] : "";
}

}  // namespace vokri
