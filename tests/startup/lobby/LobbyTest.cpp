/*
 * Runs the lobby's message layer and the background updater against a development server in the
 * same process. The fixture writes the packaged settings and registers a listener; Init then reads
 * the settings, after which messages can be sent and their replies arrive while frames are
 * stepped. The tests cover where each setting comes from, record sizes, buffer and time limits,
 * listener order, tracking steps and module downloads. Most results are read from the listener's
 * texts, the log or the requests that the server saw.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "apps/devserver/DevServer.h"
#include "apps/pack/Pack.h"
#include "core/config/GMUtility.h"
#include "core/config/MyPlayerPrefs.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "startup/lobby/AppConfig.h"
#include "startup/lobby/LobbyMessages.h"
#include "startup/lobby/MiniGame.h"
#include "startup/lobby/TQHttpLogicLayer.h"
#include "startup/lobby/TQHttpTrack.h"
#include "startup/update/AutoNetResTool.h"
#include "tests/support/DeviceTest.h"
#include "tests/support/RawHttpServer.h"

namespace vokri {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Request = devserver::HttpServer::Request;
using Reply = devserver::HttpServer::Reply;

// Turns what the layer delivers into text, so that one comparison covers order, type, length and
// buffer size: "7: 1025 of 2048" is a reply of type 7 with 1025 bytes in a buffer of 2048.
struct Listener final : ITQHttpListener {
    bool HandleHttpError(int type, const std::string& error) override {
        heard.push_back(std::to_string(type) + " failed: " + error);
        return consumes;
    }
    bool HandleHttpMsg(int type, ByteView message, int length) override {
        heard.push_back(std::to_string(type) + ": " + std::to_string(length) + " of " + std::to_string(message.size()));
        // Copies the whole buffer and not just the reply's length, so a test can also look at the
        // bytes behind the reply.
        last.assign(message.begin(), message.end());
        return consumes;
    }
    int GetHttpListenerPriority() const override { return priority; }

    int priority = 0;
    bool consumes = false;
    std::vector<std::string> heard;
    Bytes last;
};

class Lobby : public test::DeviceTest {
protected:
    Lobby() {
        Settings::Set("lobby_salt", "sixteenlettersab");
        package.Write("vokridat/net.txt", server.NetConfig());
        layer->RegistListener(&listener);
    }

    // The text starts with a UTF-8 byte order mark, so each test that calls this also needs the
    // reader to find the section behind the mark.
    void Init(const std::string& agentKeys = "game_id=5") {
        package.Write("agent.txt", "\xEF\xBB\xBF[agent_info]\n" + agentKeys);
        layer->Init();
    }

    /// Sends a message and gives the buffer that the reply came in.
    Bytes Ask(RecordView message, int type) {
        // Earlier entries stay in the list, so only its growth shows that something came. An entry
        // of another type ends the wait as well.
        const size_t before = listener.heard.size();
        layer->SendMsg(info.szUrl, message, type);
        EXPECT_TRUE(StepUntil([&] { return listener.heard.size() > before; }));
        // A failure does not touch this buffer, so after one the caller gets the bytes of the
        // previous reply.
        return listener.last;
    }

    // The order of these members matters: the server is built from the folder's path, and info
    // refers into the layer.
    test::TempFolder served;
    devserver::DevServer server{served.Path()};
    Ref<TQHttpLogicLayer> layer = TQHttpLogicLayer::GetInstance();
    HttpAppInfo& info = layer->m_AppInfo;
    Listener listener;
};

TEST_F(Lobby, WithoutFilesEverythingHasItsDefault) {
    // The fixture's constructor wrote this file. Calling the layer's Init directly also leaves
    // agent.txt unwritten.
    File::Remove(package / "vokridat/net.txt");
    layer->Init();
    EXPECT_EQ(info.strResSection, "release");
    EXPECT_EQ(info.iResVersionNum, 617);
    EXPECT_EQ(info.iEnterBackRestartTime, 600);
    EXPECT_THAT(info.lisCopyright, ElementsAre("", "", "", ""));
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("ReadNetUrl failed: ")));
    EXPECT_EQ(AppConfig::UrlSetting(info, "http_url"),
              "http_url in section [release] of the built-in text MainGame/net, which is missing or empty");
}

TEST_F(Lobby, TheHostAndTheTesterOverrideThePackagedFiles) {
    package.Write("vokridat/net.txt", "[test]\nhttp_url=A\nnet_http_url=B\nbull_url=x{0}{1}{\n[mine]\nzel_res_url=C");
    package.Write("vokridat/copyright.txt", "[copyright]\ncopyright2=ours");
    // The host's 12 wins over agent_id=3 in the file, but "oops" is no number, so agent_id_child=4
    // stays.
    host.AnswerCommand("sdk_adserving|GetAgentId", "12");
    host.AnswerCommand("sdk_adserving|GetSubAgentId", "oops");
    host.AnswerCommand("sdk_adserving|GetFirtName", "1");
    GMUtility::SetResSection(GMResSections::Custom);
    // The tester's section does not replace the file's section for every key: zel_res_url comes
    // from [mine], while net_http_url still comes from [test].
    GMUtility::SetResSectionCustom("mine");
    GMUtility::SetWebServer("Custom");
    GMUtility::SetWebServerIp("h");
    GMUtility::SetWebServerPort("1");
    GMUtility::SetIsUseHttpDplus(true);
    Init("game_id=12\nuse_section=test\nagent_id=3\nagent_id_child=4\nhttp_if_use_dplus=0\nis_support_zffb_certif=1");

    EXPECT_EQ(info.iAgentID, 12);
    EXPECT_EQ(info.iActivityAgentID, 12);
    EXPECT_EQ(info.iAgentChild, 4);
    EXPECT_FALSE(info.bAgentUser);
    EXPECT_FALSE(info.bZffbCertificat);
    EXPECT_EQ(info.iWxGuideHideTag, 1);
    EXPECT_TRUE(info.HttpUseDplus());
    EXPECT_EQ(info.szUrl, "http://h:1/NORBA/QOZEL2HttpReq/HandleHttpReq.do?v=");
    EXPECT_EQ(info.szOrderCheckUrl, "B");
    EXPECT_EQ(info.strZelResUrl, "C");
    // Only {0} is filled in; {1} and the lone brace stay as they are instead of spoiling the text.
    EXPECT_EQ(info.strBullUrl, "x12{1}{");
    EXPECT_EQ(info.GetCopyRight(2), "ours");
    EXPECT_EQ(AppConfig::UrlSetting(info, "http_url"), "the tester's custom web server http://h:1");
    EXPECT_EQ(AppConfig::UrlSetting(info, "get_res_down_url"),
              "get_res_down_url in section [mine] of " + package / "vokridat/net.txt" + ", which is missing or empty");
}

TEST_F(Lobby, ACloudBuildExitsUnlessItsFileAllowsInput) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {"{", false}, {R"({"input": "true"})", false}, {R"({"input": true})", true}};
    // The empty text stands for no file at all and has to come first, since each later case leaves
    // its file behind. The text "true" is not enough; the value must be a JSON boolean.
    for (const auto& [text, allowed] : cases) {
        if (!text.empty()) data.Write("base_params_config_sq.json", text);
        package.Write("agent.txt", "[agent_info]\nis_cloud=1");
        log.Clear();
        const auto other = Make<TQHttpLogicLayer>();
        other->Init();
        // The flag compares as a number: one exit line when input is refused, none when it is
        // allowed.
        EXPECT_EQ(log.Count("ReadCloudConf 333. ExitGame"), !allowed) << text;
        EXPECT_EQ(MyPlayerPrefs::AppInfoHook()().strCloudConfig, allowed ? text : "");
    }
    // Read, a link to a device would never end and a pipe would wait for a writer; both count as no file.
    const std::string file = data / "base_params_config_sq.json";
    for (const bool pipe : {false, true}) {
        // Whatever the last round left has to go first, because mkfifo and symlink both fail if
        // the name exists. agent.txt still marks a cloud build from the loop above.
        File::Remove(file);
        ASSERT_EQ(pipe ? mkfifo(file.c_str(), 0600) : symlink("/dev/zero", file.c_str()), 0);
        log.Clear();
        Make<TQHttpLogicLayer>()->Init();
        EXPECT_EQ(log.Count("ReadCloudConf 333. ExitGame"), 1) << pipe;
        EXPECT_EQ(MyPlayerPrefs::AppInfoHook()().strCloudConfig, "") << pipe;
    }
}

TEST_F(Lobby, RecordsHaveTheWidthsOfTheProtocol) {
    // The arguments serve only to deduce the record types; their values are not used. The sizes
    // are totals, so two swapped fields of equal width would not show here.
    const auto sizes = []<class... Records>(Records...) { return std::vector{XConvert::GetObjectSize<Records>()...}; };
    EXPECT_THAT(sizes(CheckVersionMsg(), CheckVersionRes(), CheckVersionResOk(), CommonRes(), CommonResV2()),
                ElementsAre(448, 416, 32, 132, 516));
    EXPECT_THAT(
        sizes(AgentUserLoginMsg(), AgentTokenLoginMsg(), AgentUserLoginRes(), ZelClientPwdReq(), ZelClientPwdRes()),
        ElementsAre(440, 84, 192, 12, 132));
    EXPECT_THAT(sizes(NewPlayerTrackMsg(), V3NewPlayerTrackMsg(), QRNTV3NewPlayerTrackMsg(), ZelIdCardCheckMsg(),
                      ZelGetVideoUrl()),
                ElementsAre(324, 196, 112, 144, 112));
    EXPECT_EQ(WriteAuthInfoRequest(1, 2).size(), 36u);
    EXPECT_EQ(WriteAuthCodeRequest(1, 2, "code").size(), 548u);
}

TEST_F(Lobby, SignedMessagesGoOutOnlyAfterInitAndRepliesComeBack) {
    // Sent before Init, this must vanish: the server's first message below carries game id 5, and
    // the listener's list has no entry for it.
    layer->SendMsg(server.Url("/lobby"), ZelClientPwdReq(), HttpMsgType::ZEL_CLIENT_PWD_MSG);
    Init();
    server.SetAnswers({.globalRid = 9,
                       .versionResult = 1,
                       .updateText = "新版本",
                       .identityRefusal = "no",
                       .miniGameId = 3001,
                       .miniGameResVersion = "2.0"});

    const auto version = XConvert::ToObject<CheckVersionRes>(Ask(CheckVersionMsg{.iVersionNum = 617}, 2));
    EXPECT_EQ(version.iServerVersionNum, 618);
    EXPECT_EQ(version.szMsgText, "新版本");
    EXPECT_EQ(version.iResGlobalRid, 9);
    EXPECT_EQ(server.LobbyMessages().at(0).gameId, 5);

    EXPECT_EQ(IdCardCheckReply::Read(Ask(ZelIdCardCheckMsg(), 4163)).strReason, "no");
    // This reply has 132 bytes, while the 416 bytes of the version reply before it reached past
    // byte 408. A nonzero value would be left over from that reply.
    EXPECT_EQ(listener.last.at(408), 0) << "the reused buffer was not cleared";

    // The length 10 is given because the literal holds zero bytes; without it the string would end
    // after two.
    const Bytes query = ToBytes(std::string("\x42\x10\0\0\x02\0\0\0{}", 10));
    const auto game = GameBase::ZelMinGameResMsg::Read(Ask(query, 4162));
    EXPECT_EQ(MiniGameIdConf::NameOf(game.iMiniGameId), "BrakkA");
    EXPECT_EQ(game.iResGlobalRid, 9);
    EXPECT_EQ(game.strResVersion, "2.0");

    // The salt no longer matches the one in use since Init, so the same kind of message that
    // worked above now ends in failure 7.
    Settings::Set("lobby_salt", "anothersaltofsix");
    Ask(CheckVersionMsg(), 2);
    EXPECT_THAT(listener.heard, ElementsAre("2: 416 of 1024", "4163: 132 of 1024", "4162: 652 of 1024", "2 failed: 7"));
}

TEST_F(Lobby, RepliesGoByPriorityInTheSmallestBufferUntilOneIsConsumed) {
    Listener first, unreached;
    first.priority = unreached.priority = 5;
    listener.consumes = true;
    layer->RegistListener(&unreached);
    layer->RegistListener(&first);
    first.priority = -1;
    // Registering again moves a listener instead of adding it twice: first goes from 5 to -1 and
    // still hears each reply once. Lower numbers are served first, so the order is first,
    // listener, unreached, and listener consumes before unreached is asked.
    layer->RegistListener(&first);

    // The sizes sit on the edges: 1024 just fits the smallest buffer, 1025 needs the next, and
    // 10241 fits none and becomes failure 17, which can be consumed like a reply.
    for (const size_t size : {1024, 1025, 4097, 10'240, 10'241}) layer->OnHttpRespond(0, 7, Bytes(size));
    EXPECT_THAT(first.heard, ElementsAre("7: 1024 of 1024", "7: 1025 of 2048", "7: 4097 of 10240", "7: 10240 of 10240",
                                         "7 failed: 17"));
    EXPECT_EQ(listener.heard, first.heard);
    EXPECT_THAT(unreached.heard, IsEmpty());

    DestroyImmediate(layer->Object());
    EXPECT_FALSE(TQHttpLogicLayer::GetInstance());
}

// The start screens wait for an answer, so a reply too long to take must be their failure.
TEST_F(Lobby, AReplyTooLongForTheLargestBufferIsThatMessagesFailure) {
    Init();
    const std::pair<size_t, const char*> cases[] = {
        {10'240, "2: 10240 of 10240"}, {10'241, "2 failed: 17"}, {20'481, "2 failed: 17"}};
    for (const auto& [size, heard] : cases) {
        // Two characters of text make one byte. 10241 bytes are 20482 characters and are refused
        // after decoding; 20481 bytes are 40962 characters, already over the limit of 40960 for
        // the text.
        server.SetFault([size](const Request&, Reply& reply) { reply.body = std::string(2 * size, 'A') + "\n"; });
        Ask(CheckVersionMsg(), 2);
        EXPECT_EQ(listener.heard.back(), heard) << size;
    }
    // Counts one, because the 20481-byte reply is stopped earlier and never gets to this check.
    EXPECT_EQ(log.Count("HandleHttpMsg too iLen =10241"), 1);
    // Longer still, and the text is given up on before it is decoded.
    EXPECT_EQ(log.Count("iErrorCode=17;  strError =the reply is longer than 40960 bytes"), 1);
}

TEST_F(Lobby, AResourceQueryAnswerOfMoreThanAFewKilobytesIsItsFailure) {
    Init();
    std::vector<std::pair<int, size_t>> answers;
    for (const size_t size : {4096, 4097}) {
        server.SetFault([size](const Request&, Reply& reply) { reply.body = std::string(size, 'a'); });
        layer->GetContant(server.Url("/GetResDownUrl.do?v=maingame_617"),
                          [&](int result, const std::string& text) { answers.emplace_back(result, text.size()); });
        // The count is taken after the request is made, so the wait relies on GetContant calling
        // back in a later step and not before it returns.
        ASSERT_TRUE(StepUntil([&, before = answers.size()] { return answers.size() > before; }));
    }
    EXPECT_EQ(answers[0], std::pair(0, size_t{4096}));
    EXPECT_EQ(answers[1].first, 17);
}

// Just inside the read time-out, each reply would take hours.
TEST_F(Lobby, ADrippedReplyFailsAtTheExchangesDeadline) {
    Settings::Set("exchange_timeout_seconds", "1");
    Init();
    // The promised 2000 bytes are within the size limits tested above, so only the time can make
    // this fail: 14, not 17.
    const test::DripServer drip("HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n");
    layer->SendMsg(drip.Url("/"), CheckVersionMsg(), 2);
    ASSERT_TRUE(StepUntil([&] { return !listener.heard.empty(); }));
    EXPECT_THAT(listener.heard, ElementsAre("2 failed: 14"));

    // Stays empty until the callback runs, which keeps "no answer yet" apart from a result of 0.
    std::optional<int> queried;
    layer->GetContant(drip.Url("/GetResDownUrl.do?v=maingame_617"), [&](int result, auto&&) { queried = result; });
    ASSERT_TRUE(StepUntil([&] { return queried.has_value(); }));
    EXPECT_EQ(queried, 14);
}

TEST_F(Lobby, TrackingSendsEachStepOnce) {
    Init();
    TQHttpTrack::OnAppLaunch();
    TQHttpTrack::OnBeginDownRes();
    TQHttpTrack::OnCheckResEnd();
    layer->SendNewPlayerTrackMsg(7, 20010, std::string(129, 'x'));
    // Step 20010 has just gone out for user 7, so this call must add no message.
    layer->SendNewPlayerTrackMsg(0, 20010, "");
    for (int i = 0; i < 2; ++i) TQHttpLogicLayer::SendNewPlayerTrackMsg(30010, 1, 0, "abc", 5);
    // Sent last, as a marker: once its reply, type 4147, is heard, the tracking messages before it
    // have reached the server and can be counted.
    Ask(ZelClientPwdReq(), HttpMsgType::ZEL_CLIENT_PWD_MSG);
    ASSERT_TRUE(StepUntil([&] { return listener.heard.back().starts_with("4147"); }));

    const std::vector<devserver::LobbyMessage> sent = server.LobbyMessages();
    // Two from the three TQHttpTrack calls, one for step 20010, one for the repeated 30010 and the
    // marker.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(XConvert::ToObject<NewPlayerTrackMsg>(sent[1].bytes).iType, 20030);
    EXPECT_EQ(XConvert::ToObject<NewPlayerTrackMsg>(sent[2].bytes).iUserID, 7);
    EXPECT_EQ(XConvert::ToObject<QRNTV3NewPlayerTrackMsg>(sent[3].bytes).iLogLen, 60);
    // The log text follows the fixed record of 112 bytes. "abc" is filled up with 57 zero bytes to
    // the 60 that iLogLen states.
    EXPECT_EQ(AsText(sent[3].bytes).substr(112), "abc" + std::string(57, '\0'));
    EXPECT_EQ(MyPlayerPrefs::GetInt("app_track_type_30010_1"), 2);
}

// Publishes two small modules to the folder that the server serves and queues both with the
// updater. The global id is set after Init, since the updater does not start downloads while it is
// 0.
class BackgroundUpdate : public Lobby {
protected:
    BackgroundUpdate() {
        // The loop variable is a std::string so that the paths can be joined with +; the list
        // itself holds plain literals.
        for (const std::string module : {"one", "two"}) {
            data.Write("source/" + module + "/file", module);
            pack::PublishModule(data / ("source/" + module), served.Path());
        }
        Init();
        info.iResGlobalRid = 4;
        updater->AddAutoResModue("one", 1, 0);
        updater->AddAutoResModue("two", 1, 5);
    }

    // The two modules end differently: "one" is expected as a zip file, "two" as a folder with its
    // file.
    bool BothArrive() {
        return StepUntil(
            [&] { return File::Exists(data / "vokridat/one.zip") && File::Exists(data / "vokridat/two/file"); }, 0.5f);
    }

    Ref<AutoNetResTool> updater = AutoNetResTool::GetInstance();
};

TEST_F(BackgroundUpdate, GivesEachModuleOneTurnAndLeavesPacksUnextracted) {
    // Adding "one" again replaces version 1 by 2 and puts it behind "two", so there is one query
    // for each module and "two" comes first. Without this call "one" goes first, as the custom
    // server test shows.
    updater->AddAutoResModue("one", 2, 0);
    GMUtility::SetResServer("B");
    updater->StartUp();
    ASSERT_TRUE(BothArrive());
    EXPECT_FALSE(File::Exists(data / "vokridat/one/file"));

    std::vector<std::string> queries;
    // Downloads reach the same server, so only the address queries are kept. Cutting off the path
    // leaves the part from the question mark on.
    for (const Request& request : server.Http().Requests())
        if (request.path == "/GetResDownUrl.do") queries.push_back(request.target.substr(request.path.size()));
    EXPECT_THAT(queries,
                ElementsAre("?v=two_1&osName=android_b&section=release", "?v=one_2&osName=android_b&section=release"));
}

TEST_F(BackgroundUpdate, NeedsAGlobalIdExceptOnACustomServer) {
    info.iResGlobalRid = 0;
    updater->StartUp();
    // Several frames pass so that a repeated error would show; exactly one is expected. The
    // refusal must not block the later StartUp.
    Frames(6, 0.5f);
    EXPECT_THAT(log.Errors(), ElementsAre("AutoNetResTool.StartDownModu  ResGlobalRid = 0"));

    info.iResGlobalRid = 4;
    GMUtility::SetResServer("Custom");
    GMUtility::SetResServerIp("127.0.0.1");
    GMUtility::SetResServerPort(std::to_string(server.Http().Port()));
    updater->StartUp();
    ASSERT_TRUE(BothArrive());
    // The very first request is for the module's file, so a custom server is used without asking
    // for an address first.
    EXPECT_EQ(server.Http().Requests().at(0).target, "/local/android/one_1/files.dat.pk123");
}

TEST_F(BackgroundUpdate, ASlowAnswerKeepsItsTurnAndCountsForNothingAfterAStop) {
    server.SetFault([](const Request&, Reply& reply) { reply.holdAfter = 1; });
    updater->StartUp();
    // Two of these lines show that the updater kept running while the answer was held back.
    ASSERT_TRUE(StepUntil([&] { return log.Count("Runing--") >= 2; }, 0.5f));
    // The stop has to come before the release, so that the answer arrives when nobody wants it any
    // more.
    updater->Stop(true);
    server.Http().Release();

    // The queue answers in order, so by this answer the late one has come too.
    bool answered = false;
    layer->GetContant(server.Url("/"), [&](auto&&...) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }, 0.5f));
    // One entry means that "two" did not get a turn while "one" was waiting, and no StartDown
    // means that the late answer began no download.
    EXPECT_EQ(log.Count("StartDownModu enter"), 1);
    EXPECT_EQ(log.Count("NetResTools:StartDown"), 0);
}

}  // namespace
}  // namespace vokri
