#pragma once

#include <string>
#include <string_view>

namespace engine {

// The engine log: log, warning and error lines to stderr and, once a file is
// set, to a log file in the data folder. Diagnostics only; never write user
// keys, passwords or save data here.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Switches all output on or off (the settings' "log.enabled").
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Appends every further line to this file (created with its folder).
    static bool SetFile(const std::string& path);
    static void CloseFile();

    // Tests read what was logged: every line since the last ClearCapture.
    static void SetCapture(bool capture);
    static std::string Captured();
    static void ClearCapture();
};

} // namespace engine
