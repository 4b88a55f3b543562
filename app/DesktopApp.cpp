/*
 * Hosts the engine on SDL: Init prepares settings, renderer and frame hooks, Run drives the loop,
 * and the destructor takes everything down in a fixed order. In a window, the input hook pumps SDL
 * events into the engine's event system and the render hook draws if the picture may have changed.
 * PictureVersion, forceDraw_ and the overlays' own reports decide that, and the same state tells
 * the wait between frames whether it may sleep longer. Headless runs install neither hook, so
 * their pictures come from SaveScreenshot.
 */
#include "app/DesktopApp.h"

#include "app/DemoScene.h"
#include "app/PortraitArea.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace app {
namespace {

const engine::Color kBackground = engine::Color::FromBytes(0xf4, 0xee, 0xf0);
// The longest an idle window sleeps without an event: what polls rather than
// wakes the loop (replies, timers of the reactive layer) is seen this late.
constexpr int kIdleWaitMilliseconds = 100;

// Reads SDL's last error, so it must be called right after the failing call, before another SDL
// call can replace the text.
std::string WindowError() {
    return std::string("cannot open a window (") + SDL_GetError() + "); use --headless";
}

} // namespace

DesktopApp::DesktopApp(AppOptions options) : options_(std::move(options)) {}

// Order matters: the script stops first, and the hooks, which capture this, are removed before the
// engine and renderer go. The window must be gone before SDL's video subsystem is shut down.
DesktopApp::~DesktopApp() {
    if (script_) {
        script_->Stop();
    }
    for (engine::FrameHookId id : hooks_) {
        engine::Engine::RemoveFrameHook(id);
    }
    engine::Engine::Reset(); // objects (and the textures they hold) before the renderer
    renderer_.reset();
    // Tracks the subsystem rather than the window, so it is also released when the window could
    // not be made.
    if (sdlVideo_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    engine::Log::CloseFile();
}

// Later steps override earlier ones: the backend address from the command line replaces what the
// settings file gave, and the log options are read after both. A settings file that can't be read
// stops the start, while a log file that can't be opened just gives a warning.
bool DesktopApp::ApplySettings() {
    engine::Settings& settings = engine::Settings::Current();
    if (options_.settingsFile && !settings.LoadFile(*options_.settingsFile)) {
        error_ = "cannot read the settings file '" + *options_.settingsFile + "'";
        return false;
    }
    if (options_.backendUrl) {
        std::string url = *options_.backendUrl;
        // Trailing slashes go first so that joined paths don't get a double one: "host/" becomes
        // "host", and the content address "host/contents".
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
    // Must come after SetDataDir, or the log would land in the default folder.
    const std::string logFile =
        (std::filesystem::path(engine::AppPaths::DataDir()) / "logs" / "game.log").string();
    if (!engine::Log::SetFile(logFile)) {
        engine::Log::Warning("Cannot write the log file " + logFile);
    }
    return true;
}

bool DesktopApp::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = WindowError();
        return false;
    }
    // Set before the window is created, so the destructor undoes the subsystem start even if
    // Create fails.
    sdlVideo_ = true;
    const std::string title = engine::Settings::Current().GetString("/productName", "Game");
    auto window = engine::WindowRenderer::Create(title, kWindowWidth, kWindowHeight);
    if (!window) {
        error_ = WindowError();
        return false;
    }
    renderer_ = std::move(window);
    // From here on HandleEvent may treat the renderer as a WindowRenderer; the headless path
    // leaves this false.
    window_ = true;
    SDL_StartTextInput();
    return true;
}

bool DesktopApp::OpenHeadlessRenderer() {
    renderer_ = engine::HeadlessRenderer::Create(kWindowWidth, kWindowHeight);
    if (!renderer_) {
        error_ = std::string("cannot make the headless renderer (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

// Stops at the first failure with error_ set, and the destructor cleans up whatever was done by
// then. Settings come first because the log line, the window title and the data folder depend on
// them.
bool DesktopApp::Init() {
    if (!ApplySettings()) {
        return false;
    }
    engine::Log::Info("Starting " + engine::Settings::Current().GetString("/productName", "Game") + " " +
                      engine::AppPaths::Version() + (options_.headless ? " (headless)" : ""));
    engine::UIComponents::RegisterAll();
    engine::EventSystem::Install(); // its frame reset runs before the event pump below
    engine::UISystem::Install();

    if (options_.script) {
        script_ = std::make_unique<ScriptRunner>();
        // Loaded before a renderer is opened, so a bad script ends the start without a window
        // flashing up.
        if (!script_->Load(*options_.script, error_)) {
            return false;
        }
        // A script's back key is the window's: a full-screen ad takes it first.
        script_->SetBackKey([this] { PressBack(); });
    }
    if (options_.headless) {
        // A plain headless run draws nothing and does without a renderer; a screenshot or a
        // script, which may ask for one, needs it.
        if ((options_.screenshot || options_.script) && !OpenHeadlessRenderer()) {
            return false;
        }
    } else if (!OpenWindow()) {
        return false;
    }
    UpdateScreenSize();
    if (window_) {
        // The hooks capture this, so their ids are kept for the destructor to remove.
        hooks_.push_back(engine::Engine::AddFrameHook(engine::FramePhase::Input,
                                                      [this](const engine::FrameTime&) { PumpEvents(); }));
        hooks_.push_back(engine::Engine::AddFrameHook(engine::FramePhase::Render,
                                                      [this](const engine::FrameTime&) { RenderFrame(); }));
    }
    if (options_.demo) {
        DemoScene::Register();
        if (!engine::SceneManager::LoadScene(DemoScene::kName)) {
            error_ = "the demo scene could not be loaded";
            return false;
        }
    }
    return true;
}

// Runs at the start and after each size change. The engine is told the size of the game's area
// rather than the whole window, which is why toScreen subtracts the area's origin from pointer
// positions.
void DesktopApp::UpdateScreenSize() {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_->Native(), &w, &h);
        area_ = PortraitArea::Fit(w, h);
        const bool whole = area_ == engine::PixelRect{0, 0, w, h};
        // An empty rectangle stands for the whole output, so no viewport is set when there are no
        // bars.
        renderer_->SetViewport(whole ? engine::PixelRect{} : area_);
        forceDraw_ = true;
    }
    if (renderer_) {
        engine::UISystem::SetScreenSize(renderer_->Width(), renderer_->Height());
    } else {
        engine::UISystem::SetScreenSize(kWindowWidth, kWindowHeight);
    }
}

void DesktopApp::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
    // With a window 540 points wide, an output of 1080 pixels and an area starting at x = 60, a
    // click at 100 becomes 100 * 2 - 60 = 140. Points on the bars give values outside the game's
    // screen. A window size of 0 falls back to a scale of 1 to avoid dividing by zero.
    auto toScreen = [this](int x, int y) {
        // Window points to output pixels (they differ on high-density
        // screens), then to the game's screen inside the bars.
        int w = 0, h = 0, ow = 0, oh = 0;
        auto* window = static_cast<engine::WindowRenderer*>(renderer_.get())->Window();
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetRendererOutputSize(renderer_->Native(), &ow, &oh);
        const float sx = w > 0 ? static_cast<float>(ow) / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? static_cast<float>(oh) / static_cast<float>(h) : 1.0f;
        return engine::ScreenPoint{static_cast<float>(x) * sx - static_cast<float>(area_.x),
                                   static_cast<float>(y) * sy - static_cast<float>(area_.y)};
    };
    switch (event.type) {
    case SDL_QUIT:
        engine::Engine::RequestQuit(0);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Losing the focus pauses the game just as minimizing does, even if the window stays
            // visible.
            engine::Engine::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine::Engine::SetPaused(false);
            // The |= is written out so that gaining the focus keeps a redraw that is already
            // pending but doesn't ask for one itself.
            forceDraw_ = forceDraw_ || event.window.event == SDL_WINDOWEVENT_RESTORED;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            forceDraw_ = true; // what was shown may be gone
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            const engine::ScreenPoint point = toScreen(event.button.x, event.button.y);
            // The interceptor is offered the press alone; moves and releases go to the UI even
            // when it took the press.
            if (!pressInterceptor_ || !pressInterceptor_(point.x, point.y)) {
                engine::EventSystem::PointerDown(point);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        engine::EventSystem::PointerMove(toScreen(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            engine::EventSystem::PointerUp(toScreen(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            PressBack();
        } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
            engine::EventSystem::KeyInput().Raise("backspace");
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            engine::EventSystem::KeyInput().Raise("return");
        }
        break;
    case SDL_TEXTINPUT:
        engine::EventSystem::TextInput().Raise(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // Unfinished text of an input method, kept apart from the committed text that
        // SDL_TEXTINPUT delivers.
        engine::EventSystem::CompositionInput().Raise(event.edit.text);
        break;
    default:
        break;
    }
}

// Empties the queue each frame. Listeners see every event after the app has handled it, including
// presses an interceptor took.
void DesktopApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
        for (auto& listener : listeners_) {
            listener(event);
        }
    }
}

void DesktopApp::AddOverlay(std::function<void(engine::Renderer&)> overlay, std::function<bool()> changed) {
    overlays_.push_back({std::move(overlay), std::move(changed)});
}

void DesktopApp::SetPressInterceptor(std::function<bool(float x, float y)> interceptor) {
    pressInterceptor_ = std::move(interceptor);
}

// Shared by the Escape key and scripts, so both give the interceptor the first chance. Without
// one, or when it returns false, the UI gets the key.
void DesktopApp::PressBack() {
    if (!backInterceptor_ || !backInterceptor_()) {
        engine::EventSystem::PressBack();
    }
}

void DesktopApp::SetBackInterceptor(std::function<bool()> interceptor) {
    backInterceptor_ = std::move(interceptor);
}

int DesktopApp::ScreenWidth() const {
    return renderer_ ? renderer_->Width() : kWindowWidth;
}

int DesktopApp::ScreenHeight() const {
    return renderer_ ? renderer_->Height() : kWindowHeight;
}

// Used for window frames and screenshots alike, so both show the overlays, in the order they were
// added and on top of the UI.
void DesktopApp::DrawFrame() {
    engine::UISystem::Draw(*renderer_, kBackground);
    for (auto& overlay : overlays_) {
        overlay.draw(*renderer_);
    }
}

void DesktopApp::RenderFrame() {
    if (!renderer_) {
        return;
    }
    bool overlaysChanged = false;
    for (auto& overlay : overlays_) {
        // Every overlay is asked: each keeps what it last reported.
        overlaysChanged = (!overlay.changed || overlay.changed()) || overlaysChanged;
    }
    const bool tweening = engine::TweenManager::Default().ActiveCount() > 0;
    // A running tween forces a draw by itself, whether or not the picture version has moved.
    lastFrameDrew_ =
        forceDraw_ || tweening || overlaysChanged || engine::UISystem::PictureVersion() != drawnVersion_;
    if (!lastFrameDrew_) {
        return; // the window still shows this very picture
    }
    DrawFrame();
    renderer_->Present();
    // Read after drawing, so a version change made while drawing counts as already shown and
    // doesn't cause another frame.
    drawnVersion_ = engine::UISystem::PictureVersion();
    forceDraw_ = false;
    ++framesDrawn_;
}

// lastFrameDrew_ keeps the loop at its normal pace for at least one more frame after a draw. A
// script rules out idling for the whole run, even once it has finished.
bool DesktopApp::Idle() const {
    // Nothing drawn last frame, nothing changed since, and nothing that
    // needs the next frame soon: no tween, no task, no script.
    return window_ && !lastFrameDrew_ && !forceDraw_ && !script_ &&
           engine::UISystem::PictureVersion() == drawnVersion_ &&
           engine::TweenManager::Default().ActiveCount() == 0 &&
           engine::CoroutineScheduler::Get().Count() == 0;
}

void DesktopApp::WaitBetweenFrames(double seconds) {
    if (Idle()) {
        // With a null event SDL leaves the event in its queue, so PumpEvents still gets it on the
        // next frame.
        SDL_WaitEventTimeout(nullptr, kIdleWaitMilliseconds); // an event ends it at once
        return;
    }
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

// Works without a frame running, as Run calls it after the loop has ended; the layout is therefore
// updated here first. It leaves drawnVersion_ and forceDraw_ alone, so a screenshot doesn't count
// as a frame shown in the window.
bool DesktopApp::SaveScreenshot(const std::string& file, std::string& error) {
    if (!renderer_) {
        error = "no renderer to draw the screenshot";
        return false;
    }
    engine::UISystem::UpdateLayout();
    DrawFrame();
    const std::filesystem::path path(file);
    std::error_code ec;
    if (path.has_parent_path()) {
        // The error code isn't tested: if the folder can't be made, SavePng fails and reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (!renderer_->SavePng(file)) {
        error = "cannot write the screenshot '" + file + "'";
        return false;
    }
    engine::Log::Info("Screenshot written to " + file);
    return true;
}

// Needs a successful Init. The exit code is the engine's own unless that is 0 and the script or
// the final screenshot failed, which makes it 1; an engine code of 3 stays 3 even if the script
// failed too.
int DesktopApp::Run() {
    engine::RunOptions run;
    run.maxFrames = options_.frames;
    run.maxSeconds = options_.seconds;
    run.fixedDelta = options_.dt;
    if (window_) {
        // Replaces the engine's own wait, so that an idle window can sleep until an event arrives.
        run.sleep = [this](double seconds) { WaitBetweenFrames(seconds); };
    }
    if (script_) {
        // Tells the script whether the run already has an end of its own through a frame or time
        // limit.
        const bool limited = options_.frames || options_.seconds;
        script_->Start(
            [this](const std::string& file, std::string& error) { return SaveScreenshot(file, error); },
            limited);
    }
    int code = engine::Engine::Run(run);
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::FrameCount()) + " frames");
    if (script_ && script_->Failed()) {
        std::fprintf(stderr, "chat_romance: %s\n", script_->Failure().c_str());
        // An earlier nonzero code is kept, as it tells more about the cause than a plain 1.
        code = code == 0 ? 1 : code;
    } else if (script_ && !script_->Finished()) {
        std::fprintf(stderr, "chat_romance: the run ended before the script did\n");
        code = code == 0 ? 1 : code;
    }
    // Taken after the loop but before the destructor resets the engine, while the last frame's
    // objects still exist.
    if (options_.screenshot) {
        std::string error;
        if (!SaveScreenshot(*options_.screenshot, error)) {
            std::fprintf(stderr, "chat_romance: %s\n", error.c_str());
            code = code == 0 ? 1 : code;
        }
    }
    return code;
}

} // namespace app
