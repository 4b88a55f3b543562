// Saves killed at random moments. The driver starts this same program as a
// writer that saves two files through the real save store in a loop and
// reports each finished round on a pipe; it kills the writer with SIGKILL at
// a random moment, loads the store again and checks that every file loads,
// every value is the last reported one or the one being written, each file
// is whole (its keys belong to one round) and no temporary file is left.
//
//   save_kill_driver [--kills N] [--seed S]    # drive (default 50 kills)
//   save_kill_driver --writer DIR FD           # the writer (started by the driver)
#include "game/framework/SaveManager.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using File = game::SaveKey::SaveFileName;

// The text saved beside round n in the talk file: its length tells the round.
std::string TalkText(int n) {
    return std::string(static_cast<std::size_t>(n % 700), 'x');
}

void UseFolder(const std::string& dir) {
    engine::AppPaths::SetDataDir(dir);
    engine::Settings::Current().Set("/companyName", "KillCo");
    engine::Settings::Current().Set("/productName", "KillGame");
}

// Round n: the player file gets n, then the talk file gets n and its text,
// then the round is reported (one write of a few bytes, atomic on a pipe).
[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
    engine::Log::SetEnabled(false);
    UseFolder(dir);
    game::SaveManager& store = game::SaveManager::Instance();
    for (int n = store.GetInt(File::player, "n", 0) + 1;; ++n) {
        store.SetInt(File::player, "n", n).Save();
        store.SetInt(File::talk, "n", n).SetString(File::talk, "t", TalkText(n)).Save();
        const std::string line = std::to_string(n) + "\n";
        if (::write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::_Exit(2);
        }
    }
}

struct Round {
    pid_t child = -1;
    int reportFd = -1;
};

Round StartWriter(const std::string& self, const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execl(self.c_str(), self.c_str(), "--writer", dir.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    return {child, fds[0]};
}

// Reads reported rounds until the first one arrives (wait) or up to EOF.
int ReadReports(int fd, int last, bool untilFirst) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return last;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            last = std::stoi(pending.substr(0, end));
        }
        if (untilFirst) {
            return last;
        }
    }
}

int failures = 0;

void Fail(int round, const std::string& what) {
    ++failures;
    std::printf("kill %d: %s\n", round, what.c_str());
}

// After a kill: reported round r; the files hold (r, r), (r+1, r) or (r+1, r+1).
int Check(int round, int reported) {
    engine::Log::ClearCapture();
    game::SaveManager::DestroyInstance();
    game::SaveManager& store = game::SaveManager::Instance();
    const int player = store.GetInt(File::player, "n", -1);
    const int talk = store.GetInt(File::talk, "n", -1);
    const std::string text = store.GetString(File::talk, "t", "?");
    const auto state = "player " + std::to_string(player) + ", talk " + std::to_string(talk) + ", reported " +
                       std::to_string(reported);
    if (player != reported && player != reported + 1) {
        Fail(round, "player file neither old nor new: " + state);
    }
    if (talk != player && talk != player - 1) {
        Fail(round, "talk file neither old nor new: " + state);
    }
    if (talk >= 0 && text != TalkText(talk)) {
        Fail(round, "talk file mixes two rounds: " + state);
    }
    if (engine::Log::Captured().find("cannot be read") != std::string::npos) {
        Fail(round, "a file could not be read: " + engine::Log::Captured());
    }
    for (const auto& entry : fs::directory_iterator(store.Folder())) {
        const std::string name = entry.path().filename().string();
        if (store.IsTempFileName(name)) {
            Fail(round, "temporary file left: " + name);
        }
        if (name.find(".unreadable.") != std::string::npos) {
            Fail(round, "a file was set aside as unreadable: " + name);
        }
    }
    game::SaveManager::DestroyInstance();
    return player;
}

int Drive(const std::string& self, int kills, unsigned seed) {
    std::string pattern = (fs::temp_directory_path() / "savekill-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    UseFolder(dir);
    // The store's log is read from the capture, not shown: it names every
    // leftover it removes, and those are expected here.
    std::freopen("/dev/null", "w", stderr);
    engine::Log::SetCapture(true);
    std::mt19937 random(seed);
    std::uniform_int_distribution<useconds_t> delay(0, 3000);
    const auto start = std::chrono::steady_clock::now();
    int reported = 0;
    int midRound = 0;
    for (int round = 1; round <= kills; ++round) {
        const Round writer = StartWriter(self, dir);
        reported = ReadReports(writer.reportFd, reported, true); // it runs: now kill at a random moment
        ::usleep(delay(random));
        ::kill(writer.child, SIGKILL);
        int status = 0;
        ::waitpid(writer.child, &status, 0);
        reported = ReadReports(writer.reportFd, reported, false);
        ::close(writer.reportFd);
        if (!WIFSIGNALED(status)) {
            Fail(round, "the writer ended by itself (status " + std::to_string(status) + ")");
        }
        const int player = Check(round, reported);
        midRound += player != reported ? 1 : 0;
        reported = player; // the next writer goes on from what it finds
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d kills in %.1f s, %d rounds saved, %d kills inside a round, %d failures\n", kills, seconds,
                reported, midRound, failures);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--writer") {
        RunWriter(argv[2], std::atoi(argv[3]));
    }
    int kills = 50;
    unsigned seed = 20180517;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") {
            kills = std::atoi(argv[i + 1]);
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    return Drive(self, kills, seed);
}
