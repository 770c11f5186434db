/*
 * Reads the command line into an `Options`, or gives the exit status if the program should end
 * there. The parser writes into the local `options` by reference, after the check functions have
 * seen the raw texts. The SDK answers are gathered as plain texts and split once parsing has
 * succeeded.
 */
#include "apps/player/Options.h"

#include <CLI/CLI.hpp>

#include "platform/base/Number.h"
#include "platform/io/File.h"

namespace vokri::player {

using namespace engine;

namespace {

// Each check gives what is wrong, or an empty text.

/// A first start has no data folder yet, but a missing parent is more likely a slip.
std::string CheckDataFolder(const std::string& path) {
    if (File::Exists(path)) return "Not a directory: " + path;
    // For "saves/game" the folder "saves" must exist. An empty path needs its own test, because
    // joined with ".." it could lead to an existing folder.
    if (path.empty() || !Folder::Exists(Path::Absolute(Path::Join(path, ".."))))
        return "Directory does not exist: " + path;
    return {};
}

// "=x" and "x" are refused, while "x=" passes and means an empty answer.
std::string CheckAnswer(const std::string& answer) {
    const size_t equals = answer.find('=');
    return equals == 0 || equals == std::string::npos ? "expected NAME=TEXT" : "";
}

// Text that is not a number becomes -1, so "abc" fails just as "-5" does, and 0 passes.
std::string CheckRate(const std::string& rate) {
    return TryParse<int>(rate).value_or(-1) >= 0 ? "" : "expected a whole number of 0 or more";
}

// Here 0 stands for unreadable text, as 0 itself is refused too.
std::string CheckSeconds(const std::string& seconds) {
    return TryParse<double>(seconds).value_or(0) > 0 ? "" : "expected a number above 0";
}

}  // namespace

std::variant<Options, ExitStatus> Options::Parse(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string> answers;

    CLI::App app("Runs a Vokri app on the desktop.", "vokri-player");
    app.add_option("--package", options.packageFolder, "The app's packaged data")
        ->type_name("DIR")
        ->required()
        ->check(CLI::ExistingDirectory.description(""));
    app.add_option("--data", options.dataFolder, "Persistent data; external storage is DIR/sdcard")
        ->type_name("DIR")
        ->required()
        ->check(CheckDataFolder);
    app.add_option("--scene", options.scene, "The first scene")->type_name("NAME")->capture_default_str();
    app.add_option("--script", options.scriptFile,
                   "Works the UI, one step a line: wait PATH, click PATH, type PATH TEXT, drag PATH DX DY, frames N, "
                   "screenshot FILE, quit")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    app.add_flag("--headless", options.headless, "No window, no sound");
    app.add_option("--fps", options.framesPerSecond, "Overrides the frame rate; 0 means as fast as possible")
        ->type_name("N")
        ->check(CheckRate);
    // Each `--sdk-answer` takes a single value, so that it does not swallow the words after it.
    app.add_option("--sdk-answer", answers, "What the desktop host answers to an SDK command; repeatable")
        ->type_name("NAME=TEXT")
        ->allow_extra_args(false)
        ->check(CheckAnswer);
    // The event's name is only checked against the list below; what is kept is that the option was
    // given.
    app.add_option_function<std::string>(
           "--until", [&](const std::string&) { options.untilHandOver = true; },
           "Exits with status 0 once the game logic takes over, and with 4 if the app quits before that")
        ->type_name("EVENT")
        ->check(CLI::IsMember({"handover"}));
    app.add_option("--timeout", options.timeoutSeconds, "Gives up with exit status 3")
        ->type_name("SECONDS")
        ->check(CheckSeconds);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as an exception, and `exit` prints it and gives 0.
        return app.exit(error) == 0 ? ExitStatus::Success : ExitStatus::BadArguments;
    }
    for (const std::string& answer : answers) {
        const size_t equals = answer.find('=');
        // Cut at the first '=', so an answer may contain more of them. If a name is repeated, the
        // last answer wins.
        options.sdkAnswers[answer.substr(0, equals)] = answer.substr(equals + 1);
    }
    return options;
}

}  // namespace vokri::player
