/*
 * Exercises Scroller paging by drag, by arrow press and by holding an arrow, and then the settings
 * it reads from a template. Make builds a scroller by hand and stores its container and arrows in
 * the fixture, so after a second call those pointers belong to the newer scroller. Drag calls the
 * drag handlers directly, whereas the hold test goes through the event system and so needs an
 * arrow that can be hit. The template tests write JSON under root_, redirect the content folders
 * there and clear the template cache before loading.
 */
#include "ScreenTestSupport.h"

#include "engine/ui/Button.h"
#include "game/framework/ScrollContent.h"
#include "game/framework/Scroller.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// A 500-wide frame with pages 400 wide, 100 apart (pitch 500), centred at
// container x = 0, -500, -1000, ...
class WidgetScrollerTest : public ScreenTest {
protected:
    // The pages are placed before Init runs, and Init comes after Configure so that the container
    // and arrows are already known. Zero pages is allowed and gives an empty container.
    Scroller* Make(int pages) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform* frame = engine::RectTransform::CreateObject("Frame", canvas);
        frame->SetSizeDelta({500, 300});
        container = engine::RectTransform::CreateObject("Container", frame->GetGameObject());
        container->SetSizeDelta({0, 300});
        for (int i = 0; i < pages; ++i) {
            engine::RectTransform* page =
                engine::RectTransform::CreateObject("Page", container->GetGameObject());
            page->SetSizeDelta({400, 300});
            page->SetAnchoredPosition({500.0f * static_cast<float>(i), 0.0f});
            page->GetGameObject()->AddComponent<ScrollContent>();
        }
        prev = engine::RectTransform::CreateObject("Prev", canvas)
                   ->GetGameObject()
                   ->AddComponent<engine::Button>();
        next = engine::RectTransform::CreateObject("Next", canvas)
                   ->GetGameObject()
                   ->AddComponent<engine::Button>();
        auto* scroller = frame->GetGameObject()->AddComponent<Scroller>();
        scroller->Configure(container->GetGameObject(), prev, next, 0.25f, 0.25f, false);
        scroller->Init();
        return scroller;
    }
    // A drag of dx (container units) from the current page.
    void Drag(Scroller* s, float dx) {
        // Begin, move and end happen with no frame between them. A positive dx pulls the container
        // right, towards the previous page: from page 1, +250 leads to page 0.
        engine::PointerEventData data;
        data.position = {250.0f, 480.0f};
        s->OnBeginDrag(data);
        data.position = {250.0f + dx, 480.0f};
        s->OnDrag(data);
        s->OnEndDrag(data);
    }
    engine::RectTransform* container = nullptr;
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
};

TEST_F(WidgetScrollerTest, DragEndSnapsOrPages) {
    struct Row {
        int startPage;
        float dx;
        int page;
        float duration;
    };
    // A drag of 100 snaps back and one of 250 turns the page, except at the first and last page,
    // where there is nowhere to go. A page turn takes 0.25 s per 500 units still to cover: -400
    // from page 1 leaves 100, so 0.05 s, and -250 leaves 250, so 0.125 s. The snap back after -100
    // is expected to take 0.125 s as well, not a time scaled to its 100 units.
    for (const Row& row :
         {Row{1, -100.0f, 1, 0.125f}, Row{1, -250.0f, 2, 0.125f}, Row{1, 250.0f, 0, 0.125f},
          Row{0, 250.0f, 0, 0.125f}, Row{2, -250.0f, 2, 0.125f}, Row{1, -400.0f, 2, 0.05f}}) {
        Scroller* s = Make(3);
        s->ChangePage(row.startPage, 0.0f);
        Drag(s, row.dx);
        EXPECT_EQ(s->Page(), row.page) << row.startPage << " " << row.dx;
        EXPECT_NEAR(s->LastDuration(), row.duration, 1e-4f) << row.startPage << " " << row.dx;
        // Longer than the longest expected duration, so the container has come to rest before its
        // position is read.
        StepSeconds(0.3f);
        EXPECT_NEAR(s->ContainerX(), -500.0f * static_cast<float>(row.page), 0.5f);
        EXPECT_FALSE(s->IsAnimation());
        // Each row builds a new canvas, so the old tree is removed at once instead of lingering
        // beside the next one.
        engine::DestroyImmediate(s->GetGameObject()->Root());
    }
}

TEST_F(WidgetScrollerTest, PagesWrapArrowsFollowAndEmptyIsHarmless) {
    Scroller* s = Make(3);
    int moved = 0;
    s->AddMovedAction([&] { ++moved; });
    // With three pages, index 3 wraps to 0. The next arrow does not wrap: it is disabled on page
    // 2, and a press there changes nothing.
    s->ChangePage(3, 0.0f);
    EXPECT_EQ(s->Page(), 0) << "the page count wraps to the first";
    EXPECT_FALSE(prev->Interactable());
    EXPECT_TRUE(next->Interactable());
    next->Press();
    // Lets the page change finish first, because a click during a running change is ignored.
    StepSeconds(0.3f);
    next->Press();
    StepSeconds(0.3f);
    EXPECT_EQ(s->Page(), 2);
    EXPECT_FALSE(next->Interactable());
    EXPECT_TRUE(prev->Interactable());
    next->Press();
    StepSeconds(0.3f);
    EXPECT_EQ(s->Page(), 2);
    // The jump and the two effective presses account for three moves; the press on the disabled
    // arrow adds none.
    EXPECT_EQ(moved, 3);

    // With no pages there is no count to wrap by, so a jump, an arrow step and a drag must all
    // leave the page at 0.
    Scroller* empty = Make(0);
    empty->ChangePage(0, 0.0f);
    empty->Next();
    Drag(empty, -300.0f);
    EXPECT_EQ(empty->Page(), 0);
}

} // namespace
} // namespace game::test

#include "engine/assets/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/util/AppPaths.h"

#include <filesystem>
#include <fstream>

namespace game::test {
namespace {

TEST_F(WidgetScrollerTest, HoldingAnArrowPagesOncePerIntervalUntilReleased) {
    Scroller* s = Make(5);
    s->ChangePage(0, 0.0f);
    // The next arrow in the middle of the screen, where the pointer goes down.
    next->GetGameObject()->AddComponent<engine::Image>();
    next->GetGameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    // The arrow has just been resized, so the layout is refreshed before the press is tested
    // against it.
    engine::UISystem::UpdateLayout();
    const engine::ScreenPoint centre{kWidth / 2.0f, kHeight / 2.0f};
    engine::EventSystem::PointerDown(centre);
    Step();
    ASSERT_TRUE(next->IsPressed());
    StepSeconds(0.2f);
    EXPECT_EQ(s->Page(), 0) << "the first repeat comes after one interval";
    StepSeconds(0.6f); // 0.8 s held: repeats at 0.25, 0.5 and 0.75 s
    EXPECT_EQ(s->Page(), 3);
    engine::EventSystem::PointerUp(centre);
    // Four more intervals would fit into this second, enough to reach the last page, 4, so staying
    // on 3 shows that the repeat stopped.
    StepSeconds(1.0f);
    // The release comes while the last change still runs, so its click is ignored.
    EXPECT_EQ(s->Page(), 3) << "no repeat once released";
}

TEST_F(WidgetScrollerTest, PageScalingComesFromTheTemplate) {
    const std::string dir = root_ + "/content/Prefabs/Test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Carousel.json") << R"({
      "name": "Carousel",
      "rect": {"sizeDelta": [500, 300]},
      "components": [{"type": "Canvas"},
                     {"type": "Scroller", "fields": {"_isAutoStart": true, "_container": "Container", "_isSE": false,
                      "scaleCurve": [[-1, 0.5], [0, 1], [1, 0.5]]}}],
      "children": [{"name": "Container", "rect": {"sizeDelta": [0, 300]}, "children": [
        {"name": "P0", "rect": {"sizeDelta": [400, 300], "anchoredPosition": [0, 0]},
         "components": [{"type": "ScrollContent"}]},
        {"name": "P1", "rect": {"sizeDelta": [400, 300], "anchoredPosition": [500, 0]},
         "components": [{"type": "ScrollContent"}]}]}]
    })";
    engine::AppPaths::SetContentDirs({root_ + "/content"});
    // Drops templates cached from other folders so that the file just written is read; the clear
    // at the end keeps this one from later tests.
    engine::Templates::ClearCache();
    engine::GameObject* carousel = engine::Templates::Instantiate("Prefabs/Test/Carousel");
    ASSERT_NE(carousel, nullptr);
    // With _isAutoStart set, the test calls neither Configure nor Init; these frames let the
    // scroller start and find its pages.
    Step(2);
    auto* s = carousel->GetComponent<Scroller>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->PageCount(), 2);
    s->ChangePage(0, 0.0f);
    engine::GameObject* p1 = carousel->Find("Container/P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_FLOAT_EQ(carousel->Find("Container/P0")->GetTransform().LocalScale().x, 1.0f);
    // P1 sits 500 away at a pitch of 500, which is distance 1 on the curve and gives 0.5, while
    // the centred P0 is at distance 0 and gives 1. Halfway between the keys at -1 and 0, the curve
    // yields 0.75.
    EXPECT_FLOAT_EQ(p1->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(s->GetScaleValue(-0.5f), 0.75f);
    engine::Templates::ClearCache();
}

TEST_F(WidgetScrollerTest, AScaleCurveTheTemplateCannotReadIsAnError) {
    const std::string dir = root_ + "/content/Prefabs/Test";
    std::filesystem::create_directories(dir);
    // The curve is a plain string here instead of a list of pairs, so it cannot be converted.
    std::ofstream(dir + "/BadCarousel.json") << R"({
      "name": "BadCarousel",
      "components": [{"type": "Canvas"},
                     {"type": "Scroller", "fields": {"_container": ".", "scaleCurve": "big"}}]
    })";
    engine::AppPaths::SetContentDirs({root_ + "/content"});
    engine::Templates::ClearCache();
    engine::Log::SetCapture(true);
    // Emptied just before the load, so a match for the field name can only come from this
    // template.
    engine::Log::ClearCapture();
    engine::Templates::Instantiate("Prefabs/Test/BadCarousel");
    EXPECT_NE(engine::Log::Captured().find("scaleCurve"), std::string::npos);
    engine::Log::SetCapture(false);
    engine::Templates::ClearCache();
}

} // namespace
} // namespace game::test
