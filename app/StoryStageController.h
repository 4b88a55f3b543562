#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace game {
class StoryScreen;
}

namespace app {

// The story stage of scripted plays (--story-stage): a button opens
// character 1's date story the way the chat screen does, a label counts the
// finished callbacks, and "auto play" taps on by itself wherever the player
// would have to (lines that do not advance by themselves), once the line is
// shown and no effect runs.
class StoryStageController : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Demo/StoryStage";

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;
    void Update() override;

private:
    void OpenStory();

    engine::Handle<engine::Button> _btnDate;
    engine::Handle<engine::Toggle> _toggleAutoPlay;
    engine::Handle<engine::Text> _txtFinished;
    engine::Handle<engine::GameObject> _stage;
    engine::Handle<game::StoryScreen> story_;
    int finished_ = 0;
    float idle_ = 0.0f;
};

} // namespace app
