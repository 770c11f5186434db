/*
 * Turns the bytes of asset files into engine assets. `RegisterContentTypes` ties a file suffix and
 * an asset type to one of the functions here, which takes an `AssetFile` and returns a new asset
 * or throws. Sprites, atlases and picture settings are JSON: `ReadRecord` fills a plain struct
 * through its type description, and `FileReader` resolves references in it through the lookup that
 * came with the file. Reading one asset can therefore ask for another, as a sprite does for its
 * texture.
 */
#include "platform/content/Types.h"

#include "platform/content/AudioClip.h"
#include "platform/content/Bundle.h"
#include "platform/content/Sprite.h"
#include "platform/content/TextAsset.h"
#include "platform/io/Json.h"

namespace vokri::engine {
namespace {

/// Gives the records below what `ContentReader` needs of an asset file.
class FileReader final : public ContentReader {
public:
    explicit FileReader(const AssetFile& file) : m_file(file) {}

    // The reference must be a text and goes as it stands to the file's own lookup. Finding nothing
    // throws `ContentError`, which `ReadRecord` catches to put the path of the referring file in
    // front.
    Ref<Entity> Resolve(const Json& reference, const TypeInfo& wanted) override {
        const Ref<Entity> asset = m_file.assets(reference.AsString(), wanted);
        if (!asset) throw ContentError("there is no " + wanted.SimpleName() + " at " + reference.Dump());
        return asset;
    }

private:
    // Borrowed, so the reader must not outlive the file. `ReadRecord` keeps it within one call.
    const AssetFile& m_file;
};

// Starts from the record's member defaults and fills it by its description. Only `ContentError`
// gains the file's path; other exceptions pass through unchanged.
template <class Record>
Record ReadRecord(const AssetFile& file, ByteView json) {
    Record record;
    FileReader reader(file);
    try {
        TypeOf<Record>().ReadFields(&record, Json::Parse(AsText(json)), reader);
    } catch (const ContentError& error) {
        throw ContentError(file.path + ": " + error.what());
    }
    return record;
}

/// The settings file of a picture.
struct PictureSettings {
    // The names given here are the keys in the settings file, so renaming one changes the file
    // format.
    static void Describe(Type<PictureSettings>& type) {
        type.Field("wrapMode", &PictureSettings::wrapMode)
            .Field("filterMode", &PictureSettings::filterMode)
            .Field("sprite", &PictureSettings::sprite);
    }
    static PictureSettings Of(const AssetFile& file) {
        // A picture without settings gets the defaults below, and no JSON is parsed for it.
        return file.settings.empty() ? PictureSettings() : ReadRecord<PictureSettings>(file, file.settings);
    }

    WrapMode wrapMode = WrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;
    Sprite::Shape sprite;
};

/// A ".sprite" file: a part of a texture, or the tag of the atlas that has it.
struct SpriteFile {
    static void Describe(Type<SpriteFile>& type) {
        type.Field("texture", &SpriteFile::texture)
            .Field("shape", &SpriteFile::shape)
            .Field("atlas", &SpriteFile::atlas);
    }

    Ref<Texture2D> texture;
    Sprite::Shape shape;
    // Either this or `texture` is given, not both; `ReadSprite` enforces it.
    std::string atlas;
};

/// A ".spriteatlas" file.
struct AtlasFile {
    struct Item {
        static void Describe(Type<Item>& type) { type.Field("name", &Item::name).Field("shape", &Item::shape); }

        std::string name;
        Sprite::Shape shape;
    };

    static void Describe(Type<AtlasFile>& type) {
        type.Field("texture", &AtlasFile::texture).Field("sprites", &AtlasFile::sprites);
    }

    Ref<Texture2D> texture;
    std::vector<Item> sprites;
};

Ref<Entity> ReadText(const AssetFile& file) {
    return CreateAsset<TextAsset>(Bytes(file.bytes.begin(), file.bytes.end()));
}

Ref<Entity> ReadSound(const AssetFile& file) {
    // Measuring doubles as the format check: a sound without a length is refused. The clip gets
    // the file's bytes as they are, still encoded.
    const std::optional<float> seconds = AudioClip::Measure(file.bytes);
    if (!seconds) throw FormatError("not a WAV, Ogg Vorbis or MP3 sound");
    return CreateAsset<AudioClip>(*seconds, Bytes(file.bytes.begin(), file.bytes.end()));
}

Ref<Entity> ReadPicture(const AssetFile& file) {
    // Read before the texture is created, so that faulty settings throw while there is nothing to
    // clean up.
    const PictureSettings settings = PictureSettings::Of(file);
    // The size is a placeholder, as `Decode` takes the real one from the file.
    const Ref<Texture2D> texture = CreateAsset<Texture2D>(0, 0);
    if (std::string problem; !texture->Decode(file.bytes, &problem)) {
        // The asset already exists when decoding fails, so it is destroyed before the error
        // leaves.
        DestroyImmediate(texture);
        throw FormatError(problem);
    }
    texture->wrapMode = settings.wrapMode;
    texture->filterMode = settings.filterMode;
    return texture;
}

// Asks for the same path again, this time as a `Texture2D`, which leads to `ReadPicture`. The
// sprite thus refers to a texture asset instead of decoding the bytes itself, and takes only its
// shape from the settings.
Ref<Entity> ReadPictureAsSprite(const AssetFile& file) {
    const Ref<Texture2D> texture = file.assets(file.path, TypeOf<Texture2D>()).As<Texture2D>();
    return CreateAsset<Sprite>(texture, PictureSettings::Of(file).sprite);
}

Ref<Entity> ReadSprite(const AssetFile& file) {
    const auto sprite = ReadRecord<SpriteFile>(file, file.bytes);
    // With both given this compares false to false, with neither true to true, so both cases throw
    // and just one of the two passes.
    if (sprite.atlas.empty() == !sprite.texture) throw FormatError("a sprite names either a texture or an atlas");
    // A sprite that names an atlas is made from the tag alone; its `shape` is not used.
    return sprite.texture ? CreateAsset<Sprite>(sprite.texture, sprite.shape) : CreateAsset<Sprite>(sprite.atlas);
}

Ref<Entity> ReadAtlas(const AssetFile& file) {
    const auto atlas = ReadRecord<AtlasFile>(file, file.bytes);
    if (!atlas.texture) throw FormatError("an atlas needs a texture");
    std::vector<Ref<Sprite>> sprites;
    // All sprites share the atlas texture. They keep the order of the file, and each takes its
    // item's name.
    for (const AtlasFile::Item& item : atlas.sprites)
        sprites.emplace_back(CreateAsset<Sprite>(atlas.texture, item.shape, true))->SetName(item.name);
    return CreateAsset<SpriteAtlas>(std::move(sprites));
}

Ref<Entity> ReadManifest(const AssetFile& file) {
    const Json json = Json::Parse(AsText(file.bytes));
    BundleManifest::Table table;
    for (const auto& [bundle, dependencies] : json.AsObject()) {
        // Indexing creates the entry at once, so a bundle with an empty dependency list is still
        // in the table.
        std::vector<std::string>& names = table[bundle];
        for (const Json& name : dependencies.AsArray()) names.push_back(name.AsString());
    }
    return CreateAsset<BundleManifest>(std::move(table));
}

Ref<Entity> ReadTemplateFile(const AssetFile& file) {
    return ReadTemplate(AsText(file.bytes), file.path, file.assets);
}

// `T` is the type an asset is asked for as, and is registered along with the suffix. One suffix
// can so have several readers.
template <class T>
void AddReader(std::initializer_list<std::string_view> suffixes, Ref<Entity> (*read)(const AssetFile&)) {
    for (const std::string_view suffix : suffixes) AssetReaders::Add(suffix, TypeOf<T>(), read);
}

}  // namespace

void RegisterContentTypes() {
    TypeRegistry::Register<TextAsset, Texture, Texture2D, Sprite, SpriteAtlas, AudioClip>();

    AddReader<SceneObject>({kTemplateSuffix}, ReadTemplateFile);
    for (const std::string_view suffix : kTextSuffixes) AddReader<TextAsset>({suffix}, ReadText);
    AddReader<AudioClip>({".wav", ".ogg", ".mp3"}, ReadSound);
    // Light maps are asked for as ".exr"; like every picture they are told by their content.
    AddReader<Texture2D>({".png", ".jpg", ".jpeg", ".exr"}, ReadPicture);
    // The suffixes repeat those of `Texture2D` under another type: a ".png" wanted as a sprite
    // comes here, one wanted as a texture goes to `ReadPicture`.
    AddReader<Sprite>({".png", ".jpg", ".jpeg"}, ReadPictureAsSprite);
    AddReader<Sprite>({".sprite"}, ReadSprite);
    AddReader<SpriteAtlas>({".spriteatlas"}, ReadAtlas);
    AddReader<BundleManifest>({".manifest"}, ReadManifest);

    World::Get().findScene = &AssetStore::FindScene;
    World::Get().sceneNames = &AssetStore::AllSceneNames;
}

}  // namespace vokri::engine
