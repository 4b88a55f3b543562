#pragma once

#include "app/ScriptCommand.h"
#include "engine/core/Engine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Plays a --script file, one command a line:
//   tap PATH | drag PATH DX DY | key back | wait SECONDS | shot FILE |
//   expect PATH active|inactive|text=... | pause | resume | screen NAME |
//   dt SECONDS
// (pause and resume send the game to the background and back, as the
// window's minimise and restore do; screen changes to a main screen by its
// name, as a footer tab or a menu button does; dt changes the frame time of
// a run started with --dt, so a play can wait out game hours quickly and
// then tap through a story at a finger's pace).
// PATH is an object path in the scene ("Canvas/Dialog(Clone)/BtnClose").
// Blank lines and lines starting with '#' are skipped. Commands run in the
// input phase from the second frame on; a tap, drag step or key takes one
// frame, a wait counts real (unscaled) seconds. A failed expect ends the run with exit code 1 and a
// message naming the line.
class ScriptRunner {
public:
    using ShotFunction = std::function<bool(const std::string& file, std::string& error)>;

    // Parses the text; false with a message naming the first bad line.
    static bool Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
    bool Load(const std::string& file, std::string& error);

    // Adds the input-phase hook. When the script ends the run quits (with 0)
    // unless keepRunning.
    void Start(ShotFunction shot, bool keepRunning);
    // Where "key back" goes; unset, straight to the game's event system.
    void SetBackKey(std::function<void()> press) { backKey_ = std::move(press); }
    void Stop();
    bool Finished() const { return finished_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    // One frame's worth of commands (the hook calls it).
    void Tick();

private:
    void Fail(const ScriptCommand& command, const std::string& why);
    // quiet: a failed check ends nothing (await tries again next frame).
    bool RunExpect(const ScriptCommand& command, bool quiet = false);
    bool RunType(const ScriptCommand& command);
    bool RunSave(const ScriptCommand& command);
    void Finish();

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    ShotFunction shot_;
    std::function<void()> backKey_;
    bool keepRunning_ = false;
    engine::FrameHookId hook_ = 0;
    bool finished_ = false;
    std::string failure_;
    double waitUntil_ = -1.0;
    // Wall-clock end of the current await (backend replies arrive in real time).
    std::chrono::steady_clock::time_point awaitUntil_{};
    bool awaiting_ = false;
    int dragStep_ = -1;
    std::int64_t startFrame_ = 0;
};

} // namespace app
