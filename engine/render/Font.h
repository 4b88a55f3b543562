#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// One font file at one pixel size, with its glyph advances cached. Works
// without a window (measurement is headless). Kerning is off so that a
// line's width is the sum of its advances, as the layout measures it.
class Font {
public:
    // By content font name (through FontTable), cached per file and size.
    // Null when the file cannot be opened (logged once).
    static std::shared_ptr<Font> Get(const std::string& name, int pixelSize);
    static std::shared_ptr<Font> Open(const std::string& file, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& File() const { return file_; }
    int PixelSize() const { return size_; }
    // Distance between baselines of two lines at spacing 1.
    int LineHeight() const;
    // Height of one rendered line.
    int Height() const;
    int Ascent() const;
    float Advance(char32_t codePoint);
    bool HasGlyph(char32_t codePoint) const;

    // One line rendered in white with alpha (tint it when drawing); the
    // caller frees it. Null for empty text.
    SDL_Surface* RenderLine(const std::string& utf8) const;
    TTF_Font* Native() const { return font_; }

private:
    Font(TTF_Font* font, std::string file, int size);

    TTF_Font* font_ = nullptr;
    std::string file_;
    int size_ = 0;
    std::unordered_map<char32_t, float> advances_;
};

} // namespace engine
