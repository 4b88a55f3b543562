/*
 * Keeps faults as finished text lines in the order they were added, so a check can record many
 * problems in one run.
 */
#include "tests/content/Faults.h"

namespace content_check {

void Faults::Add(const std::string& file, const std::string& place, const std::string& message) {
    _items.push_back(file + ": " + place + ": " + message);
}

std::string Faults::Report() const {
    std::string out;
    for (const auto& item : _items) {
        out += item;
        out += '\n';
    }
    return out;
}

// Case-sensitive search within single faults; a fragment cannot span two of them.
bool Faults::Contains(const std::string& fragment) const {
    for (const auto& item : _items) {
        if (item.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace content_check
