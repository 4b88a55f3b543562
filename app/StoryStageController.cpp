/*
 * A button press opens a story screen on the stage object, and while the toggle is on the
 * per-frame update presses that screen's progress button in the player's place. story_ links the
 * two paths: OpenStory sets it and Update reads it through the handle every frame. idle_ gathers
 * the time a finished line has stood and returns to zero whenever tapping is not wanted.
 */
#include "app/StoryStageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/gameplay/story/StoryJson.h"
#include "game/gameplay/story/StoryScreen.h"

namespace app {
namespace {

// How long the auto play lets a shown line stand before it taps on.
constexpr float kAutoPlayPause = 0.3f;
constexpr float kAutoPlayLongestHold = 2.0f;

} // namespace

void StoryStageController::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnDate", _btnDate);
    b.Bind("_toggleAutoPlay", _toggleAutoPlay);
    b.Bind("_txtFinished", _txtFinished);
    b.Bind("_stage", _stage);
}

void StoryStageController::Start() {
    if (_btnDate) {
        _btnDate->OnClick().AddListener(*this, [this] { OpenStory(); });
    }
}

void StoryStageController::OpenStory() {
    // Further presses do nothing while story_ still yields a screen, so two stories never share
    // the stage.
    if (story_) {
        return;
    }
    game::StoryScreen* story = game::StoryScreen::CreateStoryScreen(_stage.Get());
    if (!story) {
        return;
    }
    story_ = story;
    // The callback holds a handle instead of a bare this and tests it before touching the count or
    // the label, because the story may finish after this component is gone.
    engine::Handle<StoryStageController> self(this);
    story->Init(1, 0, false, [self] {
        if (self) {
            ++self->finished_;
            if (self->_txtFinished) {
                self->_txtFinished->SetText("已結束：" + std::to_string(self->finished_));
            }
        }
    });
}

void StoryStageController::Update() {
    game::StoryScreen* story = story_.Get();
    if (!story || !_toggleAutoPlay || !_toggleAutoPlay->IsOn() || !story->IsOpened() || story->IsClosing()) {
        idle_ = 0.0f;
        return;
    }
    const auto& cells =
        game::StoryJson::At(game::StoryJson::Member(game::NuvaNuvaKunManager::Instance()->GetStoryJson(),
                                                    story->StoryCharacter()),
                            static_cast<std::size_t>(story->Chapter()));
    const bool autoCell = game::StoryJson::Bool(
        game::StoryJson::At(cells, static_cast<std::size_t>(story->StoryProgress())), "auto");
    // Cells marked "auto" advance without a tap, and a line still being written out must not be
    // cut short, so both restart the pause from zero.
    if (autoCell || !story->IsLineShown()) {
        idle_ = 0.0f;
        return;
    }
    // A running effect holds the tap a while; closed eyes would hold it for good.
    idle_ += engine::Time::Current().deltaTime;
    // With frames of 0.25 s, a quiet story is tapped on the second frame (0.5 >= 0.3), a busy one
    // on the eighth (2.0).
    if ((idle_ >= kAutoPlayPause && !story->IsBusy()) || idle_ >= kAutoPlayLongestHold) {
        idle_ = 0.0f;
        story->OnClickProgressButton();
    }
}

} // namespace app
