#include "platform/content/AssetReaders.h"

#include "platform/base/Text.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"

namespace vokri::engine {

void AssetFile::ReadFields(Entity& asset) const {
    ReadAssetFields(asset, Json::Parse(AsText(bytes)), path, assets);
}

namespace AssetReaders {
namespace {

std::vector<Entry>& Table() {
    static auto* const table = new std::vector<Entry>;
    return *table;
}

}  // namespace

void Add(std::string_view suffix, const TypeInfo& type, AssetReader read) {
    for (Entry& entry : Table()) {
        if (entry.suffix != suffix || entry.type != &type) continue;
        entry.read = std::move(read);
        return;
    }
    Table().push_back({std::string(suffix), &type, std::move(read)});
}

std::vector<Entry> For(std::string_view path) {
    const std::string suffix = Path::Extension(path);
    std::vector<Entry> entries;
    for (const Entry& entry : Table())
        if (EqualsIgnoreCase(entry.suffix, suffix)) entries.push_back(entry);
    return entries;
}

}  // namespace AssetReaders
}  // namespace vokri::engine
