#include <fcntl.h>
#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "apps/devserver/HttpServer.h"
#include "apps/pack/Pack.h"
#include "platform/base/Number.h"
#include "platform/base/Sanitizer.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/content/Bundle.h"
#include "platform/content/CodeModule.h"
#include "platform/content/Keys.h"
#include "platform/io/Crypto.h"
#include "startup/hotupdate/AddressableUtil.h"
#include "startup/hotupdate/LoadDll.h"
#include "startup/hotupdate/ProtobufReference.h"
#include "startup/hotupdate/Types.h"
#include "tests/support/Command.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/Memory.h"
#include "tests/support/Nginx.h"
#include "tests/support/Process.h"

namespace vokri {

namespace TestLogic {
/// The code module has a type of this name too.
class Twin : public engine::Component {};
}  // namespace TestLogic

namespace {

using namespace engine;
using namespace Games_Logic::Addressable::Runtime::AddressableUtil;
using devserver::HttpServer;
using HotUpdateUtils::LoadDll;
using HotUpdateUtils::ProtobufReference;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Takes every file descriptor that this process may still open, for as long as it lives.
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        getrlimit(RLIMIT_NOFILE, &m_limit);
        rlimit lowered = m_limit;
        lowered.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, test::DescriptorCount() + 64);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(descriptor);
        EXPECT_EQ(errno, EMFILE);
    }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    ~NoDescriptorLeft() {
        for (const int descriptor : m_taken) close(descriptor);
        setrlimit(RLIMIT_NOFILE, &m_limit);
    }

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
};

class Reader : public Component {
public:
    static void Describe(Type<Reader>& type) { type.Base<Component>().Field("text", &Reader::text); }

    Ref<TextAsset> text;
};

/// Content in `work`/content, which `Publish` turns into a catalog on a real server.
class CatalogTest : public test::DeviceTest {
protected:
    CatalogTest() {
        RegisterHotUpdateTypes();
        TypeRegistry::Register<Reader>();
        pack::GenerateSettings(package.Path(), work / "private.key");
        Settings::Load(package.Path());
    }

    void Publish(const std::multimap<std::string, std::string>& labels = {}) {
        pack::BuildCatalog(work / "content", work / "server/catalog.json", labels);
    }

    /// Runs frames until `start` has called back, which it must not do at once, and gives what it was told.
    template <class Result, class Start>
    Result Await(Start start) {
        std::optional<Result> result;
        start([&result](Result given) { result = given; });
        EXPECT_FALSE(result);
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value();
    }
    bool LoadCatalog(const std::string& target = "/catalog.json?7") {
        return Await<bool>([&](auto done) { LoadContentCatalogAsync(server.Url(target), done); });
    }
    bool Download(const std::string& key, Progress progress = nullptr) {
        return Await<bool>([&](auto done) { DownloadDependenciesAsync(key, done, progress); });
    }
    Ref<TextAsset> LoadText(const std::string& key) {
        return Await<Ref<TextAsset>>([&](auto done) { LoadTextAssetAsync(key, done); });
    }

    test::TempFolder work;
    HttpServer server{[this](const HttpServer::Request& request) {
        const std::optional<Bytes> file = File::TryRead(work / ("server" + request.path));
        return file ? HttpServer::File(request, std::string(AsText(*file))) : HttpServer::Reply{404};
    }};
};

class Addressables : public CatalogTest {
protected:
    Addressables() {
        const std::string reader = R"({"name": "Reader", "components": [{"Reader": {"text": "Texts/hello.txt"}}]})";
        work.Write("content/Texts/hello.txt", "hello");
        work.Write("content/Scenes/Start.scene", R"({"objects": [)" + reader + "]}");
        work.Write("content/Later/Reader.template", reader);
        Publish({{"startup", "Scenes/"}});
    }

    std::vector<std::string> Cached() const { return Folder::Files(app.cacheFolder, Folder::Depth::All); }
};

TEST_F(Addressables, ALabelIsDownloadedOnceAndItsSceneReplacesTheOpenOne) {
    const Ref<SceneObject> old = SceneObject::Create("Old");
    ASSERT_TRUE(LoadCatalog());
    std::vector<float> fractions;
    ASSERT_TRUE(Download("startup", [&](float fraction) { fractions.push_back(fraction); }));
    EXPECT_EQ(Cached().size(), 2u) << "the scene's bundle and the one it needs";
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_EQ(fractions.front(), 0);
    EXPECT_GT(fractions.back(), 0);

    const size_t requests = server.Requests().size(), reports = fractions.size();
    const auto scene = Await<SceneInstance>([](auto done) { LoadSceneAsync("Scenes/Start.scene", done); });
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(fractions.size(), reports);
    EXPECT_FALSE(old);
    EXPECT_EQ(world.FindFirst<Reader>()->text->Text(), "hello");

    for (const bool wasLoaded : {true, false})
        EXPECT_EQ(Await<bool>([&](auto done) { UnloadSceneAsync(scene, done); }), wasLoaded);
    EXPECT_FALSE(world.FindFirst<Reader>());
}

TEST_F(Addressables, ConcurrentLoadsShareTheirAssetsAndLoadAgainAfterARestart) {
    ASSERT_TRUE(LoadCatalog());
    Ref<SceneObject> reader;
    LoadObjectTemplateAsync("Later/Reader.template", [&](Ref<SceneObject> given) { reader = given; });
    const Ref<TextAsset> text = LoadText("Texts/hello.txt");
    ASSERT_TRUE(StepUntil([&] { return bool(reader); }));
    EXPECT_EQ(reader->GetComponent<Reader>()->text, text);

    Bundle::UnloadAll(true);
    EXPECT_EQ(LoadText("Texts/hello.txt")->Text(), "hello");
}

TEST_F(Addressables, BytesWithTheWrongDigestAreNeverUsed) {
    ASSERT_TRUE(LoadCatalog());
    ASSERT_TRUE(Download("Texts/hello.txt"));
    const std::string cached = Path::Join(app.cacheFolder, Cached().at(0));
    const Bytes forged = Archive::Write({{"Texts/hello.txt", ToBytes("forge")}});
    File::Write(cached, forged);
    EXPECT_EQ(LoadText("Texts/hello.txt")->Text(), "hello") << "a damaged cache is filled again";
    // Read through, a link to a device would fill the memory, and a pipe would hold the worker for good.
    const std::function<void()> intruders[] = {
        [&] { ASSERT_EQ(symlink("/dev/zero", cached.c_str()), 0); },
        [&] { ASSERT_EQ(mkfifo(cached.c_str(), 0600), 0); },
    };
    for (const auto& put : intruders) {
        Bundle::UnloadAll(true);
        File::Remove(cached);
        put();
        EXPECT_EQ(LoadText("Texts/hello.txt")->Text(), "hello");
        EXPECT_EQ(std::filesystem::symlink_status(cached).type(), std::filesystem::file_type::regular);
    }

    Bundle::UnloadAll(true);
    File::Remove(cached);
    work.Write("server/" + Path::Name(cached), forged);
    EXPECT_FALSE(LoadText("Texts/hello.txt"));
    EXPECT_THAT(Cached(), IsEmpty());
}

TEST_F(Addressables, FailuresAreReportedAsSuch) {
    EXPECT_FALSE(LoadCatalog("/absent.json"));
    for (const char* text : {"[", "{}", R"({"bundles": {}, "keys": {"k": ["gone"]}})",
                             R"({"bundles": {"b": {"sha256": "../../x", "size": 1}}, "keys": {}})",
                             R"({"bundles": {"b": {"sha256": "00000000000000000000000000000000)"
                             R"(00000000000000000000000000000000", "size": 1099511627776}}, "keys": {}})"}) {
        work.Write("server/bad.json", text);
        EXPECT_FALSE(LoadCatalog("/bad.json")) << text;
    }
    ASSERT_TRUE(LoadCatalog());
    EXPECT_FALSE(Download("unknown"));
    EXPECT_FALSE(LoadText("Later/Reader.template"));
    EXPECT_FALSE(Await<SceneInstance>([](auto done) { LoadSceneAsync("Texts/hello.txt", done); }));
    log.Clear();
}

TEST_F(Addressables, TheStartCatalogMayShipInThePackage) {
    pack::BuildCatalog(work / "content", package / "logic/catalog.json");
    Settings::Set("catalog_url", "logic/catalog.json");
    EXPECT_EQ(LoadText("Texts/hello.txt")->Text(), "hello");
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Addressables, AStartCatalogThatCannotBeHadNamesTheSettingToMend) {
    const std::string settings = package / "settings.json";
    const std::pair<std::string, std::string> cases[] = {
        {fmt::format("http://127.0.0.1:{}/catalog.json", test::FreePort()), "URL"},
        {server.Url("/wrong/catalog.json"), "URL"},
        {"logic/absent.json", "path"},
    };
    for (const auto& [location, kind] : cases) {
        pack::GenerateSettings(package.Path(), work / "private.key", {{"catalog_url", location}});
        Settings::Load(package.Path());
        EXPECT_FALSE(LoadText("Texts/hello.txt"));
        EXPECT_THAT(log.Errors(),
                    Contains(AllOf(HasSubstr("Cannot fetch " + location + ": "),
                                   HasSubstr(". That " + kind + " is catalog_url in " + settings + ": check it"))));
        log.Clear();
    }
}

TEST_F(Addressables, WhatIsLongerThanItsLimitOrOnTheDeviceIsNeverRead) {
    work.Write("server/huge.json", std::string(5 << 20, ' '));
    EXPECT_FALSE(LoadCatalog("/huge.json"));
    const std::string local = work.Write("local.json", File::ReadText(work / "server/catalog.json"));
    for (const std::string& url : {local, "file://" + local})
        EXPECT_FALSE(Await<bool>([&](auto done) { LoadContentCatalogAsync(url, done); })) << url;
    EXPECT_EQ(log.Count("only http and https"), 2);

    ASSERT_TRUE(LoadCatalog());
    for (const std::string& name : Folder::Files(work / "server"))
        if (name.ends_with(".bundle")) File::Append(work / ("server/" + name), "grown");
    EXPECT_FALSE(Download("Texts/hello.txt"));
    EXPECT_EQ(log.Count("longer than"), 2) << "the huge catalog and the grown bundle";
    EXPECT_THAT(Cached(), IsEmpty());
    log.Clear();
}

// A bundle as large as a catalog may name, served by a real web server, and measured in this process alone.
TEST_F(CatalogTest, ABundleAtItsBoundIsHeldOnceWhileItIsFetchedCheckedAndLoaded) {
    constexpr size_t kLarge = (256 << 20) - 4096;  // the rest of the bound is the archive's own
    work.Write("content/Big/small.txt", "small");
    {
        FileStream large(work / "content/Big/large.bytes", FileStream::Mode::Write);
        const Bytes block(1 << 20, 0x5A);
        for (size_t written = 0; written < kLarge; written += block.size())
            large.Write(ByteView(block).first(std::min(block.size(), kLarge - written)));
        large.Close();
    }
    const test::CommandResult packed =
        test::RunCommand({VOKRI_PACK, "catalog", work / "content", "--out", work / "server/catalog.json"});
    ASSERT_EQ(packed.status, 0) << packed.output;
    const test::Nginx nginx(work / "server");
    ASSERT_TRUE(Await<bool>([&](auto done) { LoadContentCatalogAsync(nginx.Url("/catalog.json"), done); }));

    /// How far the peak of this process rises above where it stands, in MiB.
    const auto peakRise = [](const auto& step) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew from here
        const double before = test::StatusMegabytes("VmRSS:");
        step();
        return test::StatusMegabytes("VmHWM:") - before;
    };
#if VOKRI_ADDRESS_SANITIZER || VOKRI_THREAD_SANITIZER
    constexpr double kBound = std::numeric_limits<double>::infinity();  // they keep freed memory for a while
#else
    constexpr double kBound = 256 + 16;  // the bundle's size and a small fixed amount
#endif

    Ref<TextAsset> loaded;
    const auto load = [&](const char* key) { return [&, key] { loaded = LoadText(key); }; };
    EXPECT_LT(peakRise(load("Big/small.txt")), kBound) << "from the server";
    EXPECT_EQ(loaded->Text(), "small");
    Bundle::UnloadAll(true);
    EXPECT_LT(peakRise(load("Big/small.txt")), kBound) << "from the cache";
    EXPECT_EQ(loaded->Text(), "small");
    // The bundle is loaded now. An asset made of one of its files costs its own copy of it, and no more.
    EXPECT_LT(peakRise(load("Big/large.bytes")), kBound);
    EXPECT_EQ(loaded->Data().size(), kLarge);
}

class HotUpdate : public CatalogTest {
protected:
    HotUpdate() {
        for (const std::string& file : Folder::Files(SHIPPED_CONTENT "/AOTDll"))
            package.Write("resources/AOTDll/" + file, File::Read(SHIPPED_CONTENT "/AOTDll/" + file));
        BuiltIn::Open(package.Path());
        Settings::Set("catalog_url", server.Url("/catalog.json"));
        PackCode(TEST_LOGIC, module);
        work.Write("content/Main.template", R"({"name": "Main", "components": [{"TestLogic.GameMain": {}}]})");
        work.Write("content/Plain.template", R"({"name": "Plain"})");
    }

    Ref<SceneObject> Start(const std::string& hotfix, const std::string& gameMain) {
        Publish();
        return Spawn(R"({"name": "Loader", "components": [{"LoadDll": {"hotfix": [)" + hotfix + R"(], "gameMain": ")" +
                     gameMain + R"("}}]})");
    }
    /// With the tool itself, as a release is made. The module is named after `out`.
    void PackCode(const std::string& sharedObject, const std::string& out, uint32_t version = 1) {
        const test::CommandResult result =
            test::RunCommand({VOKRI_PACK, "code", sharedObject, "--package", package.Path(), "--private-key",
                              work / "private.key", "--version", ToText(version), "--out", out});
        if (result.status != 0) throw std::runtime_error(result.output);
    }
    /// A container of these files, signed with the release's key.
    Bytes Signed(const std::map<std::string, Bytes>& files) const {
        const std::optional<Bytes> privateKey = FromHex(Trim(File::ReadText(work / "private.key")));
        Bytes container = Archive::Write(files);
        const Ed25519::Signature signature = Ed25519::Sign(privateKey.value(), container);
        container.insert(container.begin(), signature.begin(), signature.end());
        return container;
    }
    [[nodiscard]] bool Logged(std::string_view text, int times = 1) {
        return StepUntil([&] { return log.Count(text) == times; });
    }

    const std::string module = work / "content/Code/Logic.dll.bytes";
};

TEST_F(HotUpdate, DownloadedLogicRunsAndIsLoadedOncePerProcess) {
    TypeRegistry::Register<TestLogic::Twin>();
    const Ref<SceneObject> first = Start(R"("Code/Logic.dll.bytes")", "Main.template");
    ASSERT_TRUE(Logged("logic: the game runs"));
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_EQ(log.Count("[Hotfix]成功加载Logic.dll"), 1);
    EXPECT_EQ(LoadDll::GetType("TestLogic.Twin")->Name(), "TestLogic.Twin");
    EXPECT_NE(LoadDll::GetType("TestLogic.Twin"), &TypeOf<TestLogic::Twin>());
    EXPECT_EQ(LoadDll::GetType("HotUpdateUtils.LoadDll"), &TypeOf<LoadDll>());
    EXPECT_FALSE(LoadDll::GetType("TestLogic.Nothing"));

    const EntityId bytes = LoadText("Code/Logic.dll.bytes").Id();
    world.ReleaseUnusedAssets();
    EXPECT_TRUE(Ref<Entity>::FromId(bytes));
    DestroyImmediate(first);
    world.ReleaseUnusedAssets();
    EXPECT_FALSE(Ref<Entity>::FromId(bytes));

    Start(R"("Code/Absent.bytes", "Code/Logic.dll.bytes")", "Main.template");
    ASSERT_TRUE(Logged("logic: the game runs", 2));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Absent"), "[Hotfix]已经加载过Logic.dll了，需要重启app才生效更新"));
    EXPECT_EQ(log.Count("logic: mapped"), 1);
    EXPECT_EQ(CodeModule::Supplements().size(), 10u);
}

TEST_F(HotUpdate, AModuleWithOneChangedByteIsRefusedBeforeAnyOfItRuns) {
    const Bytes genuine = File::Read(module);
    Bytes changed;
    for (const size_t at : {size_t(0), size_t(64), genuine.size() - 1, genuine.size() / 2}) {
        changed = genuine;
        changed[at] ^= 1;
        EXPECT_THROW(LoadDll::LoadAssembly("Logic.dll", changed), ContentError) << at;
    }
    EXPECT_THROW(LoadDll::LoadAssembly("Logic.dll", {}), ContentError);
    EXPECT_THROW(
        CodeModule::Load("Other", CodeModule::Seal("Other", 1, File::Read(TEST_LOGIC), Ed25519::NewPrivateKey())),
        ContentError);

    File::Write(module, changed);
    Start(R"("Code/Logic.dll.bytes")", "Plain.template");
    ASSERT_TRUE(Logged("its signature does not verify"));
    EXPECT_EQ(log.Count("加载GameMain"), 0);
    EXPECT_EQ(log.Count("logic: mapped"), 0);
    log.Clear();

    LoadDll::LoadAssembly("Logic.dll", genuine);
    EXPECT_EQ(log.Count("logic: mapped"), 1) << "a refusal does not use up the name";
}

TEST_F(HotUpdate, AModuleThatCannotRunIsNamedWithItsFileAndWhatToMend) {
    Bytes foreign = CodeModule::Seal("Logic.dll", 1, File::Read(TEST_LOGIC), Ed25519::NewPrivateKey());
    Scramble(foreign, kCodeKey.Read(), kCodeScrambleGap);
    work.Write("content/Foreign/Logic.dll.bytes", foreign);
    PackCode(UNLINKED_LOGIC, work / "content/Unlinked/Logic.dll.bytes");

    const std::pair<std::string, std::string> cases[] = {
        {"Foreign",
         "The code module Logic.dll from Foreign/Logic.dll.bytes was refused: its signature does not verify with "
         "code_public_key in " +
             package / "settings.json" + ". "},
        {"Unlinked",
         "The code module Logic.dll from Unlinked/Logic.dll.bytes cannot be loaded: it uses tally::Counter::Missing(), "
         "which neither it nor the libraries of the player define. Link the module with -Wl,--no-undefined"},
    };
    for (const auto& [folder, message] : cases) {
        Start(R"(")" + folder + R"(/Logic.dll.bytes")", "Plain.template");
        EXPECT_TRUE(Logged(message)) << testing::PrintToString(log.Errors());
    }
    EXPECT_EQ(log.Count("/proc/self/fd"), 0);
    EXPECT_EQ(log.Count("加载GameMain"), 0);
    log.Clear();
}

// A forged catalog can put any signed module under any key.
TEST_F(HotUpdate, AModuleRunsOnlyUnderTheNameItWasSignedWithAndOnce) {
    work.Write("content/Code/Main.dll.bytes", File::Read(module));
    const std::string renamed = "The code module Main.dll was refused: it was signed as Logic.dll";
    Start(R"("Code/Main.dll.bytes")", "Main.template");
    ASSERT_TRUE(Logged(renamed));
    EXPECT_EQ(log.Count("logic: mapped"), 0);

    Start(R"("Code/Logic.dll.bytes", "Code/Main.dll.bytes")", "Main.template");
    ASSERT_TRUE(Logged(renamed, 2));
    EXPECT_EQ(log.Count("logic: mapped"), 1);
    EXPECT_EQ(log.Count("加载GameMain"), 0) << "a refusal ends the sequence";

    Bytes container = File::Read(module);
    Scramble(container, kCodeKey.Read(), kCodeScrambleGap);
    EXPECT_THAT([&] { CodeModule::Load("Logic.dll", container); },
                testing::ThrowsMessage<ContentError>(HasSubstr("a module of that name is loaded")));
    EXPECT_EQ(log.Count("logic: mapped"), 1);
    log.Clear();
}

TEST_F(HotUpdate, ARefusedVersionIsNotKeptAndAModuleFromBeforeVersionsStillLoads) {
    data.Write("code_versions.json", "[");
    PackCode(work.Write("junk.so", "junk"), work / "junk/Logic.dll.bytes", 5);
    EXPECT_THROW(LoadDll::LoadAssembly("Logic.dll", File::Read(work / "junk/Logic.dll.bytes")), ContentError);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("code_versions.json cannot be read")));
    EXPECT_TRUE(File::Exists(data / "code_versions.json.bad"));

    Bytes unversioned = Signed({{"name", ToBytes("Logic.dll")}, {"code", File::Read(TEST_LOGIC)}});
    Scramble(unversioned, kCodeKey.Read(), kCodeScrambleGap);
    LoadDll::LoadAssembly("Logic.dll", unversioned);
    EXPECT_EQ(log.Count("logic: mapped"), 1);
    log.Clear();
}

TEST_F(HotUpdate, ARecordOfVersionsThatCannotBeReadRefusesTheModuleAndStaysAsItIs) {
    const Bytes older = File::Read(module);  // version 1
    // Read through, a link to a device would fill the memory, and a pipe would hold the start for good.
    const std::string record = data / "code_versions.json";
    const std::string elsewhere = data.Write("elsewhere.json", "{}");
    const std::function<void()> intruders[] = {
        [&] { ASSERT_EQ(symlink("/dev/zero", record.c_str()), 0); },
        [&] { ASSERT_EQ(symlink(elsewhere.c_str(), record.c_str()), 0); },
        [&] { ASSERT_EQ(mkfifo(record.c_str(), 0600), 0); },
        [&] { std::filesystem::resize_file(data.Write("code_versions.json", "{}"), 2 << 20); },  // sparse
    };
    for (const auto& put : intruders) {
        File::Remove(record);
        put();
        const std::filesystem::file_type type = std::filesystem::symlink_status(record).type();
        EXPECT_THAT([&] { LoadDll::LoadAssembly("Logic.dll", older); },
                    testing::ThrowsMessage<ContentError>(HasSubstr("cannot be read")));
        EXPECT_EQ(std::filesystem::symlink_status(record).type(), type);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(record + ".bad")));
    }
    File::Remove(record);
    data.Write("code_versions.json", R"({"Logic.dll": 5, "Other.dll": 3})");
#if VOKRI_ADDRESS_SANITIZER || VOKRI_THREAD_SANITIZER
    GTEST_SKIP() << "the sanitizers open descriptors of their own to check a call";
#endif
    {
        const NoDescriptorLeft full;
        EXPECT_THAT(
            [&] { LoadDll::LoadAssembly("Logic.dll", older); },
            testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("cannot be read"), HasSubstr("Too many open files"))));
    }
    EXPECT_EQ(File::TryReadText(record).value_or(""), R"({"Logic.dll": 5, "Other.dll": 3})");
    EXPECT_FALSE(File::Exists(record + ".bad"));
    EXPECT_THAT([&] { LoadDll::LoadAssembly("Logic.dll", older); },
                testing::ThrowsMessage<ContentError>(HasSubstr("this device has run version 5")));
    EXPECT_EQ(log.Count("logic: mapped"), 0);
}

TEST_F(HotUpdate, ASignedVersionIsDecimalDigitsAndNothingElse) {
    data.Write("code_versions.json", R"({"Logic.dll": 9})");
    const auto loading = [&](const std::string& version) {
        return [&, version] {
            CodeModule::Load("Logic.dll", Signed({{"name", ToBytes("Logic.dll")},
                                                  {"version", ToBytes(version)},
                                                  {"code", File::Read(TEST_LOGIC)}}));
        };
    };
    for (const std::string version : {" 8", "+8", "8 ", "", "-1", "8\n", "0x8", "8.0", "4294967296"})
        EXPECT_THAT(loading(version), testing::ThrowsMessage<ContentError>(HasSubstr("its version is no number")))
            << '"' << version << '"';
    for (const std::string version : {"8", "008"})
        EXPECT_THAT(loading(version), testing::ThrowsMessage<ContentError>(HasSubstr("it is version 8,"))) << version;
    EXPECT_EQ(log.Count("logic: mapped"), 0);
}

TEST_F(HotUpdate, ASignedFileThatIsNoCodeAndMissingKeysAreErrors) {
    PackCode(work.Write("junk.so", "junk"), work / "Junk.bytes");
    EXPECT_THROW(LoadDll::LoadAssembly("Junk", File::Read(work / "Junk.bytes")), ContentError);

    for (const KeySetting& key : {kCodePublicKey, kCodeKey}) {
        Settings::Set(key.name, "");
        EXPECT_THAT([&] { LoadDll::LoadAssembly("Logic.dll", File::Read(module)); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(std::string(key.name))));
    }
}

TEST_F(HotUpdate, WithoutModulesTheTemplateComesDespiteMissingMetadata) {
    File::Remove(package / "resources/AOTDll/Json.dll.bytes");
    Start("", "Plain.template");
    ASSERT_TRUE(StepUntil([] { return bool(SceneObject::Find("Plain(Clone)")); }));
    EXPECT_THAT(log.Errors(), ElementsAre("Load Resources/AOTDll/Json.dll Failed!"));

    Start("", "");
    ASSERT_TRUE(Logged("An asset reference has no key"));
    log.Clear();
}

TEST(ReferenceRecord, RoundTripsItsField) {
    EXPECT_FALSE(ProtobufReference::Test().id);
    EXPECT_THAT(ProtobufReference{"a"}.Write(), ElementsAre(0x0A, 1, 'a'));
    for (const std::string& id : {std::string(), std::string(300, 'x')})
        EXPECT_EQ(ProtobufReference::Read(ProtobufReference{id}.Write()).id, id);
    EXPECT_THROW(ProtobufReference::Read(Bytes{0x0A, 5, 'a'}), FormatError);
}

}  // namespace
}  // namespace vokri
