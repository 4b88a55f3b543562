/*
 * Reads a text script into commands and plays them against the running game from a hook in the
 * input phase of the frame. Load parses the whole text and reports the first bad line; Start adds
 * the hook. Tick then works on from next_, running commands in one frame until one has to leave
 * the rest to a later frame. A failed command goes through Fail, which asks the engine to quit
 * with code 1; the end of the list goes through Finish, which quits with 0 unless the run is kept
 * open.
 */
#include "app/ScriptRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "game/framework/EnumNames.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/ScreenState.h"
#include "game/framework/Transition.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// A drag is a press in one frame and then this many moves, one a frame, with the release in the
// last: six frames in all.
constexpr int kDragSteps = 5;
// How long an await waits for its check in wall-clock seconds.
constexpr int kAwaitSeconds = 15;

// The carriage return counts as a blank because getline leaves it on the lines of a file with CRLF
// endings.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Accepts the text just when all of it is one finite number: "12x" stops at the x and fails, and
// "inf" and "nan" are refused at the end. The empty text needs its own test, since strtod would
// stop at its terminator and it would pass as 0.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The trailing whitespace-separated token of s, removed from it.
std::string PopLast(std::string& s) {
    s = Trim(s);
    const auto space = s.find_last_of(" \t");
    // A lone word empties s, which is how drag and save notice that no path is left.
    if (space == std::string::npos) {
        std::string all = s;
        s.clear();
        return all;
    }
    std::string last = s.substr(space + 1);
    s = Trim(s.substr(0, space));
    return last;
}

// Splits the verb from its arguments and fills the fields of c that this verb uses. On false, why
// holds the reason and c may be half filled. The line must come trimmed, as Parse passes it, or a
// leading blank would make the verb empty.
bool ParseLine(const std::string& line, ScriptCommand& c, std::string& why) {
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    using Kind = ScriptCommand::Kind;
    if (verb == "tap") {
        c.kind = Kind::Tap;
        c.path = rest;
        if (c.path.empty()) {
            why = "tap needs a PATH";
            return false;
        }
    } else if (verb == "drag") {
        c.kind = Kind::Drag;
        double dx = 0, dy = 0;
        // The numbers are taken from the end because a path may hold blanks: "Menu/My Item 0 -200"
        // gives sy "-200", then sx "0", and leaves "Menu/My Item".
        const std::string sy = PopLast(rest);
        const std::string sx = PopLast(rest);
        if (!ParseNumber(sx, dx) || !ParseNumber(sy, dy) || rest.empty()) {
            why = "drag needs PATH DX DY";
            return false;
        }
        c.path = rest;
        c.dx = static_cast<float>(dx);
        c.dy = static_cast<float>(dy);
    } else if (verb == "key") {
        if (rest != "back") {
            why = "unknown key '" + rest + "' (only 'back')";
            return false;
        }
        c.kind = Kind::Back;
    } else if (verb == "screen") {
        c.kind = Kind::Screen;
        c.file = rest;
        // Checked here so that a wrong name stops the parse; Tick dereferences the same lookup
        // without a test.
        if (!game::EnumFromName<game::ScreenState>(rest)) {
            why = "screen needs the name of a main screen";
            return false;
        }
    } else if (verb == "pause" || verb == "resume") {
        if (!rest.empty()) {
            why = verb + " takes nothing after it";
            return false;
        }
        c.kind = verb == "pause" ? Kind::Pause : Kind::Resume;
    } else if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!ParseNumber(rest, c.seconds) || c.seconds < 0) {
            why = "wait needs a number of seconds";
            return false;
        }
    } else if (verb == "dt") {
        c.kind = Kind::Pace;
        if (!ParseNumber(rest, c.seconds) || c.seconds <= 0 || c.seconds > 10) {
            why = "dt needs a frame time from above 0 to 10 seconds";
            return false;
        }
    } else if (verb == "shot") {
        c.kind = Kind::Shot;
        c.file = rest;
        if (c.file.empty()) {
            why = "shot needs a FILE";
            return false;
        }
    } else if (verb == "type") {
        // type PATH TEXT: the whole rest after the path's first blank is the text.
        c.kind = Kind::Type;
        // The path of this command therefore cannot hold blanks: its second word would be taken as
        // the start of the text.
        const auto blank = rest.find_first_of(" \t");
        if (blank == std::string::npos) {
            why = "type needs PATH TEXT";
            return false;
        }
        c.path = rest.substr(0, blank);
        c.text = Trim(rest.substr(blank + 1));
    } else if (verb == "save") {
        c.kind = Kind::Save;
        // The file name is the last word, so here the path may hold blanks and the file name may
        // not.
        c.file = PopLast(rest);
        c.path = rest;
        if (c.path.empty() || c.file.empty()) {
            why = "save needs PATH FILE";
            return false;
        }
    } else if (verb == "expect" || verb == "await") {
        c.kind = verb == "expect" ? Kind::Expect : Kind::Await;
        // The text is looked for first and wins, because everything after it belongs to it: "Label
        // text=row index=2" expects the text "row index=2". The leading blank in the search means
        // that a line without a path is not matched and falls to the error below.
        const auto textAt = rest.find(" text=");
        const auto indexAt = rest.rfind(" index=");
        if (textAt == std::string::npos && indexAt != std::string::npos) {
            c.check = ScriptCommand::Check::Index;
            c.path = Trim(rest.substr(0, indexAt));
            const std::string number = rest.substr(indexAt + 7);
            // Digits only, so "-1" and "2a" are refused.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
                why = "expect index= needs a number";
                return false;
            }
            c.index = std::stoi(number);
        } else if (textAt != std::string::npos) {
            c.check = ScriptCommand::Check::Text;
            c.path = Trim(rest.substr(0, textAt));
            // Not trimmed, so blanks right after the equals sign count. Those at the end of the
            // line are already gone, and a text that ends in blanks cannot be matched.
            c.text = rest.substr(textAt + 6);
        } else {
            const std::string what = PopLast(rest);
            c.path = rest;
            if (what == "active") {
                c.check = ScriptCommand::Check::Active;
            } else if (what == "inactive") {
                c.check = ScriptCommand::Check::Inactive;
            } else {
                why = verb + " needs PATH active|inactive|text=...|index=N";
                return false;
            }
        }
        if (c.path.empty()) {
            why = verb + " needs a PATH";
            return false;
        }
    } else {
        why = "unknown command '" + verb + "'";
        return false;
    }
    return true;
}

} // namespace

// Appends to out and stops at the first bad line, so on false the commands before that line are
// still in out.
bool ScriptRunner::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in a message is the
        // line's place in the file.
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        ScriptCommand c;
        c.line = number;
        c.source = line;
        std::string why;
        if (!ParseLine(line, c, why)) {
            error = "script line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::Load(const std::string& file, std::string& error) {
    const std::optional<std::string> text = engine::FileBytes::Read(file);
    if (!text) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    // Cleared only once the file has been read: an unreadable file leaves the earlier commands in
    // place.
    commands_.clear();
    return Parse(*text, commands_, error);
}

void ScriptRunner::Start(ShotFunction shot, bool keepRunning) {
    shot_ = std::move(shot);
    keepRunning_ = keepRunning;
    startFrame_ = engine::Time::FrameCount();
    // The hook holds this, so the runner must stay alive and in place until Stop has removed it.
    hook_ =
        engine::Engine::AddFrameHook(engine::FramePhase::Input, [this](const engine::FrameTime&) { Tick(); });
}

// Fail and Finish get here from Tick, so the hook is removed while its own call is still running.
void ScriptRunner::Stop() {
    engine::Engine::RemoveFrameHook(hook_);
    hook_ = 0;
}

// Ends the run whatever keepRunning_ says. The caller has to return right after it and leave next_
// alone.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
    failure_ = "script line " + std::to_string(command.line) + ": " + command.source + ": " + why;
    engine::Log::Error(failure_);
    finished_ = true;
    Stop();
    engine::Engine::RequestQuit(1);
}

void ScriptRunner::Finish() {
    finished_ = true;
    Stop();
    if (!keepRunning_) {
        engine::Engine::RequestQuit(0);
    }
}

bool ScriptRunner::RunExpect(const ScriptCommand& c, bool quiet) {
    // Await passes quiet while its time lasts, so a miss reported through this lambda just gives
    // false and the script goes on.
    auto fail = [&](const std::string& why) {
        if (!quiet) {
            Fail(c, why);
        }
    };
    engine::GameObject* object = engine::GameObject::FindByName(c.path, true);
    // A missing object fails the inactive check too: inactive means present but switched off.
    if (!object) {
        fail("no object at that path");
        return false;
    }
    switch (c.check) {
    case ScriptCommand::Check::Active:
        if (!object->ActiveInHierarchy()) {
            fail("it is inactive");
            return false;
        }
        break;
    case ScriptCommand::Check::Inactive:
        if (object->ActiveInHierarchy()) {
            fail("it is active");
            return false;
        }
        break;
    case ScriptCommand::Check::Index:
        if (object->SiblingIndex() != c.index) {
            Fail(c, "it is at index " + std::to_string(object->SiblingIndex()));
            return false;
        }
        break;
    case ScriptCommand::Check::Text: {
        auto* text = object->GetComponent<engine::Text>();
        // The object's own text comes first, then one found among its children, so a button can be
        // named by its own path to check its label.
        if (!text) {
            text = object->GetComponentInChildren<engine::Text>(true);
        }
        if (!text) {
            fail("it has no text");
            return false;
        }
        if (text->GetText() != c.text) {
            fail("the text is '" + text->GetText() + "'");
            return false;
        }
        break;
    }
    }
    return true;
}

// The text of an input field, given in the line or read from a file another run saved.
bool ScriptRunner::RunType(const ScriptCommand& c) {
    engine::GameObject* object = engine::GameObject::FindByName(c.path);
    auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
    if (!field) {
        Fail(c, object ? "it has no input field" : "no active object at that path");
        return false;
    }
    std::string text = c.text;
    // A leading @ names a file, so a text that itself begins with @ can only be typed by way of a
    // file. An empty file is an error, but an empty first line is typed as an empty text.
    if (!text.empty() && text[0] == '@') {
        std::ifstream in(text.substr(1));
        if (!in || !std::getline(in, text)) {
            Fail(c, "cannot read " + c.text.substr(1));
            return false;
        }
    }
    field->SetText(text);
    return true;
}

// Writes the text an object shows to a file, for a later run to type.
bool ScriptRunner::RunSave(const ScriptCommand& c) {
    engine::GameObject* object = engine::GameObject::FindByName(c.path, true);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        Fail(c, object ? "it has no text" : "no object at that path");
        return false;
    }
    std::ofstream out(c.file, std::ios::trunc);
    // The line end lets an empty text be saved and typed again. Of a text with several lines, type
    // reads back just the first.
    out << text->GetText() << "\n";
    // Also catches a file that could not be opened, since the write then leaves the stream failed.
    if (!out) {
        Fail(c, "cannot write " + c.file);
        return false;
    }
    return true;
}

// Most commands move next_ on before they return, so the next call begins at the following one.
// Wait, await and drag take several frames and keep their progress in waitUntil_, awaiting_ with
// awaitUntil_, and dragStep_, which must be reset when they end or the next such command would
// start halfway.
void ScriptRunner::Tick() {
    using Kind = ScriptCommand::Kind;
    if (engine::Time::FrameCount() <= startFrame_ + 1) {
        return; // the first frame runs untouched, so the scene has started
    }
    while (!finished_ && next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        if (c.kind == Kind::Wait) {
            // A negative value means that this wait has not begun; the end is fixed once, on the
            // first visit.
            if (waitUntil_ < 0) {
                waitUntil_ = engine::Time::UnscaledNow() + c.seconds;
            }
            // The slack absorbs rounding in a clock that adds up frame times: ten steps of 0.1
            // make 0.9999999999999999, which should still end a wait of 1.
            if (engine::Time::UnscaledNow() + 1e-9 < waitUntil_) {
                return;
            }
            waitUntil_ = -1.0;
            ++next_;
            continue;
        }
        if (c.kind == Kind::Shot) {
            std::string error;
            // With no shot function set the command fails rather than being skipped.
            if (!shot_ || !shot_(c.file, error)) {
                Fail(c, error.empty() ? "no screenshot could be written" : error);
                return;
            }
            ++next_;
            continue;
        }
        if (c.kind == Kind::Expect) {
            if (!RunExpect(c)) {
                return;
            }
            ++next_;
            continue;
        }
        if (c.kind == Kind::Await) {
            // Real time, not the game's clock, so a frame time set by dt does not change how long
            // an await lasts.
            const auto now = std::chrono::steady_clock::now();
            if (!awaiting_) {
                awaiting_ = true;
                awaitUntil_ = now + std::chrono::seconds(kAwaitSeconds);
            }
            // Past the deadline the check runs once more with quiet off: if it holds now the
            // script still goes on, otherwise the reason is reported.
            if (!RunExpect(c, now < awaitUntil_)) {
                if (now >= awaitUntil_) {
                    awaiting_ = false;
                }
                return; // again next frame
            }
            awaiting_ = false;
            ++next_;
            continue;
        }
        if (c.kind == Kind::Type || c.kind == Kind::Save) {
            if (!(c.kind == Kind::Type ? RunType(c) : RunSave(c))) {
                return;
            }
            ++next_;
            return; // the field's change is seen by the next frame
        }
        if (c.kind == Kind::Screen) {
            game::ScreenManager::Instance()->Change(*game::EnumFromName<game::ScreenState>(c.file),
                                                    game::Transition::Fade, 0.2f, false);
            ++next_;
            return;
        }
        if (c.kind == Kind::Pace) {
            engine::Engine::SetFixedDelta(static_cast<float>(c.seconds));
            ++next_;
            return; // the next frame takes the new time
        }
        if (c.kind == Kind::Pause || c.kind == Kind::Resume) {
            engine::Engine::SetPaused(c.kind == Kind::Pause);
            ++next_;
            return; // the change is seen by the next frame
        }
        if (c.kind == Kind::Back) {
            // When set, backKey_ takes the key in place of the event system.
            if (backKey_) {
                backKey_();
            } else {
                engine::EventSystem::PressBack();
            }
            ++next_;
            return; // one key a frame
        }
        // Tap and drag: at the object's centre, through the raycast like a finger.
        engine::GameObject* object = engine::GameObject::FindByName(c.path);
        engine::ScreenPoint centre;
        // Looked up again in each frame of a drag, so the object must stay active with a rectangle
        // until the release, although the centre is used only for the press.
        if (!object || !engine::UISystem::ScreenCenterOf(*object, centre)) {
            Fail(c, object ? "it has no UI rectangle" : "no active object at that path");
            return;
        }
        if (c.kind == Kind::Tap) {
            engine::EventSystem::PointerDown(centre);
            engine::EventSystem::PointerUp(centre);
            ++next_;
            return;
        }
        // Minus one means not pressed yet. The press gets a frame of its own before the first
        // move.
        if (dragStep_ < 0) {
            engine::EventSystem::PointerDown(centre);
            dragStep_ = 0;
            return;
        }
        // The press point stays where the drag began, even as the object moves.
        const engine::ScreenPoint start = engine::EventSystem::PointerPosition();
        // Each move adds a fifth of the way to the pointer's present position: a dx of 100 goes 20
        // pixels a frame and reaches 100 with the fifth move.
        const float fx = c.dx / kDragSteps;
        const float fy = c.dy / kDragSteps;
        engine::EventSystem::PointerMove({start.x + fx, start.y + fy});
        if (++dragStep_ >= kDragSteps) {
            engine::EventSystem::PointerUp(engine::EventSystem::PointerPosition());
            dragStep_ = -1;
            ++next_;
        }
        return;
    }
    // Reached when no command is left, at once for an empty script. A last command that returned
    // above is followed by Finish one frame later, so its effect still gets a frame.
    if (!finished_) {
        Finish();
    }
}

} // namespace app
