/*
 * Approves each purchase by logging it and calling done before Purchase returns, so callers must
 * be ready for the answer inside their own call.
 */
#include "platform/DesktopStore.h"

#include "engine/util/Log.h"

namespace platform {

void DesktopStore::Purchase(const std::string& productId, const std::string& priceText, Done done) {
    engine::Log::Info("Store stand-in: purchase of " + productId + " (" + priceText +
                      ") approved without payment");
    if (done) {
        done(StoreResult::Approved);
    }
}

} // namespace platform
