/*
 * Builds a small module into bundles, installs it as shipped or as downloaded, and loads its
 * assets at once and over several frames. A request names an asset; the module's map gives the
 * bundle, the bundles it depends on are loaded with it, and the asset is read from them.
 * AssetUtilU5 chooses between bundles and built-in resources and caches results, while ABResources
 * handles the maps and bundles beneath it. Many tests damage or replace a file between two loads,
 * so what is already loaded or cached decides whether the change is noticed.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "apps/pack/Pack.h"
#include "core/content/ABResources.h"
#include "core/content/AssetUtilU5.h"
#include "core/content/DecodeThread.h"
#include "core/content/GCConf.h"
#include "platform/base/Settings.h"
#include "platform/content/AudioClip.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/Sprite.h"
#include "platform/content/TextAsset.h"
#include "tests/support/DeviceTest.h"

namespace vokri {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Asset paths keep their case, while the bundle made from a folder has that folder's path in lower
// case.
constexpr const char* kPanel = "MainGame/UI/Panel.template";
constexpr const char* kUi = "maingame/ui/assets.bundle";
constexpr const char* kParts = "maingame/parts/assets.bundle";
constexpr const char* kArt = "maingame/art/assets.bundle";

// The smallest component that refers to another asset. Templates built from it form a chain of
// dependencies that Follow can walk.
class Link : public Component {
public:
    static void Describe(Type<Link>& type) { type.Base<Component>().Field("to", &Link::to); }

    Ref<Entity> to;
};

// The path is put into the JSON as it is, so it must not contain quotes or backslashes.
std::string LinkTo(const std::string& path) {
    return R"({"name": "Link", "components": [{"Link": {"to": {"asset": ")" + path + R"("}}}]})";
}

// Goes one step along the chain without checking it: the object must be a loaded scene object that
// has a Link.
Ref<Entity> Follow(const Ref<Entity>& object) {
    return object.As<SceneObject>()->GetComponent<Link>()->to;
}

/// A module whose panel needs a part, which needs a picture, each in a bundle of its own.
class ContentLoading : public test::DeviceTest {
protected:
    ContentLoading() {
        TypeRegistry::Register<Link>();
        // The settings have to be written before the next line can load them. They include the
        // bundle_key without which no bundle opens.
        pack::GenerateSettings(package.Path(), source / "private.key");
        Settings::Load(package.Path());
        BuiltIn::Open(package.Path());

        source.Write(kPanel, LinkTo("MainGame/Parts/Part.template"));
        source.Write("MainGame/UI/Level.scene", R"({"objects": [)" + LinkTo("../Art/sheet.png") + "]}");
        source.Write("MainGame/Parts/Part.template", LinkTo("../Art/sheet.png"));
        source.Write("MainGame/Art/sheet.png", CreateAsset<Texture2D>(4, 4)->EncodePng());
        // The module and the built-in resources both have a net.txt, with different texts, so the
        // text that comes back tells which source was used.
        source.Write("MainGame/net.txt", "bundled");
        Ship("MainGame/net.txt", "built in");
    }

    // Installs the module as downloaded when root is data and as shipped when it is package. The
    // ASSERT ends this function alone, so the calling test runs on after a failure here.
    void Install(const test::TempFolder& root) {
        pack::BuildModule(source / "MainGame", root / "vokridat");
        ASSERT_TRUE(bundles->LoadModule("MainGame"));
    }
    void Ship(const std::string& path, std::string_view text) { package.Write("resources/vokridat/" + path, text); }
    // The downloaded place, which is looked at before the package.
    std::string Downloaded(const std::string& path) const { return data / ("vokridat/" + path); }

    // Lists the bundles in the fixed order art, parts, ui, which the expectations have to follow.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> loaded;
        for (const char* path : {kArt, kParts, kUi})
            if (bundles->IsExistAssetBundle(path)) loaded.push_back(path);
        return loaded;
    }
    ABResources::AssetCallback Collect() {
        // A failed load adds an empty entry, so the size of results counts finished requests and
        // not successes. The callback holds this fixture and must not be called after it is gone.
        return [this](Ref<Entity> asset) { results.push_back(asset); };
    }
    [[nodiscard]] bool Await(size_t count) {
        // Steps frames until enough requests have finished. The result is false if that never
        // happens, so a test must check it before it reads results.
        return StepUntil([&] { return results.size() >= count; });
    }

    test::TempFolder source;
    Ref<ABResources> bundles = ABResources::Instance();
    std::vector<Ref<Entity>> results;
};

TEST_F(ContentLoading, ModeAndDirectoryKeysPickTheSource) {
    using enum LoadAssetModes;
    Install(data);
    Ship("MainGame/only.txt", "built in");
    // A key matches anywhere in the path, and "-" matches in none of them. With AssetDatabase the
    // keys alone decide. In the two rows where both occur, the one that starts later wins: "Game"
    // at 4 against "MainGame" at 0, then "ne" at 9 against "Main" at 0.
    const struct {
        LoadAssetModes mode;
        const char *bundleKey, *resourceKey, *path, *expected;
    } cases[] = {
        {AssetBundle, "-", "-", "MainGame/net", "bundled"},
        {AssetBundle, "-", "MainGame", "MainGame/only", "built in"},
        {AssetBundle, "-", "-", "MainGame/only",
         "LoadAsset error:MainGame/only.txt => searched the asset map of module \"maingame\"; check the path, its "
         "case included"},
        {Resources, "MainGame", "-", "MainGame/net", "built in"},
        {Resources, "-", "-", "MainGame/none",
         "LoadAsset error:MainGame/none => searched the built-in resources at resources/vokridat/MainGame/none.*; "
         "check the path, its case included"},
        {AssetDatabase, "Game", "MainGame", "MainGame/net", "bundled"},
        {AssetDatabase, "Main", "ne", "MainGame/net", "built in"},
        {AssetDatabase, "-", "-", "MainGame/net",
         "LoadAsset error: => no bundle or resource folder key occurs in \"MainGame/net\", so nothing was searched"},
    };
    for (const auto& each : cases) {
        AssetUtilU5::LoadAssetMode = each.mode;
        AssetUtilU5::AddBundleDirKey(each.bundleKey);
        AssetUtilU5::AddResourceDirKey(each.resourceKey);
        // The cache is left out because several rows ask for the same path and would otherwise get
        // the answer of an earlier one.
        const Ref<TextAsset> text = AssetUtilU5::LoadText(each.path, false);
        EXPECT_EQ(text ? text->Text() : log.Errors().back(), each.expected);
        // Keys add up, so each row takes its own back before the next one runs.
        AssetUtilU5::RemoveBundleDirKey(each.bundleKey);
        AssetUtilU5::RemoveResourceDirKey(each.resourceKey);
    }
}

// Left in the module's folder by anything on the device; the next update replaces them.
TEST_F(ContentLoading, ADownloadedFileIsReadOnlyAsARegularFileNeverThroughALinkAtOnceOrOverFrames) {
    AssetUtilU5::LoadAssetMode = LoadAssetModes::AssetBundle;
    // Read through, a link to a device would be a bundle without an end, and a pipe would hold the worker, and with
    // it every later load, for good. A link to a good copy stands for any link.
    const struct {
        const char* what;
        std::function<void(const std::string& path)> put;
    } intruders[] = {
        {"a link to a device", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a good copy",
         [](const std::string& path) { ASSERT_EQ(symlink((path + ".good").c_str(), path.c_str()), 0); }},
    };
    for (const auto& [what, put] : intruders) {
        SCOPED_TRACE(what);
        // The round before left no usable file in the folder, and Install must succeed before the
        // files are replaced again.
        Folder::Remove(data / "vokridat");
        Install(data);
        for (const std::string& name : Folder::Files(data / "vokridat/maingame", Folder::Depth::All)) {
            const std::string path = data / ("vokridat/maingame/" + name);
            // The good copy stays next to the intruder, so a link that was followed would load and
            // fail the test.
            File::Move(path, path + ".good");
            put(path);
        }
        EXPECT_FALSE(AssetUtilU5::LoadText("MainGame/net", false));
        EXPECT_THAT(log.Errors(), Contains(HasSubstr("ABAssetInfo.LoadFromFile failed3")));
        results.clear();
        bundles->StartLoadAsync(kPanel, Collect());
        ASSERT_TRUE(Await(1));
        EXPECT_FALSE(results[0]);
        // The map lies in the same folder and has been replaced as well, so it must be refused in
        // the same way as the bundles.
        EXPECT_FALSE(bundles->LoadModule("MainGame")) << "the asset map";
        // Clears the errors of this round, so that the next one has to produce its own.
        log.Clear();
    }

    // A load over frames that succeeds now shows that none of the intruders has blocked the
    // worker.
    Folder::Remove(data / "vokridat");
    Install(data);
    results.clear();
    bundles->StartLoadAsync(kPanel, Collect());
    ASSERT_TRUE(Await(1));
    EXPECT_TRUE(results[0]);

    // Whatever stands at the downloaded path is the downloaded file, even a link that leads nowhere: it never lets the
    // packaged copy stand in for it.
    Folder::Remove(data / "vokridat");
    Install(package);
    bundles->UnloadAll(true);
    EXPECT_TRUE(bundles->Load("MainGame/Art/sheet.png"));
    // Otherwise the bundle in memory would answer and the link put in place below would not be
    // looked at.
    bundles->UnloadAll(true);
    Folder::CreateFor(Downloaded(kArt));
    ASSERT_EQ(symlink((data / "gone").c_str(), Downloaded(kArt).c_str()), 0);
    EXPECT_FALSE(bundles->Load("MainGame/Art/sheet.png"));
    log.Clear();
}

TEST_F(ContentLoading, AFaultyTemplateIsReportedOnceHoweverOftenItIsAskedFor) {
    Ship("Note.txt", "shipped with the app, until a later version");
    source.Write("MainGame/UI/Note.template", LinkTo("vokridat/Note.txt"));
    Install(data);
    // The text is there while the module is built and gone when the template is loaded, so the
    // fault appears only at the load.
    File::Remove(package / "resources/vokridat/Note.txt");
    AssetUtilU5::LoadAssetMode = LoadAssetModes::AssetBundle;
    AssetUtilU5::AddBundleDirKey("MainGame");
    // Neither call uses the cache of AssetUtilU5, so both reach the bundle. The cause is logged
    // the first time alone, while the line about the missing asset follows each request.
    for (int round = 0; round < 2; ++round) EXPECT_FALSE(AssetUtilU5::LoadObjectTemplate("MainGame/UI/Note", false));

    const std::string missing =
        "LoadAsset error:MainGame/UI/Note.template => searched the bundles of module "
        "\"maingame\", whose map lists it but which could not give it; the error before says why "
        "it failed";
    EXPECT_THAT(log.Errors(),
                ElementsAre(R"(MainGame/UI/Note.template: Link: Link.to: there is no asset "vokridat/Note.txt")",
                            missing, missing));
}

TEST_F(ContentLoading, TheCacheIgnoresSuffixesAndRemembersSilentMisses) {
    AssetUtilU5::LoadAssetMode = LoadAssetModes::Resources;
    // The last argument turns the error off. A miss that was not logged is remembered, so "silent"
    // stays missing below even after its file exists, while the logged miss is looked up again.
    EXPECT_FALSE(AssetUtilU5::LoadText("silent", ".txt", true, false));
    EXPECT_FALSE(AssetUtilU5::LoadText("logged", true));
    Ship("silent.txt", "");
    Ship("logged.txt", "");

    EXPECT_TRUE(AssetUtilU5::LoadText("logged", true));
    // The cache knows the name without its suffix, so this request meets the text stored under
    // "logged" and fails on its type instead of looking for a picture.
    EXPECT_THROW(AssetUtilU5::LoadSprite("logged", ".png", true, true), InvalidCastError);
    EXPECT_FALSE(AssetUtilU5::LoadText("silent", true));
    // Forgetting the entry is what makes the next request search again.
    AssetUtilU5::CleanAssert("silent");
    EXPECT_TRUE(AssetUtilU5::LoadText("silent", true));
}

TEST_F(ContentLoading, SoundsFallBackToOgg) {
    source.Write("MainGame/ping.ogg", FromHex("fffb9400").value());
    Install(data);
    AssetUtilU5::LoadAssetMode = LoadAssetModes::AssetBundle;
    EXPECT_TRUE(AssetUtilU5::LoadSound("MainGame/ping", true));
    // The .mp3 is tried first, and its failure is logged even though the .ogg is then found.
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("LoadAsset error:MainGame/ping.mp3 => ")));
}

TEST_F(ContentLoading, AtlasRequestsSearchTheFoldersInOrder) {
    source.Write("MainGame/Atlas/Icons.spriteatlas", R"({"texture": "../Art/sheet.png", "sprites": [{"name": ""}]})");
    Install(data);
    AssetUtilU5::AddBundleDirKey("MainGame");
    // "Icons" lies in the second folder, so the miss in the first must pass without an error.
    for (const char* folder : {"MainGame/Other", "MainGame/Atlas", "Last"}) AssetUtilU5::AddAtlasDirKey(folder);

    EXPECT_TRUE(CreateAsset<Sprite>("Icons")->GetTexture());
    EXPECT_FALSE(CreateAsset<Sprite>("Gone")->GetTexture());
    // A name found in no folder gives a single error, which mentions just the last folder
    // searched.
    EXPECT_THAT(log.Errors(), ElementsAre("OnAtlasRequested load failed strAtlasPath:Last/Gone"));
}

TEST_F(ContentLoading, PackagedPicturesLoadOnlyWhenTheyDecode) {
    package.Write("vokridat/logo.png", CreateAsset<Texture2D>(5, 3)->EncodePng());
    package.Write("vokridat/bad.png", "junk");
    EXPECT_EQ(AssetUtilU5::LoadTextureInStream("logo.png")->Width(), 5);
    EXPECT_FALSE(AssetUtilU5::LoadTextureInStream("bad.png"));
    EXPECT_FALSE(AssetUtilU5::LoadTextureInStream("none.png"));
    // A picture that is not there is no error, whereas one that cannot be decoded is logged. That
    // is why two failures leave one entry.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("vokridat/bad.png: not a PNG or JPEG picture")));
}

TEST_F(ContentLoading, ARestartKeepsUsedAssetsAndBundleKeys) {
    Install(data);
    AssetUtilU5::AddBundleDirKey("MainGame");
    AssetUtilU5::AddResourceDirKey("MainGame");
    const Ref<Entity> panel = AssetUtilU5::LoadObjectTemplate("MainGame/UI/Panel", true);
    // Only the id is kept. A Ref would count as a use and keep the text alive through the
    // cleaning.
    const EntityId unused = AssetUtilU5::LoadText("MainGame/net", true).Id();

    AssetUtilU5::CleanCache(false);
    AssetUtilU5::Clean(false);

    // The whole chain survives because the panel is still held here, although the bundles it came
    // from are unloaded. The text, held by nobody, is gone.
    EXPECT_TRUE(Follow(Follow(panel)));
    EXPECT_FALSE(Ref<Entity>::FromId(unused));
    EXPECT_THAT(Loaded(), IsEmpty());
    EXPECT_FALSE(bundles->IsExistModule("maingame"));
    // The key for bundles outlasts the cleaning, while the one for resources has to be added
    // again.
    EXPECT_TRUE(AssetUtilU5::CheckBundleDir("MainGame/x"));
    EXPECT_FALSE(AssetUtilU5::CheckResourceDir("MainGame/x"));
}

TEST_F(ContentLoading, ConfigurationsAreParsedOnceAndAMissingOneIsKeptToo) {
    AssetUtilU5::LoadAssetMode = LoadAssetModes::Resources;
    Ship("game.txt", "[rules]\nlives=3");
    Ship("items.txt", "id\tname\n7\tkey");
    EXPECT_EQ(GCConf::GetValueInt("lives", "game", "rules", 0), 3);
    EXPECT_EQ(GCConf::GetValueStr("lives", "gone", "rules", "default"), "default");
    EXPECT_EQ(GCConf::GetValueFloat("lives", "gone", "rules", 2), 2);
    // Two lookups have asked for "gone" but it was parsed once: the empty configuration is kept,
    // and the callers' defaults come from it.
    EXPECT_EQ(log.Count("conf in bad format: null"), 1);
    EXPECT_EQ(GCConf::GetConfStr("gone"), "");

    const auto game = GCConf::GetConfPare("game", false);
    const auto items = GCExcelConf::GetConfPare("items", true);
    EXPECT_EQ(items->GetString(0, "name"), "key");
    EXPECT_EQ(GCConf::GetConfPare("game", false), game);
    GCConf::CleanCacheAll();
    // After the cleaning "game" is parsed into a new object, while the table held by GCExcelConf
    // is still the same one.
    EXPECT_NE(GCConf::GetConfPare("game", false), game);
    EXPECT_EQ(GCExcelConf::GetConfPare("items", true), items);
}

TEST_F(ContentLoading, DependenciesComeWithAnAssetAndComeBackAfterUnloading) {
    Install(package);
    // Modules are known by their lower-case name, and this lookup does not convert what it is
    // given.
    EXPECT_FALSE(bundles->IsExistModule("MainGame"));
    AssetUtilU5::RecordLoadAssetBundle(kPanel);
    EXPECT_THAT(AssetUtilU5::GetAssetBundleLoadRecords(), ElementsAre(kArt, kParts, kUi));

    // Two steps lead from the panel through the part to the picture, which crosses all three
    // bundles.
    const Ref<Entity> picture = Follow(Follow(bundles->Load(kPanel)));
    EXPECT_TRUE(picture.As<Texture2D>());
    // With true the assets that came from the bundle are destroyed too, even those still referred
    // to.
    bundles->Unload(kArt, true);
    EXPECT_FALSE(picture);
    // Names the bundle of the asset itself and those it needs that are not loaded. The parts are
    // still loaded and therefore left out.
    EXPECT_THAT(bundles->GetAllDependentAbPaths(kPanel), ElementsAre(kArt, kUi));

    bundles->Load(kPanel);
    EXPECT_THAT(Loaded(), ElementsAre(kArt, kParts, kUi));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ContentLoading, AssetMapsAreReadLenientlyButRefuseRepeats) {
    Install(package);
    data.Write("vokridat/maingame/abmap.txt", "x\n");
    EXPECT_FALSE(bundles->LoadModule("MainGame")) << "the downloaded map wins, usable or not";
    // The failed load leaves the map read before in force.
    EXPECT_TRUE(bundles->IsExistAssetMap(kPanel));

    // A line without a tab is skipped, a third column is ignored, and a carriage return alone ends
    // a line. The new map replaces the old one as a whole, which is why the panel is unknown
    // afterwards.
    data.Write("vokridat/maingame/abmap.txt", "no tab\rMainGame/a\tmaingame/b\textra\r\n");
    EXPECT_TRUE(bundles->LoadModule("MainGame"));
    EXPECT_EQ(bundles->GetAbPath("MainGame/a"), "maingame/b");
    EXPECT_FALSE(bundles->IsExistAssetMap(kPanel));

    data.Write("vokridat/maingame/abmap.txt", "MainGame/a\tx\nMainGame/a\ty\n");
    EXPECT_THROW(bundles->LoadModule("MainGame"), ContentError);
    // A repeated asset makes the map ambiguous, so the call throws and the module does not count
    // as loaded, not even with its former map.
    EXPECT_FALSE(bundles->IsExistModule("maingame"));
}

TEST_F(ContentLoading, ABundlePathWithAnOddCharacterIsReportedButLoads) {
    Install(package);
    File::Move(package / "vokridat/" + kArt, package / "vokridat/maingame/a#b");
    // The bundle is named in the call because the map still gives its former place.
    EXPECT_TRUE(bundles->Load<Sprite>("MainGame/Art/sheet.png", "maingame/a#b"));
    EXPECT_THAT(log.Errors(), ElementsAre("ABResources LoadAssetBundles 资源包含非法字符:maingame/a#b"));
}

TEST_F(ContentLoading, ABundleThatIsNoManifestIsNotLeftLoaded) {
    Install(data);
    bundles->LoadAssetBundlesSync({kUi});

    EXPECT_FALSE(bundles->LoadAssetBundleManifest(kUi));
    EXPECT_EQ(log.Count("The manifest is null. path: maingame/ui/assets.bundle"), 1);
    // "Level" belongs to the same bundle, so a copy that stayed loaded would still offer the
    // scene.
    EXPECT_FALSE(world.findScene("Level"));
}

TEST_F(ContentLoading, ScenesLoadOnlyWithTheirBundle) {
    Install(data);
    // The map still lists the scene while its bundle is out of reach, so the failure comes from
    // the file and not from the lookup.
    File::Move(Downloaded(kUi), data / "aside");
    EXPECT_FALSE(AssetUtilU5::LoadScene("MainGame/UI/Level"));
    File::Move(data / "aside", Downloaded(kUi));
    ASSERT_TRUE(AssetUtilU5::LoadScene("MainGame/UI/Level"));

    // The call above has only made the scene's bundle available. The scene itself is opened here
    // and its objects are looked for one frame later.
    world.LoadScene("Level");
    Frames(1);
    EXPECT_TRUE(Follow(SceneObject::Find("Link")));
}

TEST_F(ContentLoading, ASceneThatNoMapHasSaysWhatWasLookedUp) {
    Install(data);
    // The first folder in lower case names the module, and ".scene" is added to whatever is asked
    // for. The suffix therefore appears twice in the first case, and wrong case in the second
    // leads to a list of the scenes there are.
    const std::pair<const char*, const char*> cases[] = {
        {"MainGame/UI/Level.scene",
         "MainGame/UI/Level.scene.scene => searched the asset map of module \"maingame\"; a scene is named without its "
         "suffix, as \"MainGame/UI/Level\""},
        {"MainGame/UI/level",
         "MainGame/UI/level.scene => searched the asset map of module \"maingame\"; its scenes are "
         "\"MainGame/UI/Level.scene\""},
        {"Other/Level",
         "Other/Level.scene => searched no bundles, as module \"other\" is not loaded; the loaded modules are "
         "\"maingame\""},
    };
    for (const auto& [path, why] : cases) {
        EXPECT_FALSE(AssetUtilU5::LoadScene(path));
        EXPECT_EQ(log.Errors().back(), std::string("ABResources LoadScene Fail1! The map is null. ") + why);
    }
}

TEST_F(ContentLoading, MissingDamagedAndEscapingBundlesFailAlike) {
    Install(data);
    // A good bundle just outside the download folder, where "maingame/../../outside" leads. Only a
    // refusal of the path itself can make that load fail.
    File::Copy(Downloaded(kArt), data / "outside");
    data.Write("vokridat/maingame/cut", data.Read(std::string("vokridat/") + kArt).substr(0, 30));
    int failures = 0;
    // Adds 1 for each failure reported under the name of the asset, not of the bundle. Three
    // paths, each loaded at once and over frames, make the 6 expected at the end.
    bundles->SetLoadAssetBundleFailCallback([&](const std::string& name) { failures += name == "MainGame/sheet.png"; });

    for (const char* path : {"maingame/gone", "maingame/cut", "maingame/../../outside"}) {
        data.Write("vokridat/maingame/abmap.txt", std::string("MainGame/sheet.png\t") + path);
        ASSERT_TRUE(bundles->LoadModule("MainGame"));
        EXPECT_FALSE(bundles->Load("MainGame/sheet.png")) << path;
        results.clear();
        bundles->StartLoadAsync("MainGame/sheet.png", Collect());
        ASSERT_TRUE(Await(1));
        EXPECT_FALSE(results[0]) << path;
        EXPECT_EQ(log.Count(std::string("dependent assetBundle fail. path: ") + path), 2);
    }
    EXPECT_EQ(failures, 6);
}

TEST_F(ContentLoading, BundlesOpenOnlyWithTheKeyOfTheSettings) {
    Install(data);
    // A key of valid form that the bundles were not built with: the load fails quietly, unlike the
    // missing key below, which throws.
    Settings::Set("bundle_key", ToHex(Bytes(56, 0x5A)));
    EXPECT_FALSE(bundles->Load(kPanel));

    Settings::Set("bundle_key", "");
    EXPECT_THROW(bundles->Load(kPanel), ContentError);
    // A load over frames has no caller to throw to when it fails, so it logs the error and reports
    // an empty asset.
    bundles->StartLoadAsync(kPanel, Collect());
    ASSERT_TRUE(Await(1));
    EXPECT_FALSE(results[0]);
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("\"bundle_key\" is missing")));
    log.Clear();
}

TEST_F(ContentLoading, LoadsOverFramesShareTheirBundlesFromEitherRoot) {
    Install(package);
    // Splits the module between the two roots, so each bundle has to be looked for on its own and
    // not where its map was found.
    data.Write(std::string("vokridat/") + kArt, package.Read(std::string("vokridat/") + kArt));
    File::Remove(package / "vokridat/" + kArt);
    AssetUtilU5::AddBundleDirKey("MainGame");

    AssetUtilU5::LoadAssetAsync("MainGame/Unmapped", ".txt", Collect());
    AssetUtilU5::LoadAssetAsync("MainGame/UI/Panel", ".template", Collect());
    AssetUtilU5::LoadAssetAsync("MainGame/Parts/Part", ".template", Collect());
    EXPECT_THAT(results, IsEmpty());
    // Waits for two of the three requests: the unmapped one has neither called back nor logged
    // anything by then. The part comes first although it was asked for last, as the comparison
    // below shows.
    ASSERT_TRUE(Await(2));

    // The panel refers to the very object that the other request received, so the two loads shared
    // one copy of the bundle.
    EXPECT_EQ(Follow(results[1]), results[0]);
    EXPECT_THAT(log.Errors(), IsEmpty());
    std::shared_ptr<ABAssetInfo> info;
    bundles->LoadABAssetInfoAsync(kPanel, true, [&](auto given) { info = given; });
    ASSERT_TRUE(info) << "a loaded bundle is reported inside the call";
    EXPECT_EQ(info->LoadAsset("Panel.template"), results[1]);
}

TEST_F(ContentLoading, ALoadAtOnceMayOvertakeOneOverFramesAtAnyPoint) {
    Install(data);
    // With the other bundles already there, the bundle of the panel is the only one the two loads
    // compete for.
    bundles->LoadAssetBundlesSync({kArt, kParts});
    for (int headStart = 0; headStart < 8; ++headStart) {
        results.clear();
        bundles->StartLoadAsync(kPanel, Collect());
        // Requests are done in order, so the file has been read by the time this one is.
        const AsyncDecodeRequest marker(std::make_shared<const Bytes>());
        ASSERT_TRUE(StepUntil([&] { return marker.IsDone(); }));
        // Each round lets the slow load get a frame further, from a file that has just been read
        // to a load that may be complete.
        Frames(headStart);

        const Ref<Entity> panel = bundles->Load(kPanel);
        ASSERT_TRUE(Await(1));
        EXPECT_EQ(results[0], panel);
        // The overtaken load goes on unseen. However late it ends, it must leave no copy that cannot be unloaded.
        ASSERT_TRUE(StepUntil([&, frames = 0]() mutable {
            if (++frames < 8) return false;
            // The first seven steps only give the overtaken load time to end. A copy unknown to
            // the manager would not be reached by Unload and would keep the scene, so the wait
            // would fail. Success also leaves the bundle unloaded for the next round.
            bundles->Unload(kUi, true);
            return !world.findScene("Level");
        })) << "head start "
            << headStart;
    }
}

TEST_F(ContentLoading, TheWorkerUnscramblesACopyAndReportsAMissingFile) {
    const Bytes key = ABAssetInfo::g_bEncryBundleKey();
    const auto input = std::make_shared<const Bytes>(45);
    // The missing file is requested first, so it is done as soon as the second request is.
    const AsyncDecodeRequest missing(data / "none"), given(input);
    ASSERT_TRUE(StepUntil([&] { return given.IsDone(); }));

    Bytes expected(45);
    // The key is applied to every twentieth byte, one key byte after another; 45 bytes have such
    // places at 0, 20 and 40. On zeros the result is the key byte itself.
    for (size_t i = 0; i < 3; ++i) expected[i * 20] = key[i];
    EXPECT_EQ(*given.buffer(), expected);
    // The buffer is shared with the caller, so the worker must change a copy and leave the input
    // as it was.
    EXPECT_EQ(*input, Bytes(45));
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.buffer());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("none")));
    log.Clear();
}

TEST_F(ContentLoading, ABundleChecksItsArgumentsAndCallsEachListenerOnce) {
    Install(data);
    // With false the bundles it depends on are not loaded, so only that of the panel appears.
    const std::shared_ptr<ABAssetInfo> info = bundles->LoadABAssetInfoSync(kPanel, false);
    EXPECT_THAT(Loaded(), ElementsAre(kUi));
    EXPECT_THAT(info->GetAllAssetNames(), ElementsAre("MainGame/UI/Level.scene", kPanel));
    // An empty name and no name at all are different mistakes and throw different errors.
    EXPECT_THROW(info->LoadAsset(""), std::invalid_argument);
    EXPECT_THROW(info->LoadAsset(std::nullopt), NullReferenceError);

    std::string calls;
    const auto listener = [&](char mark) {
        return std::make_shared<ABAssetInfo::Listener::element_type>([&, mark](auto) { calls += mark; });
    };
    const ABAssetInfo::Listener first = listener('a');
    // Listeners are told apart by their pointer. The second "first" is not added again and the
    // empty one is ignored.
    for (const auto& each : {first, listener('b'), first, ABAssetInfo::Listener()}) info->AddListener(each);
    // The list is emptied by the first completion, so the second one calls nobody and "ab" is
    // heard once.
    for (int i = 0; i < 2; ++i) info->OnLoadComplete(bundles);
    EXPECT_EQ(calls, "ab");

    bundles->Unload(info->path, false);
    EXPECT_THAT(Loaded(), IsEmpty());
    // The info object outlives its bundle because it is held here, but it can no longer load from
    // it.
    EXPECT_THROW(info->LoadAsset("Panel.template"), NullReferenceError);
}

}  // namespace
}  // namespace vokri
