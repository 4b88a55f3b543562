#pragma once

#include "game/gameplay/LimeAnswer.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

// One answer button of the keyboard: the answer's text, its rating mark
// (shown by the hint glasses) and, for testers, its points.
class LimeChoice : public engine::Component, public engine::TemplateBindable {
public:
    LimeAnswer ChoiceAnswer() const { return _choiceAnswer; }
    // Replaces the button's listeners by one that calls action with this answer.
    void Choice(std::function<void(LimeAnswer)> action);
    void Hint(bool visible);

    engine::Button* BtnChoice() const { return _btnChoice.Get(); }
    engine::Text* TxtChoice() const { return _txtChoice.Get(); }
    engine::Text* TxtDebugPoint() const { return _txtDebugPoint.Get(); }
    engine::Image* ImgAnswer() const { return _imgAnswer.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    LimeAnswer _choiceAnswer = LimeAnswer::bad;
    engine::Handle<engine::Button> _btnChoice;
    engine::Handle<engine::Text> _txtChoice;
    engine::Handle<engine::Text> _txtDebugPoint;
    engine::Handle<engine::Image> _imgAnswer;
};

} // namespace game
