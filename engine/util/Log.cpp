/*
 * Builds one prefixed line per message and sends it to stderr, then to the log file if one is
 * open, then to the captured text if capture is on. Settings, file and captured text live in one
 * shared state behind a mutex, so lines from several threads do not mix. That mutex is not
 * recursive, so code holding it must not call back into Log.
 */
#include "engine/util/Log.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool capture = false;
    std::string captured;
    std::ofstream file;
};

LogState& State() {
    // Built on first use, which lets other static initialisers log before this file's own globals
    // would be ready.
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
    case Log::Level::Info:
        return "[log] ";
    case Log::Level::Warning:
        return "[warning] ";
    case Log::Level::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Switching the log off also stops the file and the capture.
    if (!s.enabled) {
        return;
    }
    std::string line = Prefix(level);
    line.append(message);
    line.push_back('\n');
    std::cerr << line;
    if (s.file.is_open()) {
        s.file << line;
        // Flushing per line keeps the latest messages out of the stream's buffer if the process
        // then dies.
        s.file.flush();
    }
    if (s.capture) {
        s.captured += line;
    }
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    // With ec passed, a folder that cannot be created does not throw; the open below decides the
    // result.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Opening a stream that is already open fails, so the previous file is closed first. If the
    // new one cannot be opened, file output stops.
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

void Log::SetCapture(bool capture) {
    std::lock_guard lock(State().mutex);
    State().capture = capture;
}

std::string Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

void Log::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

} // namespace engine
