/*
 * Hands an address to SDL and returns false on failure, logging the address only in the form
 * UrlFilter::ForLog gives.
 */
#include "platform/DesktopLinkOpener.h"

#include "platform/UrlFilter.h"

#include "engine/util/Log.h"

#include <SDL.h>

namespace platform {

bool DesktopLinkOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning("Cannot open " + UrlFilter::ForLog(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
