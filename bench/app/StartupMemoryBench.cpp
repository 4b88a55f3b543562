// bench_startup_memory [--runs N] [--play-minutes M [--keep]]: the desktop
// program measured from outside.
//
// 1. Start-up: the program started N times (default 9) headless on a fresh
//    data folder, drawing one frame (written as a PNG) and stopping; the
//    wall time from the start of the process to its end, median, min, max.
//    This includes writing the picture and the exit, so it bounds the time
//    to the first drawn frame from above.
// 2. Memory: the peak resident memory of long scripted headless plays (the
//    chat to the date end and to a bad end with its restart, one game second
//    a frame, each over an hour of game time), read from the finished child.
//
// With --play-minutes M only the long play runs: one process plays for M
// minutes of wall time (10 documented), the game clock at wall speed,
// against a local server, from a player just past the tutorial: through the
// title, the ad removal bought in the shop (so no ad drawn at random covers
// the scripted taps), character 1's chat answered whenever his reply has
// come, and in
// between, again and again, the home screen's pages, the shop's tabs, My
// Page, the friends screen and the chat list. It reports the peak resident
// memory (bound 150 MB). --keep leaves the play's folder (screenshots, log).
//
// Each play's save is seeded with seed_save, and each runs against its own
// zund_server on loopback, as the scripted plays of the tests do.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long kMemoryBoundKb = 150 * 1024;

struct Outcome {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Starts the program with these arguments in folder, its output to logFile
// (or dropped).
pid_t Spawn(const std::vector<std::string>& args, const fs::path& folder, const std::string& logFile) {
    std::fflush(nullptr); // the child must not print what this process has buffered
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            std::_Exit(126);
        }
        const std::string log = logFile.empty() ? "/dev/null" : logFile;
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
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
    return child;
}

Outcome Run(const std::vector<std::string>& args, const fs::path& folder, const std::string& logFile = {}) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = Spawn(args, folder, logFile);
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

// The local backend on a free loopback port, for one play.
class LocalServer {
public:
    explicit LocalServer(const fs::path& folder) {
        const fs::path portFile = folder / "port";
        pid_ = Spawn({GAME_SERVER_PATH, "--port", "0", "--port-file", portFile.string(), "--data-dir",
                      (folder / "server").string(), "--content-dir", GAME_SERVER_CONTENT},
                     folder, (folder / "server.log").string());
        for (int i = 0; i < 100 && port_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::ifstream in(portFile);
            std::getline(in, port_);
        }
    }
    ~LocalServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool Ok() const { return !port_.empty(); }
    std::string Url() const { return "http://127.0.0.1:" + port_; }

private:
    pid_t pid_ = -1;
    std::string port_;
};

// A player just past the tutorial, no chat begun.
bool Seed(const fs::path& data) {
    return Run({GAME_SEED_PATH, data.string(), GAME_CONTENT_SOURCE, "past-tutorial"}, data.parent_path())
               .status == 0;
}

// One scripted play of the program in folder: seeded, against its own server.
Outcome Play(const fs::path& folder, const std::string& script, const std::vector<std::string>& extra) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    LocalServer server(folder);
    if (!Seed(data) || !server.Ok()) {
        return {};
    }
    std::vector<std::string> args = {GAME_APP_PATH, "--headless", "--seed",     "1",        "--data-dir",
                                     data.string(), "--backend",  server.Url(), "--script", script};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, folder, (folder / "play.log").string());
}

// ---- the long play's script ----

const std::string kKeyboard = "RootCanvas/DisplayArea/Screens/TalkDetail/BottomCanvas/Keyboard/";

// Writes the script and counts its game seconds of waiting.
class TourScript {
public:
    void Line(const std::string& line) { text_ << line << '\n'; }
    void Wait(double seconds) {
        text_ << "wait " << seconds << '\n';
        seconds_ += seconds;
    }
    void Tap(const std::string& path, double then) {
        Line("tap " + path);
        Wait(then);
    }
    // A footer button; the footer sits under the chat list while that shows.
    void Footer(const std::string& button, double then) {
        const std::string parent = onChatList_ ? "Screens/Talk" : "UICanvas";
        Tap("RootCanvas/DisplayArea/" + parent + "/Footer/Root/Bg/" + button, then);
        onChatList_ = button == "BtnTalk";
    }
    // Back from a chat to the chat list.
    void BackToChatList() {
        Line("key back");
        Wait(2);
        onChatList_ = true;
    }
    double Seconds() const { return seconds_; }
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    double seconds_ = 0;
    bool onChatList_ = false;
};

void Opening(TourScript& s) {
    s.Line("# Through the title onto the home screen.");
    s.Wait(1.9);
    s.Line("tap TitleCanvas/ZundTitleScene(Clone)/Warning/BtnWarningSkip");
    s.Line("await TitleCanvas/ZundTitleScene(Clone)/BtnMainScene active");
    s.Wait(1);
    s.Line("tap TitleCanvas/ZundTitleScene(Clone)/BtnMainScene");
    s.Line("await RootCanvas/DisplayArea/Screens/Home active");
    s.Wait(2);
    s.Line("shot memory_home.png");
    s.Line("# The shop: its first visit's notice and the sale's offer (which opens the");
    s.Line("# permanent tab), then the ad removal bought, so no transition ad (drawn at");
    s.Line("# random) covers the taps that follow.");
    const std::string ok = "DialogCanvas/DialogBase(Clone)/Dialog/ImgDialogBase/Buttons/CenterInDialog";
    s.Footer("BtnShop", 2);
    s.Tap(ok, 1);
    s.Tap(ok, 1);
    s.Line("expect RootCanvas/DisplayArea/Screens/Shop/Permanents active");
    s.Tap("RootCanvas/DisplayArea/Screens/Shop/Permanents/Content/AdDelete/BtnBuy", 2);
    s.Line("shot memory_ads_removed.png");
    s.Tap(ok, 1);
    s.Line("# Character 1's first step; his first opening shows his profile.");
    s.Footer("BtnTalk", 2);
    s.Tap("RootCanvas/DisplayArea/Screens/Talk/List/Viewport/Content/TalkContent1", 2);
    s.Tap("DialogCanvas/DialogLarge(Clone)/BtnClose", 1);
    s.Tap(kKeyboard + "BtnOpen", 1);
    s.Tap(kKeyboard + "Answers/Choices/Choice2", 4);
    s.Line("expect RootCanvas/DisplayArea/UICanvas/Header/ImgHeader/LoveGauge/TxtPercent text=7%");
    s.Line("shot memory_chat.png");
    s.BackToChatList();
}

// One round through the screens; the chat is answered when answer is set.
void Round(TourScript& s, bool answer, bool shots) {
    s.Footer("BtnHome", 2);
    s.Line("expect RootCanvas/DisplayArea/Screens/Home active");
    s.Tap("RootCanvas/DisplayArea/Screens/Home/BtnNext", 1.5);
    if (shots) {
        s.Line("shot memory_home_page2.png");
    }
    s.Tap("RootCanvas/DisplayArea/Screens/Home/BtnPrev", 1.5);
    s.Footer("BtnShop", 2);
    s.Tap("RootCanvas/DisplayArea/Screens/Shop/Tabs/BtnPermanent", 1.5);
    s.Line("expect RootCanvas/DisplayArea/Screens/Shop/Permanents active");
    if (shots) {
        s.Line("shot memory_shop.png");
    }
    s.Tap("RootCanvas/DisplayArea/Screens/Shop/Tabs/BtnConsumable", 1.5);
    s.Footer("BtnMyPage", 2);
    s.Tap("RootCanvas/DisplayArea/Screens/MyPage/Scroll/Content/BtnBgm", 1);
    if (shots) {
        s.Line("shot memory_mypage.png");
    }
    s.Footer("BtnFriend", 2.5);
    if (shots) {
        s.Line("shot memory_friends.png");
    }
    s.Footer("BtnTalk", 2);
    s.Tap("RootCanvas/DisplayArea/Screens/Talk/List/Viewport/Content/TalkContent1", 2.5);
    if (answer) {
        s.Tap(kKeyboard + "BtnOpen", 1);
        s.Tap(kKeyboard + "Answers/Choices/Choice2", 4);
    }
    if (shots) {
        s.Line("shot memory_chat_" + std::to_string(static_cast<int>(s.Seconds())) + ".png");
    }
    s.BackToChatList();
}

// Rounds until `seconds` of game time less a margin; each of his replies
// (30, 300 and 480 s after the answers of steps 0, 1 and 2) is answered in
// the first round that starts 20 s after it is due.
std::string LongPlayScript(double seconds) {
    TourScript s;
    s.Line("# The memory play: written by bench_startup_memory.");
    Opening(s);
    const double replies[] = {300, 480};
    double due = s.Seconds() + 30;
    size_t answered = 0;
    int round = 0;
    while (s.Seconds() + 60 < seconds) {
        const bool answer = answered < std::size(replies) + 1 && s.Seconds() >= due + 20;
        Round(s, answer, round == 0 || s.Seconds() + 120 >= seconds);
        if (answer) {
            due = answered < std::size(replies) ? s.Seconds() + replies[answered] : seconds * 2;
            ++answered;
        }
        ++round;
    }
    return s.Text();
}

int LongPlay(const fs::path& root, double minutes, bool keep) {
    const fs::path folder = FreshFolder(root, "long_play");
    const double seconds = minutes * 60.0;
    const fs::path script = folder / "long_play.txt";
    std::ofstream(script) << LongPlayScript(seconds);
    char limit[32];
    std::snprintf(limit, sizeof limit, "%.0f", seconds);
    const Outcome o = Play(folder, script.string(), {"--seconds", limit});
    const bool ok = o.status == 0 && o.peakKb < kMemoryBoundKb;
    std::printf("memory play, %.0f min of play: %.1f s wall, peak resident memory %.1f MB (bound 150 MB)%s\n",
                minutes, o.seconds, o.peakKb / 1024.0, o.status == 0 ? "" : " (the play failed)");
    if (keep || o.status != 0) {
        std::printf("its folder (script, log, screenshots): %s\n", folder.c_str());
    } else {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 9;
    double playMinutes = 0;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--keep") {
            keep = true;
        } else if (option == "--runs" && i + 1 < argc) {
            runs = std::clamp(std::atoi(argv[++i]), 1, 100);
        } else if (option == "--play-minutes" && i + 1 < argc) {
            playMinutes = std::clamp(std::atof(argv[++i]), 1.5, 120.0);
        }
    }
    const std::string app = GAME_APP_PATH;
    const fs::path root = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
    if (playMinutes > 0) {
        return LongPlay(root, playMinutes, keep);
    }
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
        const Outcome o = Play(folder, std::string(GAME_SCRIPT_DIR) + "/" + play + ".txt", {"--dt", "1"});
        failures += o.status == 0 ? 0 : 1;
        std::printf("scripted play %-14s %6.1f s wall, peak resident memory %.1f MB%s\n", play, o.seconds,
                    o.peakKb / 1024.0, o.status == 0 ? "" : " (the play failed)");
        peakKb = std::max(peakKb, o.peakKb);
    }
    std::printf("peak resident memory over the plays: %.1f MB (bound 150 MB)\n", peakKb / 1024.0);
    if (keep) {
        std::printf("the plays' folders: %s\n", root.c_str());
    } else {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return failures == 0 && peakKb < kMemoryBoundKb ? 0 : 1;
}
