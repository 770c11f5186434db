/*
 * Finds a layer's number by its name in a fixed table; case counts, so "UI" gives 5 but "ui" gives
 * -1.
 */
#include "platform/scene/Layers.h"

#include <utility>

namespace vokri::engine {

int Layers::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, int> kLayers[] = {
        {"Default", 0}, {"UI", 5}, {"Player", 8}, {"Unit", 9}, {"RenderTexture", 10}, {"Invisible", 11},
    };
    for (const auto& [known, layer] : kLayers)
        if (known == name) return layer;
    return -1;
}

}  // namespace vokri::engine
