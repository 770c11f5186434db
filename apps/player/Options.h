#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace vokri::player {

/// Scripts depend on these numbers.
enum class ExitStatus { Success = 0, Failure = 1, BadArguments = 2, TimedOut = 3, QuitEarly = 4 };

/// The player's command line.
struct Options {
    /// Gives a status instead when there is nothing to run, having printed the help or what is wrong.
    static std::variant<Options, ExitStatus> Parse(int argc, const char* const* argv);

    std::string packageFolder;
    std::string dataFolder;
    std::string scene = "StartUpScene";
    std::string scriptFile;  ///< Empty for none.
    bool headless = false;
    bool untilHandOver = false;
    std::optional<int> framesPerSecond;
    std::optional<double> timeoutSeconds;
    std::map<std::string, std::string, std::less<>> sdkAnswers;
};

}  // namespace vokri::player
