/*
 * Reads a layer mask from content and raises an error for an unknown layer name.
 */
#include "platform/render/LayerMask.h"

#include "platform/base/Errors.h"
#include "platform/io/Json.h"

namespace vokri::engine {

void Codec<LayerMask>::Read(LayerMask& mask, const Json& json, ContentReader&) {
    if (!json.IsArray()) {
        // The range covers signed and unsigned forms: -1 and 4294967295 both set all 32 bits.
        mask.bits = static_cast<uint32_t>(detail::ReadInteger(json, INT32_MIN, UINT32_MAX));
        return;
    }
    mask = {};
    for (const Json& name : json.AsArray()) {
        const int layer = Layers::FromName(name.AsString());
        if (layer < 0) throw ContentError("unknown layer \"" + name.AsString() + "\"");
        mask.bits |= Layers::Bit(layer);
    }
}

}  // namespace vokri::engine
