#pragma once

#include "core/diagnostics/CodeProfiler.h"
#include "core/diagnostics/DefineUtil.h"

namespace vokri::GameBase {

/// Marks a step of the start-up in the code profiler's log, when that is switched on.
inline void Profile(std::string_view step) {
    if (DefineUtil::ENABLED_CODE_PROFILER) CodeProfiler::LogTime(step);
}

}  // namespace vokri::GameBase
