/*
 * Checks how files become assets: pictures, sounds, sprites, atlases, templates, scenes and
 * bundles. Many cases write files into a temporary package, load them through BuiltIn by type and
 * by path without the extension, and then look at the asset or at the errors in the log. Others
 * pack an archive in memory and open it as a bundle. Scenes and asynchronous bundles finish
 * loading in later frames, so those cases step the world before they look. A faulty file has to
 * give no asset and leave nothing half done.
 */
#include "platform/content/AudioClip.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/Bundle.h"
#include "platform/content/Keys.h"
#include "platform/content/Sprite.h"
#include "platform/content/TextAsset.h"
#include "platform/io/Digest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace vokri::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives templates two references to fill, a sprite and another object. Describe sets the names
// under which the JSON finds the fields, so they have to match the texts passed to HolderOf.
class Holder : public Component {
public:
    static void Describe(Type<Holder>& type) {
        type.Base<Component>().Field("sprite", &Holder::sprite).Field("other", &Holder::other);
    }

    Ref<Sprite> sprite;
    Ref<SceneObject> other;
};

// Serves the case on misspelt names, which expects the names registered here in its messages. The
// methods do nothing, as that case only needs them to be looked up. Close is registered before
// Open, so Open comes first in a message only by being the nearest.
class Director : public Component {
public:
    static void Describe(Type<Director>& type) {
        type.Base<Component>()
            .Field("first", &Director::first)
            .Field("second", &Director::second)
            .Method("Close", &Director::Close)
            .Method("Open", &Director::Open);
    }

    void Close() {}
    void Open() {}

    int first = 0, second = 0;
};

Bytes Png(int width, int height) {
    return CreateAsset<Texture2D>(width, height)->EncodePng();
}

// Takes the fields as JSON text without the outer braces and wraps them in a template of one
// object with a Holder.
std::string HolderOf(const std::string& fields) {
    return R"({"name": "Root", "components": [{"Holder": {)" + fields + "}}]}";
}

// Registers the components and opens the package before each case. The package is still empty
// then, and files shipped later are found all the same. Ship writes below resources/; a file
// written through the package directly lies outside of what BuiltIn may load.
class Assets : public test::WorldTest {
protected:
    Assets() {
        TypeRegistry::Register<Holder, Director>();
        BuiltIn::Open(package.Path());
    }

    template <class Content>
    void Ship(const std::string& path, const Content& content) {
        package.Write("resources/" + path, content);
    }

    test::TempFolder package;
};

TEST_F(Assets, PicturesSurviveEncodingAndBadFilesChangeNothing) {
    const Ref<Texture2D> original = CreateAsset<Texture2D>(3, 2, Color32{1, 2, 3, 4});
    original->SetPixel(0, 1, {200, 100, 50, 128});
    const Bytes file = original->EncodePng();

    const Ref<Texture2D> copy = CreateAsset<Texture2D>(1, 1);
    const uint32_t before = copy->Revision();
    Bytes huge = file;
    // A PNG keeps its width in bytes 16 to 19, high byte first, so this turns 3 into 0x7F0003,
    // more than eight million pixels.
    huge[17] = 0x7F;
    for (const Bytes& bad : {Bytes(), ToBytes("GIF89a"), Bytes(file.begin(), file.begin() + 45), huge})
        EXPECT_FALSE(copy->Decode(bad));
    EXPECT_EQ(copy->Revision(), before);

    ASSERT_TRUE(copy->Decode(file));
    EXPECT_NE(copy->Revision(), before);
    EXPECT_EQ(copy->Size(), Vector2(3, 2));
    EXPECT_EQ(copy->Pixels()[0], (Color32{200, 100, 50, 128})) << "the top row comes first";
    // Pixel counts y from the bottom, so row 0 is the lower one, which Pixels holds last.
    EXPECT_EQ(copy->Pixel(0, 0), (Color32{1, 2, 3, 4}));
}

// The high byte comes first, as in all numbers of a PNG; each cast keeps the low eight bits.
std::string FourBytes(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

/// A chunk of a PNG file that claims `length` bytes, whatever it holds.
std::string PngChunk(const std::string& type, const std::string& data, uint32_t length) {
    return FourBytes(length) + type + data + FourBytes(Crc32(AsBytes(type + data)));
}

// The decoder would take its time over the bytes that a chunk claims and the file lacks.
TEST_F(Assets, APictureWhoseChunkRunsPastItsEndFailsAtOnce) {
    const std::string header = FourBytes(8192) + FourBytes(8192) + std::string("\x08\x06\0\0\0", 5);  // RGBA
    std::string damaged =
        "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header, 13) + PngChunk("IDAT", std::string(100, 'x'), 841);
    // Cuts off the checksum, so that exactly the 100 bytes of data follow the chunk's head. The
    // chunk starts at byte 33, after 8 bytes of signature and 8 + 13 + 4 of header chunk.
    damaged.resize(damaged.size() - 4);
    const Bytes whole = CreateAsset<Texture2D>(3, 2)->EncodePng();
    Ship("damaged.png", damaged);
    // The end chunk takes 12 bytes, so this cut leaves half of it; the last check below drops it
    // altogether.
    Ship("cut.png", Bytes(whole.begin(), whole.end() - 6));
    for (const char* path : {"damaged", "cut"}) EXPECT_FALSE(BuiltIn::Load<Texture2D>(path));
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("damaged.png: a damaged PNG: the chunk at byte 33 claims 841 bytes, but only 100 "
                                      "follow its head"),
                            HasSubstr("cut.png: a damaged PNG: it is cut at byte")));
    log.Clear();

    EXPECT_EQ(Texture2D::Check(whole), std::nullopt);
    EXPECT_FALSE(CreateAsset<Texture2D>(1, 1)->Decode(Bytes(whole.begin(), whole.end() - 12))) << "without its end";
}

TEST_F(Assets, DecodesJpeg) {
    // Mid grey, 8 x 4: one block whose coefficients are all zero.
    const std::string ones(128, '1'), oneCode = "01" + std::string(32, '0');
    const std::string file = "ffd8ffdb004300" + ones + "ffc0000b080004000801011100" + "ffc4001400" + oneCode +
                             "ffc4001410" + oneCode + "ffda0008010100003f003fffd9";
    const Ref<Texture2D> texture = CreateAsset<Texture2D>(1, 1);
    ASSERT_TRUE(texture->Decode(FromHex(file).value()));
    EXPECT_EQ(texture->Size(), Vector2(8, 4));
    EXPECT_EQ(texture->Pixel(7, 3), (Color32{128, 128, 128, 255}));
}

TEST(AudioLength, ComesFromTheContent) {
    const auto file = [](const std::string& hex, size_t zeros = 0) {
        return FromHex(hex + std::string(zeros * 2, '0')).value();
    };
    const std::string oggPage = "4f6767530000";
    const std::string mp3Frame = ToHex(file("fffb9400", 380));  // 128 kbit/s at 48 kHz
    const std::pair<Bytes, float> cases[] = {
        {file("524946460000000057415645666d74201000000001000100401f0000401f00000100080064617461d0070000", 2000), 0.25f},
        {file(oggPage + std::string(40, '0') + "011001766f726269730000000001401f0000" + oggPage + "e02e", 19), 1.5f},
        {file("494433030000000000020000" + mp3Frame + mp3Frame), 0.048f}};
    // The two MP3 frames hold 1152 samples each, and 2304 / 48000 gives 0.048 seconds. A file cut
    // short at any byte, down to an empty one, may give no length, but not one above that of the
    // whole file.
    for (const auto& [bytes, seconds] : cases) {
        EXPECT_FLOAT_EQ(AudioClip::Measure(bytes).value_or(-1), seconds);
        for (auto end = bytes.begin(); end != bytes.end(); ++end)
            EXPECT_LE(AudioClip::Measure(Bytes(bytes.begin(), end)).value_or(0), seconds);
    }
    EXPECT_FALSE(AudioClip::Measure(AsBytes("no sound at all")));
}

TEST_F(Assets, BuiltInFilesAreFoundByPathAndType) {
    Ship("art/panel.png", Png(8, 4));
    Ship("art/panel.png.settings", R"({"wrapMode": "Repeat", "sprite": {"border": [2, 1, 4, 1]}})");
    Ship("art/panel.txt", "text");
    Ship("ui/Box.template", HolderOf(R"("sprite": "../art/panel.png")"));
    package.Write("secret.txt", "outside");

    const Ref<Sprite> sprite = BuiltIn::Load<SceneObject>("ui/Box")->GetComponent<Holder>()->sprite;
    EXPECT_EQ(sprite, BuiltIn::Load<Sprite>("art/panel"));
    EXPECT_EQ(sprite->Name(), "panel");
    EXPECT_EQ(sprite->GetTexture(), BuiltIn::Load<Texture>("art/panel"));
    EXPECT_EQ(sprite->GetTexture()->wrapMode, WrapMode::Repeat);
    // The border of 2, 1, 4 and 1 pixels runs left, bottom, right, top on a picture of 8 x 4: 2 /
    // 8, 1 / 4, 1 - 4 / 8 and 1 - 1 / 4.
    EXPECT_EQ(sprite->InnerUv(), Vector4(0.25f, 0.25f, 0.5f, 0.75f));
    EXPECT_EQ(BuiltIn::Load<TextAsset>("art/panel")->Text(), "text");
    EXPECT_FALSE(BuiltIn::Load<AudioClip>("art/panel"));
    // This file does exist, one level above resources/, so it is the path that is refused.
    EXPECT_FALSE(BuiltIn::Load<TextAsset>("../secret"));
}

TEST_F(Assets, AFileIsReadAgainOnlyOnceItsAssetIsGone) {
    Ship("note.txt", "old");
    Ref<TextAsset> held = BuiltIn::Load<TextAsset>("note");
    Ship("note.txt", "new");
    world.ReleaseUnusedAssets();
    EXPECT_EQ(BuiltIn::Load<TextAsset>("note"), held);

    // Drops the last reference. While it stood, the release above kept the asset, and the changed
    // file went unread.
    held = nullptr;
    world.ReleaseUnusedAssets();
    EXPECT_EQ(BuiltIn::Load<TextAsset>("note")->Text(), "new");
}

TEST_F(Assets, FaultyFilesAreNamedAndLeaveNothingBehind) {
    Ship("a.template", HolderOf(R"("other": {"asset": "b.template"})"));
    Ship("b.template", HolderOf(R"("other": {"asset": "./a.template"})"));
    Ship("picture.png", "not one");
    Ship("part.sprite", R"({"texture": "gone.png"})");
    const size_t entities = world.EntityCount();

    // Asked for again, each is reported only once.
    for (int round = 0; round < 2; ++round)
        for (const char* path : {"a", "picture", "part"}) EXPECT_FALSE(BuiltIn::Load<Entity>(path));

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cycle: a.template -> b.template -> a.template"),
                                          HasSubstr("picture.png: not a PNG"), HasSubstr("part.sprite: ")));
    EXPECT_EQ(world.EntityCount(), entities);
}

TEST_F(Assets, ASpriteAsksOnceForItsAtlasAndMayGetItLater) {
    Ship("coin.sprite", R"({"atlas": "Icons"})");
    Ship("sheet.png", Png(8, 8));
    Ship("Icons.spriteatlas",
         R"({"texture": "sheet.png", "sprites": [{"name": "coin", "shape": {"rect": [4, 0, 4, 2]}}]})");
    std::vector<SpriteAtlas::Answer> answers;
    // Only stores the answer, so that the sprite is first seen without its atlas. It has to ask
    // once, although both its texture and its coordinates are read before the answer comes.
    SpriteAtlas::Requested().Add([&](const std::string& tag, const SpriteAtlas::Answer& answer) {
        EXPECT_EQ(tag, "Icons");
        answers.push_back(answer);
    });

    const Ref<Sprite> coin = BuiltIn::Load<Sprite>("coin");
    EXPECT_FALSE(coin->GetTexture());
    EXPECT_EQ(coin->OuterUv(), Vector4(0));
    ASSERT_EQ(answers.size(), 1u);

    answers[0](BuiltIn::Load<SpriteAtlas>("Icons"));
    // The rect starts at x = 4 and measures 4 x 2 in a sheet of 8 x 8: 4 / 8, 0, 8 / 8 and 2 / 8.
    EXPECT_EQ(coin->OuterUv(), Vector4(0.5f, 0, 1, 0.25f));
}

TEST_F(Assets, BundlesReferToEachOtherAndGiveTheirScenes) {
    Ship("scenes/Start.scene", R"({"objects": [{"name": "Shipped"}]})");
    const std::string scene = R"({"objects": [)" + HolderOf(R"("sprite": "m/art/a.png")") + "]}";
    const auto art = Bundle::FromBytes(Archive::Write({{"m/art/a.png", Png(2, 2)}}));
    const auto loading = Bundle::FromBytesAsync(Archive::Write({{"m/Level.scene", ToBytes(scene)}}));
    ASSERT_TRUE(StepUntil([&] { return loading->IsDone(); }));

    world.LoadScene("Level");
    Frames(1);
    EXPECT_EQ(world.FindFirst<Holder>()->sprite, art->LoadAsset("a.png", TypeOf<Sprite>()));

    // With the bundles gone Level can no longer be found, and its failed load has to leave the
    // scene Start in place.
    Bundle::UnloadAll(false);
    world.LoadScene("Start");
    world.LoadScene("Level");
    Frames(2);
    EXPECT_TRUE(SceneObject::Find("Shipped"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Level")));
}

TEST_F(Assets, AMisspeltNameIsAnsweredWithWhatWouldHaveBeenRightTheNearestFirst) {
    const auto director = [](const std::string& fields) {
        return R"({"objects": [{"name": "One", "components": [{"Director": {)" + fields + "}}]}]}";
    };
    Ship("scenes/Two.scene", director(""));
    Ship("scenes/Fields.scene", director(R"("frist": 1)"));
    Ship("scenes/Calls.scene", R"({"objects": [)"
                               R"({"name": "One", "components": [{"Director": {}}, {"Holder": {}}]},)"
                               R"({"name": "Two", "components": [{"Button": {"onClick": [)"
                               R"({"target": "One", "method": "Opne"}]}}]}]})");
    // The returned handle is dropped at once, yet the bundle stays open: its Level is among the
    // scenes listed below.
    Bundle::FromBytes(Archive::Write({{"m/Level.scene", ToBytes(R"({"objects": []})")}}));

    const std::pair<std::string, std::string> cases[] = {
        {"Tow", R"(There is no scene named "Tow"; the scenes are "Two", "Level", "Calls", "Fields")"},
        {"Fields", R"(scenes/Fields.scene: One: Director has no field "frist"; its fields are "first", "enabled", )"
                   R"("second")"},
        {"Calls", R"(scenes/Calls.scene: Two: Button.onClick: "One" has no method "Opne"; its methods are "Open", )"
                  R"("SetEnabled", "Close", "SetActive")"},
    };
    for (const auto& [scene, message] : cases) {
        world.LoadScene(scene);
        Frames(1);
        EXPECT_THAT(log.Errors(), ElementsAre(testing::EndsWith(message)));
        log.Clear();
    }
}

TEST_F(Assets, UnloadingABundleKeepsOrDestroysItsAssets) {
    for (const bool destroy : {false, true}) {
        const auto bundle = Bundle::FromBytes(Archive::Write({{"m/a.txt", ToBytes("a")}}));
        const Ref<Entity> text = bundle->LoadAsset("a.txt", TypeOf<TextAsset>());
        ASSERT_TRUE(text);
        bundle->Unload(destroy);
        // A Ref tests false once its asset is destroyed, without having been reset.
        EXPECT_EQ(!text, destroy);
        EXPECT_FALSE(bundle->LoadAsset("a.txt", TypeOf<TextAsset>()));
    }
}

TEST_F(Assets, DamagedBytesGiveNoBundle) {
    const Bytes whole = Archive::Write({{"m/a.txt", ToBytes("first")}, {"m/b.txt", ToBytes("second")}});
    for (size_t at = 0; at < whole.size(); ++at) {
        EXPECT_FALSE(Bundle::FromBytes(Bytes(whole.begin(), whole.begin() + at))) << "cut at " << at;
        Bytes changed = whole;
        changed[at] ^= 0x80;
        EXPECT_FALSE(Bundle::FromBytes(changed)) << "changed at " << at;
    }

    // Whoever forges a length can forge the checksum too.
    Bytes forged = whole;
    forged[11] = 0xFF;
    const uint32_t crc = Crc32(ByteView(forged).subspan(8));
    // The checksum sits in bytes 4 to 7, low byte first, and covers everything from byte 8 on. It
    // has to be right here, or the file would be refused for it and the forged length not tried at
    // all.
    for (int i = 0; i < 4; ++i) forged[4 + i] = uint8_t(crc >> 8 * i);
    const auto loading = Bundle::FromBytesAsync(forged);
    ASSERT_TRUE(StepUntil([&] { return loading->IsDone(); }));
    EXPECT_TRUE(loading->IsDone() && !loading->Succeeded());
}

TEST(Scrambling, TouchesEveryGapThByteAndWrapsTheKey) {
    Bytes bytes(7, 0x10);
    // The key moves on with each changed byte, not with each byte passed: positions 0, 3 and 6 are
    // combined with 1, 2 and then 1 again.
    Scramble(bytes, Bytes{1, 2}, 3);
    EXPECT_THAT(bytes, ElementsAre(0x11, 0x10, 0x10, 0x12, 0x10, 0x10, 0x11));
}

}  // namespace
}  // namespace vokri::engine
