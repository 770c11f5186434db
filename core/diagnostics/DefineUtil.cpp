#include "core/diagnostics/DefineUtil.h"

#include "core/config/GMUtility.h"
#include "core/diagnostics/CodeProfiler.h"

namespace vokri::DefineUtil {

bool ENABLED_CODE_PROFILER = false;

void OnLoad() {
    if (ENABLED_CODE_PROFILER || !GMUtility::IsOpenCodeProfiler()) return;
    ENABLED_CODE_PROFILER = true;
    CodeProfiler::StartWatch();
}

}  // namespace vokri::DefineUtil
