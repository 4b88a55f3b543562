/*
 * Connects an answer button to its rating. BindFields reads the rating from the template, and
 * Choice passes it to the callback when the button is tapped.
 */
#include "game/gameplay/chat/LimeChoice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

void LimeChoice::BindFields(engine::FieldBinder& binder) {
    // The current answer's name is the starting text, so if the binder leaves it unchanged, it
    // parses back to the same answer.
    std::string answer = EnumToName(_choiceAnswer);
    binder.Value("_choiceAnswer", answer);
    if (auto parsed = EnumFromName<LimeAnswer>(answer)) {
        _choiceAnswer = *parsed;
    } else {
        // An unknown name is logged and the previous answer stays in force.
        engine::Log::Error("LimeChoice: unknown _choiceAnswer '" + answer + "' in " + binder.TemplatePath());
    }
    binder.Bind("_btnChoice", _btnChoice);
    binder.Bind("_txtChoice", _txtChoice);
    binder.Bind("_txtDebugPoint", _txtDebugPoint);
    binder.Bind("_imgAnswer", _imgAnswer);
}

void LimeChoice::Choice(std::function<void(LimeAnswer)> action) {
    engine::Button* button = _btnChoice.Get();
    if (!button) {
        return;
    }
    button->OnClick().RemoveAllListeners();
    const LimeAnswer answer = _choiceAnswer;
    button->OnClick().AddListener(*this, [action = std::move(action), answer] {
        if (action) {
            action(answer);
        }
    });
}

void LimeChoice::Hint(bool visible) {
    if (engine::Image* mark = _imgAnswer.Get()) {
        // The mark is hidden by alpha alone, so its object stays active.
        mark->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

} // namespace game
