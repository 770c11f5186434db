#pragma once

#include "platform/base/Bytes.h"
#include "platform/content/Template.h"
#include "platform/scene/Asset.h"

namespace vokri::engine {

inline constexpr std::string_view kTemplateSuffix = ".template";
inline constexpr std::string_view kSceneSuffix = ".scene";
inline constexpr std::string_view kTextSuffixes[] = {".txt", ".bytes", ".json"};
/// "panel.png.settings" says how "panel.png" is to be read.
inline constexpr std::string_view kSettingsSuffix = ".settings";

/// A content file on its way to becoming an asset.
struct AssetFile {
    std::string path;
    ByteView bytes;
    ByteView settings;     ///< The file beside it with `kSettingsSuffix`; empty when there is none.
    AssetResolver assets;  ///< Loads what it refers to.

    /// Takes the file as a JSON object, and sets the described fields of `asset` from it.
    void ReadFields(Entity& asset) const;
};

/// Makes the asset, or throws. The caller names an asset after its file.
using AssetReader = std::function<Ref<Entity>(const AssetFile& file)>;

/// The one table from file suffix to asset. Each layer adds its own kinds where it registers its types.
namespace AssetReaders {

struct Entry {
    std::string suffix;
    const TypeInfo* type;
    AssetReader read;
};

/// A suffix may give several types; a load that would take any of them gets the one added first.
/// Repeating a suffix and type replaces the reader.
void Add(std::string_view suffix, const TypeInfo& type, AssetReader read);

/// For an asset whose file is a JSON object of its described fields.
template <std::derived_from<Asset> T>
void AddDescribed(std::string_view suffix) {
    Add(suffix, TypeOf<T>(), [](const AssetFile& file) {
        const Ref<T> asset = CreateAsset<T>();
        file.ReadFields(*asset);
        return asset;
    });
}

/// The entries for a file name, whose suffix may be in any case.
std::vector<Entry> For(std::string_view path);

}  // namespace AssetReaders

}  // namespace vokri::engine
