#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Every live component of one type, for the UI's per-frame passes: a
// component joins when it is made and leaves when it is destroyed, so the
// passes read a short list instead of searching the trees by cast. The
// order is not kept; callers that need tree order sort what they take.
template <class T> class ComponentList {
public:
    static void Add(T* component) {
        Items().push_back(component);
        ++Changes();
    }
    static void Remove(T* component) {
        std::vector<T*>& items = Items();
        auto it = std::find(items.begin(), items.end(), component);
        if (it != items.end()) {
            *it = items.back();
            items.pop_back();
            ++Changes();
        }
    }
    static const std::vector<T*>& All() { return Items(); }
    // Counts joins and leaves; caches compare it.
    static unsigned long long Version() { return Changes(); }

private:
    // Never freed: components leave it while the process exits.
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>();
        return *items;
    }
    static unsigned long long& Changes() {
        static unsigned long long changes = 0;
        return changes;
    }
};

} // namespace engine
