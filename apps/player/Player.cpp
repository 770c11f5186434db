/*
 * Sets the app up on the desktop and runs it frame by frame until there is an exit status. The
 * constructor describes the application, loads its settings, installs the host, the types and the
 * built-in resources, and then asks for the first scene. `Run` alternates between `RunFrame` and
 * `Outcome`, and sleeps for what is left of each frame. The signal handler and the scene's
 * callback only set flags, which `Outcome` reads after the frame.
 */
#include "apps/player/Player.h"

#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "apps/common/AllTypes.h"
#include "platform/base/Clock.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/content/BuiltIn.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/Machine.h"
#include "platform/desktop/Screenshot.h"
#include "platform/device/Preferences.h"
#include "platform/io/File.h"
#include "platform/scene/World.h"
#include "startup/entry/LuaBehaviour.h"

namespace vokri::player {

using namespace engine;

namespace {

constexpr int kDefaultFrameRate = 60;
// In seconds, the limit given to `Time::SetMaxDelta`, so that a long stall does not reach the app
// as one huge step.
constexpr float kLongestFrame = 1.0f / 3;

std::atomic<bool> g_interrupted = false;

/// Lets the app quit in good order. Should it hang, a second signal ends it as usual.
void OnInterrupt(int signal) {
    g_interrupted = true;
    std::signal(signal, SIG_DFL);
}

std::string FullFolder(const std::string& path) {
    std::string full = Path::Absolute(path);
    // "/data/" becomes "/data", but the root "/" stays as it is.
    if (full.size() > 1 && full.ends_with('/')) full.pop_back();
    return full;
}

void DescribeApplication(const Options& options) {
    Application& app = Application::Get();
    app.packageFolder = FullFolder(options.packageFolder);
    app.dataFolder = FullFolder(options.dataFolder);
    app.cacheFolder = Path::Join(app.dataFolder, "cache");
    app.system = DescribeMachine();
    Folder::Create(app.cacheFolder);
}

}  // namespace

Player::Player(Options options) : m_options(std::move(options)) {
    // Must come first, as the steps below take the package folder from `Application`.
    DescribeApplication(m_options);
    Settings::Load(Application::Get().packageFolder);
    Host::Install(std::make_shared<DesktopHost>(m_options.sdkAnswers));
    RegisterAllTypes();
    BuiltIn::Open(Application::Get().packageFolder);
    Time::SetMaxDelta(kLongestFrame);

    // Looked up before the window opens, so a wrong name fails without one appearing. The builder
    // found is then handed on to `LoadScene`.
    SceneBuilder firstScene = World::Get().findScene(m_options.scene);
    if (!firstScene)
        throw ContentError(fmt::format("the package {} has no scene \"{}\"; {}", m_options.packageFolder,
                                       m_options.scene, World::Get().KnownScenes(m_options.scene)));
    if (!m_options.scriptFile.empty()) StartScript();
    if (!m_options.headless) OpenDevices();
    // The callback keeps `this`, so the player must not move afterwards. `Play` therefore
    // constructs it in place.
    World::Get().LoadScene(m_options.scene, SceneMode::Single, std::move(firstScene),
                           [this](bool loaded) { m_firstSceneFailed = !loaded; });
}

void Player::StartScript() {
    const std::string& file = m_options.scriptFile;
    m_script.emplace(DecodeText(File::Read(file)), file, Script::Options{.saveScreenshot = &SaveScreenshot});
    m_script->Start();
}

void Player::OpenDevices() {
    // Without a window the constructor fails, whereas missing sound only gives a warning.
    m_window.emplace("Vokri");
    try {
        m_sound.emplace();
    } catch (const std::runtime_error& error) {
        Log::Warning(fmt::format("Playing without sound: {}", error.what()));
    }
}

ExitStatus Player::Run() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    const double start = Clock::MonotonicSeconds();
    double frameStart = start;
    std::optional<ExitStatus> status;
    while (!status) {
        const double now = Clock::MonotonicSeconds();
        // `exchange` gives the start of the frame before and stores the new one, so the first
        // frame gets a time close to 0.
        RunFrame(now - std::exchange(frameStart, now));
        status = Outcome(Clock::MonotonicSeconds() - start);
        // Waits until one frame's length after this frame's start. At 60 frames a second, a frame
        // that took 5 ms sleeps for about 11.7 ms; one that took too long gives a negative time,
        // which does not wait.
        if (!status)
            std::this_thread::sleep_for(
                std::chrono::duration<double>(frameStart + SecondsPerFrame() - Clock::MonotonicSeconds()));
    }
    World::Get().Shutdown();
    // After the shutdown, so that preferences set while the world closes are saved too.
    Preferences::Save();
    return *status;
}

void Player::RunFrame(float seconds) {
    // Events come before the step, so that it can react to input of the same frame.
    if (m_window) m_window->PumpEvents();
    World::Get().Step(seconds);
    if (m_window) m_window->Present();
    if (m_sound) m_sound->Update();
}

// The order decides when several things happen in one frame: a failed script outranks a quit, and
// a hand-over outranks a quit in the same frame. The timeout comes last, so an app that finishes
// in its final frame has still finished.
std::optional<ExitStatus> Player::Outcome(double secondsRunning) const {
    if (m_firstSceneFailed) return ExitStatus::BadArguments;
    if (m_script && m_script->Failure()) {
        Log::Error("vokri-player: " + *m_script->Failure());
        return ExitStatus::Failure;
    }
    if (m_options.untilHandOver && ScriptTool::LuaBehaviour::g_bStartLua) return ExitStatus::Success;
    if (World::Get().IsQuitRequested()) return m_options.untilHandOver ? ExitStatus::QuitEarly : ExitStatus::Success;
    if (g_interrupted) return ExitStatus::Failure;
    if (m_options.timeoutSeconds && secondsRunning >= *m_options.timeoutSeconds) {
        const std::optional<std::string> pending = m_script ? m_script->Pending() : std::nullopt;
        Log::Error(fmt::format("vokri-player: giving up after {} seconds{}", *m_options.timeoutSeconds,
                               pending ? "; the script is still at " + *pending : ""));
        return ExitStatus::TimedOut;
    }
    return std::nullopt;
}

// `--fps` outranks the app's own rate, which counts only above 0 and is otherwise replaced by the
// default. A rate of 30 gives about 0.033; `--fps 0` gives 0, so `Run` does not wait.
double Player::SecondsPerFrame() const {
    const int asked = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
    const int rate = m_options.framesPerSecond.value_or(asked);
    return rate > 0 ? 1.0 / rate : 0;
}

}  // namespace vokri::player
