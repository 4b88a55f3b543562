#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace game {

// The tester's story launcher (debug builds only): a panel to pick a
// character and a chapter and start that story under the panel; a button
// shows or hides the panel.
class DebugEventStart : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Story/DebugEventStart";

    int SelectedCharacter() const { return _character; }
    int SelectedChapter() const { return _chapter; }
    bool IsShown() const { return _isShown; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    void ShowLabels();
    void SetShown(bool shown);

    engine::Handle<engine::CanvasGroup> _panel;
    engine::Handle<engine::Button> _btnShowHide;
    engine::Handle<engine::Text> _txtCharacterName;
    engine::Handle<engine::Button> _btnCharacterLeft;
    engine::Handle<engine::Button> _btnCharacterRight;
    engine::Handle<engine::Text> _txtChapter;
    engine::Handle<engine::Button> _btnChapterLeft;
    engine::Handle<engine::Button> _btnChapterRight;
    engine::Handle<engine::Button> _btnStart;
    int _character = 1;
    int _chapter = 0;
    bool _isShown = true;
};

} // namespace game
