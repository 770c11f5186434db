/*
 * Registers the update components with the engine's type registry in one call, including
 * NetResLogic, which lives in another namespace than the rest.
 */
#include "startup/update/Types.h"

#include "startup/update/AutoNetResTool.h"
#include "startup/update/DownloadMulti.h"
#include "startup/update/NetResLogic.h"
#include "startup/update/StreamingResTool.h"
#include "startup/update/ZipTool.h"

namespace vokri {

void RegisterUpdateTypes() {
    engine::TypeRegistry::Register<DownloadOne, DownloadMulti, ZipTool, NetResTool, AutoNetResTool, StreamingResTool,
                                   GameBase::NetResLogic>();
}

}  // namespace vokri
