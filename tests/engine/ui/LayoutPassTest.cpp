// The layout phase runs the layout controllers only after a change, in tree
// order (parents first), and forgets the ones destroyed.
#include "UiTestSupport.h"

#include "engine/ui/LayoutGroup.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> runs;

// A group that only records when it is laid out.
class CountingGroup : public engine::LayoutGroup {
public:
    float PreferredSize(int) override { return 0; }
    void SetLayout() override { runs.push_back(GetGameObject()->Name()); }
};

class LayoutPassTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        runs.clear();
        canvas = MakeCanvas("Canvas")->GetGameObject();
        outer = engine::RectTransform::CreateObject("Outer", canvas)->GetGameObject();
        inner = engine::RectTransform::CreateObject("Inner", outer)->GetGameObject();
        // Added child first, so creation order differs from tree order.
        inner->AddComponent<CountingGroup>();
        outer->AddComponent<CountingGroup>();
        StepFrames(2);
        runs.clear();
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* outer = nullptr;
    engine::GameObject* inner = nullptr;
};

TEST_F(LayoutPassTest, NothingChangedRunsNoController) {
    StepFrames(10);
    EXPECT_TRUE(runs.empty());
}

TEST_F(LayoutPassTest, AChangeRunsParentsBeforeChildrenOnce) {
    engine::RectTransform::Of(inner)->SetSizeDelta({30, 40});
    StepFrames(3);
    EXPECT_EQ(runs, (std::vector<std::string>{"Outer", "Inner"}));
}

TEST_F(LayoutPassTest, ADestroyedOrHiddenControllerIsNotRun) {
    engine::Destroy(outer->GetComponent<CountingGroup>());
    StepFrames(1);
    engine::GameObject* other = engine::RectTransform::CreateObject("Other", canvas)->GetGameObject();
    other->AddComponent<CountingGroup>();
    other->SetActive(false);
    runs.clear();
    engine::RectTransform::Of(inner)->SetSizeDelta({50, 40});
    StepFrames(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"Inner"}));
}

} // namespace
