/*
 * Tests how a screen size is sorted into an aspect class and turned into the size and position of
 * a display area that leaves room for an ad banner. Make builds a canvas with its rectangles and a
 * configured manager; a test then passes a size to ChangeResolution or sets the screen size and
 * runs a step. Banner height and ads-removed flag come from a fake controller, registered in
 * GameServices before the manager is made. The last test uses the same screen fixture for web view
 * margins.
 */
#include "ScreenTestSupport.h"

#include "engine/reactive/ReactiveProperty.h"
#include "game/framework/ResolutionManager.h"
#include "game/framework/seams/IAdController.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// A banner of 100 and, when given, the ads-removed flag.
struct BannerAds : IAdController {
    // Borrowed, not owned. While it is null the controller reports no flag at all, which differs
    // from a flag that is false.
    engine::ReactiveProperty<bool>* adDeleted = nullptr;
    float BannerHeight() override { return 100.0f; }
    std::optional<engine::IObservable<bool>> IsAdDeleteProperty() override {
        if (!adDeleted) {
            return std::nullopt;
        }
        return adDeleted->AsObservable();
    }
};

class ResolutionManagerTest : public ScreenTest {
protected:
    void TearDown() override {
        GameServices::Reset();
        ScreenTest::TearDown();
    }
    // A root canvas "RootCanvas" with a device area of height 2000.
    ResolutionManager* Make(bool centre, bool adDelete) {
        engine::GameObject* canvas = engine::GameObject::Create("RootCanvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1126, 2000});
        auto* device = engine::RectTransform::CreateObject("DeviceArea", canvas);
        device->SetSizeDelta({1126, 2000});
        auto* display = engine::RectTransform::CreateObject("DisplayArea", canvas);
        auto* manager = canvas->AddComponent<ResolutionManager>();
        manager->Configure(device, display, true, centre, adDelete);
        // Points at the area of the latest Make call; it belongs to that canvas and must not be
        // used after the canvas is destroyed.
        displayArea = display;
        return manager;
    }
    engine::RectTransform* displayArea = nullptr;
};

TEST_F(ResolutionManagerTest, AspectClasses) {
    struct Row {
        int w, h;
        AspectType type;
        float baseHeight;
    };
    // The heights divided by the widths are 1.778, 2.165, 2.222 and 1.779. The first and last
    // differ slightly and still have to fall into the same class.
    for (const Row& row :
         {Row{1080, 1920, AspectType::iPhone8, 2000}, Row{1125, 2436, AspectType::iPhoneX_NOTCH, 2000},
          Row{1080, 2400, AspectType::Other, 2436}, Row{750, 1334, AspectType::iPhone8, 2000}}) {
        ResolutionManager* m = Make(true, true);
        m->ChangeResolution(row.w, row.h);
        EXPECT_EQ(m->Aspect(), row.type) << row.w << "x" << row.h;
        EXPECT_FLOAT_EQ(m->BaseSizeDelta().x, 1126.0f);
        EXPECT_FLOAT_EQ(m->BaseSizeDelta().y, row.baseHeight);
        // Removes this canvas before the next row creates another one with the same name.
        engine::DestroyImmediate(m->GetGameObject());
    }
}

TEST_F(ResolutionManagerTest, BannerStripFollowsTheAdRemovedState) {
    engine::ReactiveProperty<bool> adDeleted(false);
    auto ads = std::make_shared<BannerAds>();
    ads->adDeleted = &adDeleted;
    GameServices::Register<IAdController>(ads);
    engine::UISystem::SetScreenSize(1080, 2400);
    ResolutionManager* m = Make(true, false);
    Step();
    EXPECT_EQ(ResolutionManager::GetAspectType(), AspectType::Other);
    // The base height 2436 less the banner of 100 gives 2336. A centred area also moves up by half
    // the strip, 50, so the whole gap opens at the bottom.
    EXPECT_FLOAT_EQ(displayArea->SizeDelta().y, 2336.0f);
    EXPECT_FLOAT_EQ(displayArea->AnchoredPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(ResolutionManager::GetDisplayAreaHeight(), 2336.0f);

    // No step runs after this change, so the manager has to react to the property itself.
    adDeleted.SetValue(true);
    EXPECT_FLOAT_EQ(displayArea->SizeDelta().y, 2436.0f);
    EXPECT_FLOAT_EQ(displayArea->AnchoredPosition().y, 0.0f);

    // Top-anchored: only the height gives way.
    m->ChangeDisplayArea(false, false);
    // adDeleted is still true here, yet the direct call takes the 100 off again.
    EXPECT_FLOAT_EQ(displayArea->SizeDelta().y, 2336.0f);
}

TEST_F(ResolutionManagerTest, TopAnchoredAreaKeepsItsPlace) {
    GameServices::Register<IAdController>(std::make_shared<BannerAds>());
    ResolutionManager* m = Make(false, false);
    m->ChangeResolution(1125, 2436);
    EXPECT_FLOAT_EQ(displayArea->AnchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(displayArea->Pivot().y, 1.0f);
    // The base height 2000 less 100 gives 1900. With anchor and pivot at the top edge, the
    // position stays 0 and the gap opens below.
    EXPECT_FLOAT_EQ(displayArea->SizeDelta().y, 1900.0f);
    EXPECT_FLOAT_EQ(displayArea->AnchoredPosition().y, 0.0f);
}

TEST_F(ResolutionManagerTest, NoRootCanvasMeansIPhone8) {
    EXPECT_EQ(ResolutionManager::GetAspectType(), AspectType::iPhone8);
}

TEST_F(ResolutionManagerTest, AdTestSwitches) {
    EXPECT_FALSE(ResolutionManager::GetNoMovieFlag());
    // The call flips the flag and returns the new value, so two calls lead back to the start.
    EXPECT_TRUE(ResolutionManager::ChangeNoMovieFlag());
    EXPECT_TRUE(ResolutionManager::GetNoMovieFlag());
    EXPECT_FALSE(ResolutionManager::ChangeNoMovieFlag());
    engine::Preferences::Instance().SetInt("btnAlwaysSkip", 1);
    EXPECT_TRUE(ResolutionManager::GetAlwaysSkipFlag());
}

} // namespace
} // namespace game::test

#include "game/framework/WebViewUtils.h"

namespace game::test {
namespace {

TEST_F(ResolutionManagerTest, WebViewMarginsCoverTheRectangle) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    Step();
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Notice", canvas);
    // With anchors and pivot at zero, the position is the distance of the lower left corner from
    // that of the canvas.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({40.0f, 100.0f}); // from the bottom-left
    rect->SetSizeDelta({400.0f, 600.0f});
    Step();
    const platform::ScreenMargins m = WebViewUtils::ToMargins(*rect);
    EXPECT_EQ(m.left, 40);
    // Margins are distances from the screen edges. The right edge lies at 40 + 400 = 440 and the
    // upper one at 100 + 600 = 700, so these two are subtracted from the screen size.
    EXPECT_EQ(m.right, kWidth - 440);
    EXPECT_EQ(m.top, kHeight - 700);
    EXPECT_EQ(m.bottom, 100);
}

} // namespace
} // namespace game::test
