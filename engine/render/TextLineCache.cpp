/*
 * Keeps rendered lines in a list ordered by last use, with a map from key to list node for lookup.
 * The mutex guards both, which must always change together.
 */
#include "engine/render/TextLineCache.h"

namespace engine {

TextLineCache& TextLineCache::Global() {
    static TextLineCache* cache = new TextLineCache();
    return *cache;
}

std::shared_ptr<Texture> TextLineCache::Get(const Font& font, const std::string& utf8) {
    if (utf8.empty()) {
        return nullptr;
    }
    // The separators keep fields apart: size 1 with text "24" must not match size 12 with text
    // "4".
    const std::string key = font.File() + '\x1f' + std::to_string(font.PixelSize()) + '\x1f' + utf8;
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it != index_.end()) {
        // Splicing moves the node without invalidating the iterator held in index_.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->second;
    }
    auto texture = Texture::FromSurface(font.RenderLine(utf8));
    if (!texture) {
        return nullptr;
    }
    order_.emplace_front(key, texture);
    index_[key] = order_.begin();
    while (order_.size() > capacity_) {
        index_.erase(order_.back().first);
        order_.pop_back();
    }
    return texture;
}

size_t TextLineCache::Size() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

void TextLineCache::Clear() {
    std::lock_guard lock(mutex_);
    order_.clear();
    index_.clear();
}

} // namespace engine
