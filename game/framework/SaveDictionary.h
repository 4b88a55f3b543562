#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A string-to-string map that keeps insertion order, which is the order the
// save files list their keys in.
class SaveDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    // Sets the value; a new key goes to the end.
    void Set(const std::string& key, std::string value);
    const std::string* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // False when the key was already present (the value is left as it was).
    bool Add(const std::string& key, std::string value);
    void Remove(const std::string& key);
    void Clear();

    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Keys() const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace game
