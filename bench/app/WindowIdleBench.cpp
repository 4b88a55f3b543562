// Leaves the demo screen in a window for a number of seconds (10 unless
// given) with nothing changing on it and reports the process's CPU time:
// an unchanging screen should cost next to nothing. With --tween one
// endless tween runs (every frame changes), for comparison.
//
//   bench_window_idle [--tween] [SECONDS]
#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "app/GameBootstrap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

#include <SDL.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv) {
    bool tween = false;
    double seconds = 10.0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--tween") {
            tween = true;
        } else {
            seconds = std::atof(argv[i]);
        }
    }
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_window_idle [--tween] [SECONDS]\n");
        return 2;
    }
    app::AppOptions options;
    options.demo = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "bench_window_idle").string();
    app::DesktopApp desktop(options);
    if (!desktop.Init() || !app::GameBootstrap::Install(desktop)) {
        std::fprintf(stderr, "bench_window_idle: %s\n", desktop.Error().c_str());
        return 1;
    }
    if (tween) {
        engine::Engine::Step(1.0f / 60.0f); // the scene load
        engine::GameObject* panel = engine::GameObject::FindByName("DemoScreen(Clone)/Panel");
        if (auto* image = panel ? panel->GetComponent<engine::Image>() : nullptr) {
            engine::TweenAlpha(image, 0.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    // Let the window open and the first frames settle before measuring.
    std::atomic<bool> stop{false};
    std::thread timer([&] {
        const double end = WallSeconds() + seconds + 1.0;
        while (!stop && WallSeconds() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    double cpuStart = 0;
    double wallStart = 0;
    // The clocks are read once the first second (start-up) has passed.
    std::thread marker([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        cpuStart = CpuSeconds();
        wallStart = WallSeconds();
    });
    desktop.Run();
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = WallSeconds() - wallStart;
    const long long frames = engine::Time::FrameCount();
    stop = true;
    timer.join();
    marker.join();
    std::printf("window left open %.1f s%s: %.3f s of CPU (%.2f %% of a core); %lld frames, %lld drawn\n",
                wall, tween ? " with a tween" : "", cpu, 100.0 * cpu / wall, frames,
                static_cast<long long>(desktop.FramesDrawn()));
    return 0;
}
