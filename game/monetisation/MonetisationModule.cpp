/*
 * Wires the monetisation layer into the rest of the game at start-up. Register first makes the
 * components known by name, then puts service implementations behind the seam interfaces, and last
 * hooks up events, questions and callbacks. The handlers look up their managers when they run, not
 * when they are registered, so registering them does not itself ask for an ad manager.
 */
#include "game/monetisation/MonetisationModule.h"

#include "game/backend/ZundManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/IHouseAdDialog.h"
#include "game/framework/seams/IVideoAds.h"
#include "game/framework/seams/Questions.h"
#include "game/gameplay/mypage/MyPage.h"
#include "game/monetisation/AdControllerService.h"
#include "game/monetisation/AdMobManager.h"
#include "game/monetisation/AdMobSetting.h"
#include "game/monetisation/AnalyticsDispatch.h"
#include "game/monetisation/AnalyzeSendManager.h"
#include "game/monetisation/IDFA.h"
#include "game/monetisation/VideoAdsService.h"
#include "game/monetisation/housead/HouseAdDialog.h"
#include "game/monetisation/housead/HouseAdService.h"
#include "game/monetisation/housead/HouseAdWallBlock.h"
#include "game/monetisation/shop/HeartLimitUpPurchasedImage.h"
#include "game/monetisation/shop/Shop.h"
#include "game/monetisation/shop/ShopActOfSpecifiedCmTrans.h"
#include "game/monetisation/shop/ShopItemConsumableContent.h"
#include "game/monetisation/shop/ShopItemConsumableRow.h"
#include "game/monetisation/shop/ShopItemNonConsumableContent.h"
#include "game/monetisation/shop/ShopItemNonConsumableTimeSaleContent.h"

#include "engine/assets/ComponentFactory.h"

#include <memory>

namespace game {

void MonetisationModule::RegisterComponents() {
    // One name stands for the whole group: if it is known, the rest is taken as registered too, so
    // a second call does nothing. A new component belongs inside this block, and the first name
    // must stay part of it.
    if (!engine::ComponentFactory::IsRegistered("HouseAdWallBlock")) {
        engine::ComponentFactory::Register<HouseAdWallBlock>("HouseAdWallBlock");
        engine::ComponentFactory::Register<Shop>("Shop");
        engine::ComponentFactory::Register<ShopItemConsumableContent>("ShopItemConsumableContent");
        engine::ComponentFactory::Register<ShopItemConsumableRow>("ShopItemConsumableRow");
        engine::ComponentFactory::Register<ShopItemNonConsumableContent>("ShopItemNonConsumableContent");
        engine::ComponentFactory::Register<ShopItemNonConsumableTimeSaleContent>(
            "ShopItemNonConsumableTimeSaleContent");
        engine::ComponentFactory::Register<HeartLimitUpPurchasedImage>("HeartLimitUpPurchasedImage");
        engine::ComponentFactory::Register<ShopActOfSpecifiedCmTrans>("ShopActOfSpecifiedCmTrans");
    }
}

void MonetisationModule::Register() {
    RegisterComponents();
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    GameServices::Register<IAdController>(std::make_shared<AdControllerService>());
    GameServices::Register<IVideoAds>(std::make_shared<VideoAdsService>());
    // The house-ad dialog reads the backend client's house ads and click addresses.
    HouseAdDialog::SetSource(
        {[](Zund::HouseAd placement) { return ZundManager::Instance()->GetHouseAdInfo(placement); },
         [](const nlohmann::json& entry) { return ZundManager::Instance()->GetHouseAdURL(entry); }});
    GameServices::Register<IHouseAdDialog>(std::make_shared<HouseAdService>());
    AdMobSetting::RegisterComponent();
    // The subscriptions and the answer below are all tied to this token, which sets how long they
    // last.
    const engine::LifetimeToken program = GameServices::ProgramToken();
    // The game returns to the title: its ads go with it until the way back in.
    GameEvents::TitleBack().Subscribe(program, [] {
        // Asking Exists() first makes a return to the title without an ad manager do nothing.
        if (AdMobManager::Exists()) {
            AdMobManager::Instance()->DeleteAds();
        }
    });
    // Without an ad manager the answer is false, and Instance() is not called just to find that
    // out.
    Questions::ScreenCovered().Answer(
        program, [] { return AdMobManager::Exists() && AdMobManager::Instance()->IsShowRectangle(); });
    GameEvents::MainSceneAwake().Subscribe(program, [] { AnalyzeSendManager::SendLogin(); });
    GameEvents::OfficialSnsTapped().Subscribe(program, [] { AnalyzeSendManager::SendLogEventForTwitter(); });
    AnalyzeSendManager::ReportItemUse();
    // My Page's tracking icon: drawn only where no consent prompt applies.
    MyPage::SetTrackingCheck([](std::function<void(bool)> answer) {
        // The answer callback runs only when no prompt can be shown; otherwise My Page gets no
        // reply at all. With this platform's IDFA, CanDisplay() is false, so the callback is
        // called at once with false.
        if (!IDFA::CanDisplay()) {
            IDFA::OnTrackingStateCheck(answer);
        }
    });
}

} // namespace game
