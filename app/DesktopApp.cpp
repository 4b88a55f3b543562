#include "app/DesktopApp.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <SDL.h>

#include <filesystem>

namespace app {

DesktopApp::DesktopApp(AppOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    for (engine::FrameHookId id : hooks_) {
        engine::Engine::RemoveFrameHook(id);
    }
    renderer_.reset();
    if (sdlVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    engine::Log::CloseFile();
}

bool DesktopApp::ApplySettings() {
    engine::Settings& settings = engine::Settings::Current();
    if (options_.settingsFile && !settings.LoadFile(*options_.settingsFile)) {
        error_ = "cannot read the settings file '" + *options_.settingsFile + "'";
        return false;
    }
    if (options_.backendUrl) {
        std::string url = *options_.backendUrl;
        while (!url.empty() && url.back() == '/') {
            url.pop_back();
        }
        settings.Set("/backend/baseUrl", url);
        settings.Set("/contentServer/baseUrl", url + "/contents");
    }
    if (options_.dataDir) {
        engine::AppPaths::SetDataDir(*options_.dataDir);
    }
    engine::Log::SetEnabled(settings.GetBool("/log/enabled", true));
    const std::string logFile = (std::filesystem::path(engine::AppPaths::DataDir()) / "logs" / "game.log").string();
    if (!engine::Log::SetFile(logFile)) {
        engine::Log::Warning("Cannot write the log file " + logFile);
    }
    return true;
}

bool DesktopApp::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + "); use --headless";
        return false;
    }
    sdlVideo_ = true;
    const std::string title = engine::Settings::Current().GetString("/productName", "Game");
    auto window = engine::WindowRenderer::Create(title, kWindowWidth, kWindowHeight);
    if (!window) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + "); use --headless";
        return false;
    }
    renderer_ = std::move(window);
    hooks_.push_back(engine::Engine::AddFrameHook(engine::FramePhase::Input,
                                                  [this](const engine::FrameTime&) { PumpEvents(); }));
    hooks_.push_back(engine::Engine::AddFrameHook(engine::FramePhase::Render,
                                                  [this](const engine::FrameTime&) { RenderFrame(); }));
    return true;
}

bool DesktopApp::Init() {
    if (!ApplySettings()) {
        return false;
    }
    engine::Log::Info("Starting " + engine::Settings::Current().GetString("/productName", "Game") + " " +
                      engine::AppPaths::Version() + (options_.headless ? " (headless)" : ""));
    return options_.headless || OpenWindow();
}

void DesktopApp::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void DesktopApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            engine::Engine::RequestQuit(0);
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine::Engine::SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine::Engine::SetPaused(false);
                break;
            default:
                break;
            }
        }
        for (auto& listener : listeners_) {
            listener(event);
        }
    }
}

void DesktopApp::RenderFrame() {
    if (!renderer_) {
        return;
    }
    renderer_->Clear(engine::RenderColor::FromBytes(0xf4, 0xee, 0xf0));
    renderer_->Present();
}

int DesktopApp::Run() {
    engine::RunOptions run;
    run.maxFrames = options_.frames;
    run.maxSeconds = options_.seconds;
    run.fixedDelta = options_.dt;
    const int code = engine::Engine::Run(run);
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::FrameCount()) + " frames");
    return code;
}

} // namespace app
