/*
 * Reads the options, loads the settings, starts the server and then only waits, while the server's
 * own threads do the work. SIGINT or SIGTERM ends the wait, and leaving the block destroys the
 * server and joins its threads. The exit status is 2 for a wrong command line and 1 for a failure
 * after that.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "apps/devserver/DevServer.h"
#include "platform/base/Settings.h"
#include "platform/io/File.h"

int main(int argc, char** argv) {
    using namespace vokri;

    std::string package, root, netFile;
    uint16_t port = 0, gamePort = 0;
    devserver::LobbyAnswers answers;

    CLI::App app(
        "Stands in for the lobby, resource, HTTP DNS and game servers, on 127.0.0.1, until it is interrupted.");
    app.add_option("--package", package, "The app's package folder, for its settings.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--root", root, "What vokri-pack has published")->required()->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "The HTTP port; by default any free one");
    app.add_option("--game-port", gamePort, "The game server's port; by default any free one");
    app.add_option("--write-net", netFile, "Where to write a net.txt for this server, once it listens");
    app.add_option("--rid", answers.globalRid, "The global resource id that the lobby announces");
    app.add_option("--mini-game", answers.miniGameId, "The mini game that the lobby chooses");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The library also throws for `--help`, whose exit code is 0.
        return app.exit(error) == 0 ? 0 : 2;
    }

    // Blocked before any thread exists, so that only the wait below sees them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // New threads inherit this mask.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    try {
        // Comes before the server, whose lobby and DNS answers need values from the settings.
        engine::Settings::Load(package);
        devserver::DevServer server(root, port, gamePort);
        server.SetAnswers(answers);
        // Written only now because ports left at 0 are known once the server listens. A program
        // that waits for the file can therefore connect at once.
        if (!netFile.empty()) engine::File::WriteAtomically(netFile, server.NetConfig());
        fmt::print(stderr, "Serving {} and the game on port {}\n", server.Url(), server.GamePort());
        int signal = 0;
        // Gives 0 once a signal has arrived, which becomes the exit status.
        return sigwait(&endings, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "vokri-devserver: {}\n", error.what());
        return 1;
    }
}
