/*
 * Holds the entries in a vector for their order and a hash map from key to vector position for
 * lookup. Each change must update both, so that a key's index is always its entry's position.
 */
#include "game/framework/SaveDictionary.h"

namespace game {

void SaveDictionary::Set(const std::string& key, std::string value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position, so this comes first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

const std::string* SaveDictionary::Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool SaveDictionary::Add(const std::string& key, std::string value) {
    if (Contains(key)) {
        return false;
    }
    Set(key, std::move(value));
    return true;
}

void SaveDictionary::Remove(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) {
        return;
    }
    const std::size_t removed = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
    // Entries behind the gap moved down by one: removing position 1 of 3 turns index 2 into 1.
    for (std::size_t i = removed; i < entries_.size(); ++i) {
        index_[entries_[i].first] = i;
    }
}

void SaveDictionary::Clear() {
    entries_.clear();
    index_.clear();
}

std::vector<std::string> SaveDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) {
        keys.push_back(e.first);
    }
    return keys;
}

} // namespace game
