/*
 * Creates the shared lighting on first use and never frees it.
 */
#include "platform/render/Lighting.h"

namespace vokri::engine {

Lighting& Lighting::Get() {
    static auto& lighting = *new Lighting();
    return lighting;
}

}  // namespace vokri::engine
