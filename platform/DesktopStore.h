#pragma once

#include "platform/Store.h"

namespace platform {

// The desktop has no store: every purchase is approved at once, and the log
// says so, so a desktop run never takes money and never hides that it gave
// a product away.
class DesktopStore : public Store {
public:
    void Purchase(const std::string& productId, const std::string& priceText, Done done) override;
};

} // namespace platform
