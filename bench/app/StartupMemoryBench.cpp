// bench_startup_memory [--runs N]: the desktop program measured from outside.
//
// 1. Start-up: the program started N times (default 9) headless on a fresh
//    data folder, drawing one frame (written as a PNG) and stopping; the
//    wall time from the start of the process to its end, median, min, max.
//    This includes writing the picture and the exit, so it bounds the time
//    to the first drawn frame from above.
// 2. Memory: the peak resident memory of long scripted headless plays (the
//    chat to the date end and to a bad end with its restart, one game second
//    a frame, each over an hour of game time), read from the finished child.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Runs the program with these arguments in folder; stdout and stderr dropped.
Outcome Run(const std::vector<std::string>& args, const fs::path& folder) {
    std::fflush(nullptr); // the child must not print what this process has buffered
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            std::_Exit(126);
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    Outcome outcome;
    rusage usage{};
    ::wait4(child, &outcome.status, 0, &usage);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakKb = usage.ru_maxrss;
    return outcome;
}

fs::path FreshFolder(const fs::path& root, const std::string& name) {
    const fs::path folder = root / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--runs") {
            runs = std::clamp(std::atoi(argv[i + 1]), 1, 100);
        }
    }
    const std::string app = GAME_APP_PATH;
    const fs::path root = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
    int failures = 0;

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const fs::path folder = FreshFolder(root, "start" + std::to_string(i));
        const Outcome o = Run({app, "--headless", "--frames", "1", "--data-dir", (folder / "data").string(),
                               "--screenshot", (folder / "first.png").string()},
                              folder);
        failures += o.status == 0 && fs::exists(folder / "first.png") ? 0 : 1;
        times.push_back(o.seconds * 1000.0);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "start-up to the first drawn frame (process start to end, %d runs): median %.0f ms, min %.0f ms, "
        "max %.0f ms\n",
        runs, times[times.size() / 2], times.front(), times.back());

    long peakKb = 0;
    for (const char* play : {"chat_date_end", "chat_bad_end"}) {
        const fs::path folder = FreshFolder(root, play);
        const Outcome o = Run({app, "--headless", "--dt", "1", "--data-dir", (folder / "data").string(),
                               "--script", std::string(GAME_SCRIPT_DIR) + "/" + play + ".txt"},
                              folder);
        failures += o.status == 0 ? 0 : 1;
        std::printf("scripted play %-14s %6.1f s wall, peak resident memory %.1f MB%s\n", play, o.seconds,
                    o.peakKb / 1024.0, o.status == 0 ? "" : " (the play failed)");
        peakKb = std::max(peakKb, o.peakKb);
    }
    std::printf("peak resident memory over the plays: %.1f MB (bound 150 MB)\n", peakKb / 1024.0);
    std::error_code ec;
    fs::remove_all(root, ec);
    return failures == 0 && peakKb < 150 * 1024 ? 0 : 1;
}
