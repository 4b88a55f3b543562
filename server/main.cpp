// zund_server: the game's backend on loopback, or its admin command.

#include "engine/util/Log.h"
#include "server/AdminCommand.h"
#include "server/Database.h"
#include "server/Schema.h"
#include "server/ServerOptions.h"
#include "server/ZundServer.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>

namespace {

int RunAdmin(server::ServerOptions& options) {
    server::Database db;
    if (!db.Open(options.config.dbPath) || !server::Schema::Apply(db)) {
        std::cerr << "cannot open the database " << options.config.dbPath << ": " << db.Error() << "\n";
        return 1;
    }
    server::GameStore game(db);
    // Before the first server start the record comes from the seed.
    if (!game.AddSeed(options.config.seed)) {
        std::cerr << "cannot load the seed\n";
        return 1;
    }
    server::UserStore users(db);
    server::GiftStore gifts(db);
    server::ServerClock clock;
    return server::AdminCommand(game, users, gifts, clock).Run(options.adminArgs, std::cout);
}

bool WritePortFile(const std::string& path, int port) {
    // Written whole and renamed, so a reader never sees half a number.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        if (!out) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

int RunServer(server::ServerOptions& options) {
    // Block the stop signals in every thread; main waits for them below. A
    // shell starts background jobs with SIGINT ignored, and an ignored
    // signal never reaches sigwait, so restore the default first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    server::ZundServer zund(options.config);
    if (!zund.Open() || !zund.Start()) {
        std::cerr << "zund_server: " << zund.Error() << "\n";
        return 1;
    }
    std::cout << "listening on " << options.config.bind << ":" << zund.Port() << std::endl;
    if (!options.portFile.empty() && !WritePortFile(options.portFile, zund.Port())) {
        std::cerr << "zund_server: cannot write the port file " << options.portFile << "\n";
        zund.Stop();
        return 1;
    }
    int received = 0;
    sigwait(&signals, &received);
    engine::Log::Info("stopping on signal " + std::to_string(received));
    zund.Stop();
    zund.Wait();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    server::ServerOptions options = server::ServerOptions::Parse(args);
    if (options.help) {
        std::cout << server::ServerOptions::Usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "zund_server: " << options.error << "\n" << server::ServerOptions::Usage();
        return 2;
    }
    if (!options.Resolve()) {
        std::cerr << "zund_server: " << options.error << "\n";
        return 1;
    }
    try {
        return options.admin ? RunAdmin(options) : RunServer(options);
    } catch (const std::exception& e) {
        std::cerr << "zund_server: " << e.what() << "\n";
        return 1;
    }
}
