#pragma once

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

// Rendered text lines kept as textures, so unchanged text is not drawn by
// the font engine again each frame. Least recently used lines go first.
class TextLineCache {
public:
    static TextLineCache& Global();

    explicit TextLineCache(size_t capacity = 1024) : capacity_(capacity) {}

    // White line texture (tint it when drawing); null for empty text.
    std::shared_ptr<Texture> Get(const Font& font, const std::string& utf8);
    size_t Size() const;
    void Clear();

private:
    using Entry = std::pair<std::string, std::shared_ptr<Texture>>;

    size_t capacity_;
    mutable std::mutex mutex_;
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace engine
