#pragma once

#include "apps/devserver/DevServer.h"
#include "tests/support/DeviceTest.h"

namespace vokri::test {

/// Runs a copy of the sample app in this process, against a copy of its servers, and works it through its screens.
/// Every test fails if the log has held the player's identity, an authorisation code or a key.
class AppTest : public DeviceTest {
protected:
    static inline const std::string kName = "张三";
    static inline const std::string kNumber = "11010519491231002X";
    static inline const std::string kAuthCode = "auth-code-7731";

    AppTest();
    ~AppTest() override;

    /// Lines that override those of "agent.txt".
    void SetAgent(const std::string& lines);
    /// Makes this a device on which consent has been given...
    void GiveConsent();
    /// ...and the player has been certified too.
    void MakePlayerKnown();
    /// Has the server change its reply to every request whose path contains `part`.
    void Spoil(std::string part, std::function<void(devserver::HttpServer::Reply&)> change);

    void Launch();
    void SendFromHost(std::string message);

    // These two throw, and so end the test, when what they wait for does not come.
    /// Runs the steps of a player script.
    void Play(const std::string& steps);
    void Await(const std::function<bool()>& condition, const std::string& what = "a condition");

    /// Also waits for the logo, which may lie over the text.
    void AwaitText(const std::string& text);
    /// The sample's logic runs, and both servers have answered it.
    void AwaitGame() { Play("wait Home/Menu"); }
    void Agree() { Play("click btn_agree"); }
    void FillInForm(const std::string& name = kName);
    void ConfirmForm();
    /// Waits for the message, and presses its button.
    void Acknowledge(const std::string& text);

    bool Shows(const std::string& text) const;
    /// The targets of the server's requests that contain `part`.
    std::vector<std::string> Requests(const std::string& part);
    std::vector<Bytes> LobbyMessages(int type) const;
    void ExpectNoSecrets(const std::string& text) const;

    TempFolder serverRoot;
    devserver::DevServer server{serverRoot.Path()};

private:
    std::string m_wholeLog;  ///< Unlike `log`, never cleared.
    ListenerToken m_logToken;
};

}  // namespace vokri::test
