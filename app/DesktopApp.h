#pragma once

#include "app/AppOptions.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Renderer;
}

namespace app {

// The desktop host around the engine: applies the options (folders,
// settings, backend address, log file), opens the window or runs headless,
// turns window events into touch input, the back key, pause, resume and
// quit, draws the UI, and runs the frame loop with an optional input script
// and a final screenshot.
//
// In a window the portrait game keeps its shape (PortraitArea: scaled to
// fit, centred, bars around it), and a frame is drawn and shown only when
// something on screen changed, a tween runs, an overlay changed, or the
// window was opened, resized or exposed; with nothing changing and nothing
// waiting, the loop sleeps until the next window event (or a short timer).
class DesktopApp {
public:
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;

    explicit DesktopApp(AppOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Prepares everything; false with a message in Error() when it cannot.
    bool Init();
    // Runs the loop to its end; the process exit code.
    int Run();
    const std::string& Error() const { return error_; }

    // The renderer (window or headless); null while headless without one.
    engine::Renderer* GetRenderer() const { return renderer_.get(); }
    // Window events for the other layers, called from the input phase.
    void AddEventListener(std::function<void(const SDL_Event&)> listener);
    // Drawn over the UI and in screenshots (the ad placeholders). changed
    // tells whether its picture differs from the last time it was asked;
    // without one the overlay is taken as changing every frame.
    void AddOverlay(std::function<void(engine::Renderer&)> overlay, std::function<bool()> changed = {});
    // Sees a press or the back key before the UI does; true when it took it.
    void SetPressInterceptor(std::function<bool(float x, float y)> interceptor);
    void SetBackInterceptor(std::function<bool()> interceptor);
    // The back key (Escape): to the interceptor first, else to the game.
    void PressBack();
    // The game's screen in pixels (in a window, the part it is drawn in), or
    // the default window size without a renderer.
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Frames drawn and shown in the window so far.
    std::int64_t FramesDrawn() const { return framesDrawn_; }
    bool IsDemo() const { return options_.demo; }
    bool IsStoryStage() const { return options_.storyStage; }
    bool IsSkipTitle() const { return options_.skipTitle; }
    bool IsBackendStage() const { return options_.backendStage; }
    bool IsDownloadScene() const { return options_.downloadScene; }
    // Draws the current UI and writes it as PNG.
    bool SaveScreenshot(const std::string& file, std::string& error);

private:
    bool ApplySettings();
    bool OpenWindow();
    bool OpenHeadlessRenderer();
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void RenderFrame();
    void DrawFrame();
    void UpdateScreenSize();
    // Between two frames: the rest of the frame's time, or while idle until
    // the next window event.
    void WaitBetweenFrames(double seconds);
    bool Idle() const;

    AppOptions options_;
    std::string error_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    struct Overlay {
        std::function<void(engine::Renderer&)> draw;
        std::function<bool()> changed;
    };
    std::vector<Overlay> overlays_;
    std::function<bool(float, float)> pressInterceptor_;
    std::function<bool()> backInterceptor_;
    std::vector<engine::FrameHookId> hooks_;
    std::unique_ptr<ScriptRunner> script_;
    bool sdlVideo_ = false;
    bool window_ = false;
    engine::PixelRect area_; // the game's part of the window output
    bool forceDraw_ = true;  // first frame, resize, expose
    bool lastFrameDrew_ = true;
    unsigned long long drawnVersion_ = 0;
    std::int64_t framesDrawn_ = 0;
};

} // namespace app
