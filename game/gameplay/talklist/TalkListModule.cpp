/*
 * Makes the talk list's components known to the factory and connects the house-ad row to the
 * backend. Register does both, while RegisterComponents alone leaves the ad source as it was.
 */
#include "game/gameplay/talklist/TalkListModule.h"

#include "game/backend/ZundManager.h"
#include "game/gameplay/talklist/Talk.h"
#include "game/gameplay/talklist/TalkAdContent.h"
#include "game/gameplay/talklist/TalkAdInventory.h"
#include "game/gameplay/talklist/TalkContent.h"

#include "engine/assets/ComponentFactory.h"

namespace game {

void TalkListModule::RegisterComponents() {
    // "Talk" stands for all three names, which are registered together, so a repeated call
    // registers nothing twice.
    if (!engine::ComponentFactory::IsRegistered("Talk")) {
        engine::ComponentFactory::Register<Talk>("Talk");
        engine::ComponentFactory::Register<TalkContent>("TalkContent");
        engine::ComponentFactory::Register<TalkAdContent>("TalkAdContent");
    }
}

void TalkListModule::Register() {
    RegisterComponents();
    // The house-ad row reads the backend's icon placement and its click address.
    TalkAdInventory::SetSource(
        {[] { return ZundManager::Instance()->GetHouseAdInfo(Zund::HouseAd::IconNative); },
         [](const nlohmann::json& entry) { return ZundManager::Instance()->GetHouseAdURL(entry); }});
}

} // namespace game
