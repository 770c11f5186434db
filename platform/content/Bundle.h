#pragma once

#include "platform/base/OrderedMap.h"
#include "platform/content/Archive.h"
#include "platform/content/AssetStore.h"
#include "platform/content/Operation.h"

namespace vokri::engine {

/// Content files that travel together: an `Archive` whose names are asset paths. While it is loaded, other files can
/// refer to its assets and its scenes can be opened by name. It stays loaded until it is unloaded, held or not.
class Bundle final : public AssetStore {
public:
    /// Null for bytes that are cut, corrupt or still scrambled.
    static std::shared_ptr<Bundle> FromBytes(Bytes bytes);
    /// The same, with the bytes checked on a worker.
    static std::shared_ptr<Loading<std::shared_ptr<Bundle>>> FromBytesAsync(Bytes bytes);
    static std::shared_ptr<Bundle> FromArchive(Archive archive);
    static void UnloadAll(bool destroyAssets);

    bool IsLoaded() const { return !m_unloaded; }
    /// The paths of its assets and scenes, sorted.
    std::vector<std::string> AssetPaths() const;

    /// `name` is a path or just the file name, with its suffix. Empty when there is no such asset of that type; a
    /// faulty one is logged.
    Ref<Entity> LoadAsset(const std::string& name, const TypeInfo& type);
    /// The same, in the next frame.
    std::shared_ptr<Loading<Ref<Entity>>> LoadAssetAsync(const std::string& name, const TypeInfo& type);

    /// Frees the files. The assets made from them live on unless `destroyAssets`; instances of templates always do.
    void Unload(bool destroyAssets);

private:
    explicit Bundle(Archive archive);

    bool Holds(const std::string& path) const override { return m_archive->Find(path).has_value(); }
    StoredFile Read(const std::string& path) const override;
    std::string ScenePath(const std::string& name) const override;
    std::vector<std::string> SceneNames() const override;
    std::string PathOf(const std::string& name) const;

    /// Shared with the readers of its files, which may outlast an unload.
    std::shared_ptr<const Archive> m_archive;
    TextMap<std::string> m_pathsByFileName;
    bool m_unloaded = false;
};

/// Which bundles each bundle of a module needs, directly or through others.
class BundleManifest final : public Asset {
public:
    using Table = OrderedMap<std::string, std::vector<std::string>>;

    /// Its name in the bundle that holds nothing else.
    static constexpr const char* kFileName = "bundles.manifest";

    explicit BundleManifest(Table dependencies) : m_dependencies(std::move(dependencies)) {}

    const Table& Dependencies() const { return m_dependencies; }

private:
    Table m_dependencies;
};

}  // namespace vokri::engine
