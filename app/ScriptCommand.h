#pragma once

#include <string>

namespace app {

// One line of a --script file.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Back, Wait, Shot, Expect, Await, Type, Save, Pause, Resume, Screen, Pace };
    enum class Check { Active, Inactive, Text, Index };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string source; // the line as written, for messages
    std::string path;   // object path in the scene
    float dx = 0.0f;    // drag, screen pixels (y down)
    float dy = 0.0f;
    double seconds = 0.0; // wait, or the frame time of dt
    std::string file;     // shot, save, or the screen of screen
    Check check = Check::Active;
    std::string text; // expect text=..., type TEXT (or @FILE: the file's first line)
    int index = 0;    // expect index=N: the place among its siblings
};

} // namespace app
