#pragma once

#include <string>

namespace platform {

// The attribution service: events identified by short tokens, some with
// revenue. An empty token is never sent.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackRevenue(const std::string& token, double amount, const std::string& currency) = 0;
};

} // namespace platform
