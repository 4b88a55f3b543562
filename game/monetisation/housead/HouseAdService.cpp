/*
 * Answers whether the Dialog placement may show now by passing its backend node to HouseAdCounter,
 * and leaves drawing and opening the dialog to HouseAdDialog.
 */
#include "game/monetisation/housead/HouseAdService.h"

#include "game/monetisation/housead/HouseAdCounter.h"
#include "game/monetisation/housead/HouseAdDialog.h"

namespace game {

bool HouseAdService::CheckDisplayHouseAd() {
    return HouseAdCounter::CheckDisplayHouseAd(Zund::HouseAd::Dialog,
                                               HouseAdDialog::Info(Zund::HouseAd::Dialog));
}

void HouseAdService::ShowHouseAdDialog(std::function<void()> closed) {
    HouseAdDialog::ShowHouseAdDialog(std::move(closed));
}

} // namespace game
