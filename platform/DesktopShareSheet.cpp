/*
 * Writes each share to a new folder of its own, then offers the same text to the clipboard. The
 * two steps are independent: a failed write still reaches the clipboard, and failures are logged
 * rather than returned.
 */
#include "platform/DesktopShareSheet.h"

#include "engine/util/AppPaths.h"
#include "engine/util/AtomicFile.h"
#include "engine/util/Log.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include <date/date.h>

namespace platform {

DesktopShareSheet::DesktopShareSheet() : folder_(engine::AppPaths::DataDir() + "/shares") {}

void DesktopShareSheet::Share(const std::string& text, const std::string& link,
                              const std::string& imagePath) {
    const std::string content = link.empty() ? text : text + "\n" + link;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The counter keeps two shares within one second apart, as in 20240131-120000-1 and
    // 20240131-120000-2. Time is floored to seconds because %S would otherwise print a fraction.
    const std::filesystem::path folder =
        std::filesystem::path(folder_) /
        (date::format("%Y%m%d-%H%M%S", now) + "-" + std::to_string(++count_));

    std::string error;
    // Cleared first so that a failed write does not leave the previous share's folder behind as
    // the result.
    lastShare_.clear();
    if (!engine::AtomicFile::Write((folder / "share.txt").string(), content, &error)) {
        engine::Log::Warning("Cannot write the share: " + error);
    } else {
        lastShare_ = folder.string();
        std::error_code ec;
        if (!imagePath.empty() && std::filesystem::exists(imagePath, ec)) {
            std::filesystem::copy_file(imagePath, folder / std::filesystem::path(imagePath).filename(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) {
                engine::Log::Warning("Cannot copy the share image: " + ec.message());
            }
        }
        engine::Log::Info("Shared to " + lastShare_);
    }
    // The clipboard belongs to SDL's video subsystem, so it is left alone when that is not
    // running.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(content.c_str()) != 0) {
        engine::Log::Warning(std::string("Cannot copy the share text: ") + SDL_GetError());
    }
}

} // namespace platform
