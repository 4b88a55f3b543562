/*
 * Connects a text input to a nickname store supplied from outside through two callbacks. Awake
 * fills the input from the store, IsValidate judges the current text, and SaveName writes it back
 * and flashes the label. The store is shared by all instances.
 */
#include "game/framework/NameInputField.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "game/framework/TextFontCheck.h"

namespace game {
namespace {

NameInputField::NameStore& Store() {
    static NameInputField::NameStore store;
    return store;
}

} // namespace

void NameInputField::SetNameStore(NameStore store) {
    Store() = std::move(store);
}

void NameInputField::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_inputField", _inputField);
}

void NameInputField::Awake() {
    // Without a getter the field starts empty, so the store has to be set before the component
    // awakes.
    SetText(Store().get ? Store().get() : std::string());
}

engine::Text* NameInputField::TextElement() const {
    engine::GameObject* label = _inputField ? _inputField->GetGameObject()->Find("Text") : nullptr;
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

std::string NameInputField::Text() const {
    return _inputField ? _inputField->GetText() : std::string();
}

void NameInputField::SetText(const std::string& text) {
    if (_inputField) {
        _inputField->SetText(text);
    }
}

std::string NameInputField::IsValidate() const {
    const std::string text = Text();
    const int bytes = TextFontCheck::GetSJISByteCount(text);
    engine::Log::Info("名前のバイト数:" + std::to_string(bytes));
    // The limit counts Shift_JIS bytes: ten two-byte characters make 20 and pass, eleven make 22
    // and fail. Empty text fails on the lower bound.
    if (TextFontCheck::IsNameValidate(text) && bytes >= 1 && bytes <= MaxBytes) {
        return Success;
    }
    return RuleText;
}

void NameInputField::SaveName() {
    const std::string text = Text();
    engine::Log::Info("變更暱稱" + text);
    if (Store().save) {
        // The text is stored as it stands; callers check IsValidate first.
        Store().save(text);
    }
    engine::Text* label = TextElement();
    if (!label) {
        return;
    }
    // Read before the tween starts, so the second half of the flash can return to it.
    const engine::Color before = label->GetColor();
    engine::TweenManager::Default()
        .CreateSequence(*label)
        .Append(engine::TweenColor(label, engine::Color::White(), FlashSeconds))
        .Append(engine::TweenColor(label, before, FlashSeconds));
}

} // namespace game
