/*
 * Turns the command line into a running player, and its outcome into the exit status of the
 * process.
 */
#include <fmt/core.h>

#include "apps/player/Player.h"

namespace vokri::player {
namespace {

ExitStatus Play(int argc, const char* const* argv) {
    const std::variant<Options, ExitStatus> parsed = Options::Parse(argc, argv);
    if (const auto* status = std::get_if<ExitStatus>(&parsed)) return *status;

    // An optional, so that the `try` covers construction alone and errors from `Run` are not
    // reported as bad arguments.
    std::optional<Player> player;
    try {
        player.emplace(std::get<Options>(parsed));
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "vokri-player: {}\n", error.what());
        return ExitStatus::BadArguments;
    }
    return player->Run();
}

}  // namespace
}  // namespace vokri::player

int main(int argc, char** argv) {
    return static_cast<int>(vokri::player::Play(argc, argv));
}
