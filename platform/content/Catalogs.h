#pragma once

#include "platform/content/Operation.h"
#include "platform/scene/SceneObject.h"

namespace vokri::engine {

/// A scene that was loaded by key.
struct SceneInstance {
    std::string name;

    explicit operator bool() const { return !name.empty(); }
};

/// Content by key. A catalog says which bundles each key needs; a key is an asset's path or a label for several assets.
/// The bundles lie beside the catalog, and are checked against their digests and kept in the app's cache folder.
///
/// The catalog that the setting "catalog_url" names, if any, is loaded when a key is first not found; a path there
/// names one in the app's package. A key of a later catalog replaces that of an earlier one. A catalog is held to a few
/// MiB, a bundle to the size that its catalog gives. A failure is logged and fails the operation. Main thread only.
namespace Catalogs {

/// The suffix of a bundle's file, on the server and in the cache. The name is its SHA-256 in hexadecimal.
inline constexpr std::string_view kBundleSuffix = ".bundle";

/// Takes an HTTP or HTTPS URL.
std::shared_ptr<Operation> Load(std::string url);
/// Brings the key's bundles into the cache, without loading them.
std::shared_ptr<Operation> DownloadDependencies(std::string key);

std::shared_ptr<Loading<Ref<Entity>>> LoadAsset(std::string key, const TypeInfo& type);
/// Makes a root object from the template.
std::shared_ptr<Loading<Ref<SceneObject>>> InstantiateTemplate(std::string key);
/// Replaces the open scenes.
std::shared_ptr<Loading<SceneInstance>> LoadScene(std::string key);
std::shared_ptr<Operation> UnloadScene(SceneInstance scene);

}  // namespace Catalogs

/// A field that names catalog content without loading it. Content writes it as the key.
class AssetReference {
public:
    AssetReference(std::string key = {}) : m_key(std::move(key)) {}

    const std::string& Key() const { return m_key; }

    // Both throw `ContentError` for an empty key.
    /// The asset counts as used until `Release`.
    std::shared_ptr<Loading<Ref<Entity>>> Load(const TypeInfo& type);
    std::shared_ptr<Loading<Ref<SceneObject>>> InstantiateTemplate() const;

    void Release() { m_loading = nullptr; }

private:
    const std::string& RequireKey() const;

    std::string m_key;
    std::shared_ptr<Loading<Ref<Entity>>> m_loading;
};

template <>
struct Codec<AssetReference> {
    static constexpr bool kPlainData = true;

    static void Read(AssetReference& value, const Json& json, ContentReader& reader);
    static void Copy(AssetReference& value, const AssetReference& original, const CloneMap&) { value = original.Key(); }
};

}  // namespace vokri::engine
