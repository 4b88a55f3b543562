#pragma once

#include <string>
#include <vector>

namespace content_check {

// Collects content faults, each naming the file and the place inside it.
class Faults {
public:
    void Add(const std::string& file, const std::string& place, const std::string& message);
    bool Empty() const { return _items.empty(); }
    size_t Count() const { return _items.size(); }
    const std::vector<std::string>& Items() const { return _items; }
    // All faults, one a line, for the test failure message.
    std::string Report() const;
    bool Contains(const std::string& fragment) const;

private:
    std::vector<std::string> _items;
};

} // namespace content_check
