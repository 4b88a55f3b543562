/*
 * Takes the program from its arguments to its exit code: parse, seed, initialise, install the
 * game, run. Bad arguments end with 2, a failed start with 1, and a help request with 0 before
 * anything is set up; otherwise Run decides.
 */
#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/GameBootstrap.h"
#include "game/framework/GameRandom.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::CommandLine::Parse(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "chat_romance: %s\n%s", parsed.error.c_str(), app::CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // Seeded ahead of Init and Install, so random draws made during start-up already follow the
    // given seed.
    if (parsed.options.seed) {
        game::GameRandom::Seed(static_cast<unsigned>(*parsed.options.seed));
    }
    app::DesktopApp desktop(parsed.options);
    if (!desktop.Init()) {
        std::fprintf(stderr, "chat_romance: %s\n", desktop.Error().c_str());
        return 1;
    }
    if (!app::GameBootstrap::Install(desktop)) {
        std::fprintf(stderr, "chat_romance: the game could not start\n");
        return 1;
    }
    return desktop.Run();
}
