#pragma once

// Templates and scenes are JSON. A template is one object, a scene is {"objects": [...]}, and an object is:
//
//   {
//     "name": "Banner",
//     "active": true, "layer": "UI", "tag": "Untagged",           (optional)
//     "components": [
//       {"RectTransform": {"sizeDelta": [300, 80]}},              (a transform, if given, comes first)
//       {"Banner": {"enabled": true, "seconds": 2, "m_group": "Panel"}}
//     ],
//     "children": [{"name": "Panel", ...}]
//   }
//
// A child with "template": PATH starts as a copy of that template (see docs/content.md).
// A child that names no layer takes its parent's. platform/scene/Codec.h lists the forms of values and references.

#include "platform/base/Errors.h"
#include "platform/scene/SceneObject.h"

namespace vokri::engine {

/// Content names a type that is not registered. A tool can tell the author where such types come from.
struct UnknownTypeError : ContentError {
    using ContentError::ContentError;
};

/// Loads what a file refers to by asset path: an asset of the wanted type, or a template when that is `SceneObject`.
/// Gives an empty handle when there is none.
using AssetResolver = std::function<Ref<Entity>(const std::string& path, const TypeInfo& wanted)>;

// These throw `ContentError`, naming `fileName` and the place, and then leave no object behind.

Ref<SceneObject> ReadTemplate(std::string_view json, std::string_view fileName, const AssetResolver& assets = nullptr);

/// The scene's roots, still dormant, as a `SceneBuilder` gives them.
std::vector<Ref<SceneObject>> ReadScene(std::string_view json, std::string_view fileName,
                                        const AssetResolver& assets = nullptr);

/// Sets the described fields of an asset from a JSON object.
void ReadAssetFields(Entity& asset, const Json& fields, std::string_view fileName,
                     const AssetResolver& assets = nullptr);

}  // namespace vokri::engine
