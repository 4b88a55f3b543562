/*
 * Opens font files through SDL_ttf and hands out shared Font objects, one per file and pixel size.
 * Get turns a name into a file through FontTable; Open then looks in a process-wide cache under
 * its mutex and, on a miss, starts SDL_ttf if needed and loads the file. The cache holds strong
 * references and drops none, so an opened font stays loaded for the life of the process.
 */
#include "engine/render/Font.h"

#include "engine/render/FontTable.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>

namespace engine {
namespace {

struct FontCache {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    std::set<std::string> failed;
};

FontCache& Cache() {
    // Never deleted, so no cached Font is destroyed during static destruction, when SDL_ttf may
    // already be shut down.
    static FontCache* cache = new FontCache();
    return *cache;
}

bool EnsureTtf() {
    // SDL_ttf counts its successful TTF_Init calls, so it is started only when not yet running.
    if (TTF_WasInit() > 0) {
        return true;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

} // namespace

Font::Font(TTF_Font* font, std::string file, int size) : font_(font), file_(std::move(file)), size_(size) {}

Font::~Font() {
    // After TTF_Quit the native handle may no longer be closed, so it is left alone.
    if (font_ && TTF_WasInit() > 0) {
        TTF_CloseFont(font_);
    }
}

std::shared_ptr<Font> Font::Open(const std::string& file, int pixelSize) {
    // Done before the key is built, so sizes 0 and -5 share the cache entry of size 1.
    if (pixelSize <= 0) {
        pixelSize = 1;
    }
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const auto key = std::make_pair(file, pixelSize);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end()) {
        return it->second;
    }
    if (!EnsureTtf()) {
        return nullptr;
    }
    TTF_Font* native = TTF_OpenFont(file.c_str(), pixelSize);
    if (!native) {
        // Keyed by file alone: a file failing at sizes 12 and 20 is logged once. The open is still
        // tried again on each call.
        if (cache.failed.insert(file).second) {
            Log::Error("Font: cannot open " + file + ": " + TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontKerning(native, 0);
    // The constructor is private, which rules out std::make_shared.
    auto font = std::shared_ptr<Font>(new Font(native, file, pixelSize));
    cache.fonts[key] = font;
    return font;
}

std::shared_ptr<Font> Font::Get(const std::string& name, int pixelSize) {
    return Open(FontTable::Current().Resolve(name), pixelSize);
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(font_);
}
int Font::Height() const {
    return TTF_FontHeight(font_);
}
int Font::Ascent() const {
    return TTF_FontAscent(font_);
}

float Font::Advance(char32_t codePoint) {
    auto it = advances_.find(codePoint);
    if (it != advances_.end()) {
        return it->second;
    }
    int advance = 0;
    // Line breaks and failed metric queries get width 0, and that 0 is cached like any other
    // advance.
    if (codePoint == '\n' || codePoint == '\r' ||
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(codePoint), nullptr, nullptr, nullptr, nullptr,
                           &advance) != 0) {
        advance = 0;
    }
    advances_[codePoint] = static_cast<float>(advance);
    return static_cast<float>(advance);
}

bool Font::HasGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

SDL_Surface* Font::RenderLine(const std::string& utf8) const {
    if (utf8.empty()) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Blended(font_, utf8.c_str(), white);
}

} // namespace engine
