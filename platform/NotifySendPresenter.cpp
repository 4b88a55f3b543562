/*
 * Starts one notify-send process per notification and carries on without waiting for it. The
 * process ids stay in children_ until a later Present or the destructor collects those that have
 * ended. The program's path is looked up once, at construction; when it is empty, Present logs
 * instead.
 */
#include "platform/NotifySendPresenter.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <cstdlib>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {

NotifySendPresenter::NotifySendPresenter() : program_(FindOnPath("notify-send")) {
    if (program_.empty()) {
        engine::Log::Info("No desktop notification service (notify-send); notifications go to the log");
    }
}

NotifySendPresenter::~NotifySendPresenter() {
    ReapChildren();
}

std::string NotifySendPresenter::FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // A name with a slash is already a path, so it is refused rather than joined to a folder.
    if (!path || program.empty() || program.find('/') != std::string::npos) {
        return "";
    }
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // In "/usr/bin::/bin" the middle entry is empty and is skipped, so the current folder
        // isn't searched.
        if (folder.empty()) {
            continue;
        }
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

void NotifySendPresenter::Present(const LocalNotification& notification) {
    ReapChildren();
    if (program_.empty()) {
        engine::Log::Info("Notification: " + notification.title + " / " + notification.text);
        return;
    }
    const std::string appName = "--app-name=" + engine::Settings::Current().GetString("/productName", "Game");
    // "--" ends the options, so a title that starts with "-" stays a title.
    std::vector<std::string> args = {"notify-send", appName, "--", notification.title, notification.text};
    // The pointers lead into the strings of args, which must stay unchanged until execv. Building
    // them before the fork leaves the child nothing to allocate.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    // The child becomes notify-send or, if execv fails, leaves at once with 127, without running
    // the parent's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(program_.c_str(), argv.data());
        ::_exit(127);
    }
    if (child < 0) {
        engine::Log::Warning("Cannot start notify-send; notification: " + notification.title);
        return;
    }
    children_.push_back(child);
}

void NotifySendPresenter::ReapChildren() {
    // With WNOHANG, waitpid gives 0 for a child still running, which is kept. An ended child or an
    // error drops the entry; uncollected children would remain as zombies.
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || done < 0;
    });
}

} // namespace platform
