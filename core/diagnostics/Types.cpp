#include "core/diagnostics/Types.h"

#include "core/diagnostics/DefineUtil.h"
#include "core/diagnostics/Fps.h"
#include "core/diagnostics/ShowSystemInfo.h"
#include "platform/scene/World.h"

namespace vokri {

void RegisterDiagnosticsTypes() {
    engine::TypeRegistry::Register<Fps, ShowSystemInfo>();
    [[maybe_unused]] static const ListenerToken once = engine::World::Get().beforeFirstScene.Add(DefineUtil::OnLoad);
}

}  // namespace vokri
