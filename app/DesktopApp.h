#pragma once

#include "app/AppOptions.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"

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
// quit, draws the UI each frame, and runs the frame loop with an optional
// input script and a final screenshot.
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
    // Drawn over the UI every frame and in screenshots (the ad placeholders).
    void AddOverlay(std::function<void(engine::Renderer&)> overlay);
    // Sees a press or the back key before the UI does; true when it took it.
    void SetPressInterceptor(std::function<bool(float x, float y)> interceptor);
    void SetBackInterceptor(std::function<bool()> interceptor);
    // The renderer's size, or the default window size without one.
    int ScreenWidth() const;
    int ScreenHeight() const;
    bool IsDemo() const { return options_.demo; }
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

    AppOptions options_;
    std::string error_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    std::vector<std::function<void(engine::Renderer&)>> overlays_;
    std::function<bool(float, float)> pressInterceptor_;
    std::function<bool()> backInterceptor_;
    std::vector<engine::FrameHookId> hooks_;
    std::unique_ptr<ScriptRunner> script_;
    bool sdlVideo_ = false;
    bool window_ = false;
};

} // namespace app
