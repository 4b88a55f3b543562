/*
 * Keeps one process-wide, ordered list of layer names and turns a name into its index in that
 * list, which serves as the sort rank. Set and Reset replace the list that IndexOf searches, so an
 * index holds only until the next replacement.
 */
#include "engine/ui/SortingLayers.h"

#include "engine/util/Log.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

std::vector<std::string> DefaultLayers() {
    return {"Default", "Background", "Story", "UI", "Dialog", "Overlay"};
}

struct LayerState {
    std::vector<std::string> names = DefaultLayers();
    std::set<std::string> warned;
};

LayerState& State() {
    static LayerState state;
    return state;
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return State().names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    State().names = std::move(names);
}

int SortingLayers::IndexOf(const std::string& name) {
    LayerState& s = State();
    auto it = std::find(s.names.begin(), s.names.end(), name);
    if (it != s.names.end()) {
        return static_cast<int>(it - s.names.begin());
    }
    // insert reports true only for a name not seen before, so repeated lookups log once; Reset
    // leaves this set alone.
    if (s.warned.insert(name).second) {
        Log::Warning("Unknown sorting layer '" + name + "'; drawn as Default");
    }
    // Default is searched for because Set may have moved it; a list without it gives 0.
    auto def = std::find(s.names.begin(), s.names.end(), "Default");
    return def == s.names.end() ? 0 : static_cast<int>(def - s.names.begin());
}

void SortingLayers::Reset() {
    State().names = DefaultLayers();
}

} // namespace engine
