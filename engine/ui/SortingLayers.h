#pragma once

#include <string>
#include <vector>

namespace engine {

// The sorting layers, lowest first. Canvases and sprite layers sort by
// layer, then order, then tree order.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static void Set(std::vector<std::string> names);
    // The layer's place; unknown names sort as "Default" (logged once).
    static int IndexOf(const std::string& name);
    static void Reset();
};

} // namespace engine
