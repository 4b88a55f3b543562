/*
 * Holds a typed value and keeps a text and a placeholder graphic in step with it. While focused,
 * three event-system subscriptions feed Insert, Key and Compose; edits to the value go through
 * SetText, which applies the limit, refreshes the display and then raises the change event.
 * Activation and deactivation pair those subscriptions with the focus, and LateUpdate notices when
 * the focus has gone to another object.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

// Counts decoded code points, not bytes, so a cut can't split a multi-byte character: "añbc" with
// limit 3 becomes "añb".
std::string InputField::Limit(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    const auto points = Utf8::Decode(text);
    if (static_cast<int>(points.size()) <= limit) {
        return text;
    }
    return Utf8::Encode(points, 0, static_cast<std::size_t>(limit));
}

void InputField::Awake() {
    Selectable::Awake();
    auto find = [this](const std::string& path) -> GameObject* {
        return path.empty() ? nullptr : GetGameObject()->Find(path);
    };
    if (GameObject* o = find(textPath_)) {
        SetTextComponent(o->GetComponent<Text>());
    }
    if (GameObject* o = find(placeholderPath_)) {
        SetPlaceholder(o->GetComponent<Graphic>());
    }
    Refresh();
}

Text* InputField::TextComponent() const {
    return textComponent_.Get();
}
void InputField::SetTextComponent(Text* text) {
    textComponent_ = Handle<Text>(text);
    Refresh();
}
Graphic* InputField::Placeholder() const {
    return placeholder_.Get();
}
void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = Handle<Graphic>(placeholder);
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Passing the current value through SetText applies a smaller limit at once and raises the
    // change event if text was cut.
    SetText(text_);
}

void InputField::SetText(std::string text) {
    text = Limit(text, characterLimit_);
    if (text == text_) {
        // The display can be stale even when the value is not: Insert clears the composition
        // first, and text refused by the limit leaves text_ unchanged.
        Refresh();
        return;
    }
    text_ = std::move(text);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) {
        t->SetText(text_ + composition_);
    }
    if (Graphic* p = placeholder_.Get()) {
        p->SetEnabled(text_.empty() && composition_.empty());
    }
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        ActivateInputField();
    }
}

void InputField::ActivateInputField() {
    // A second activation would subscribe again and overwrite the ids needed to remove the first
    // subscriptions.
    if (focused_) {
        return;
    }
    focused_ = true;
    EventSystem::SetFocus(GetGameObject());
    Handle<InputField> self(this);
    textSub_ = EventSystem::TextInput().Add(*this, [self](const std::string& s) {
        if (self) {
            self->Insert(s);
        }
    });
    keySub_ = EventSystem::KeyInput().Add(*this, [self](const std::string& k) {
        if (self) {
            self->Key(k);
        }
    });
    compositionSub_ = EventSystem::CompositionInput().Add(*this, [self](const std::string& c) {
        if (self) {
            self->Compose(c);
        }
    });
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before any outside call, so a nested deactivation returns at the guard and the end
    // event is not raised twice.
    focused_ = false;
    EventSystem::TextInput().Remove(textSub_);
    EventSystem::KeyInput().Remove(keySub_);
    EventSystem::CompositionInput().Remove(compositionSub_);
    composition_.clear();
    // After a tap elsewhere the focus already belongs to another object, which must keep it.
    if (EventSystem::Focus() == GetGameObject()) {
        EventSystem::SetFocus(nullptr);
    }
    Refresh();
    onEndEdit_.Invoke(text_);
}

void InputField::Insert(const std::string& utf8) {
    if (!focused_) {
        return;
    }
    // The committed text replaces the composition; left in place, it would be shown after the new
    // text.
    composition_.clear();
    SetText(text_ + utf8);
}

void InputField::Key(const std::string& key) {
    if (!focused_) {
        return;
    }
    if (key == "backspace") {
        auto points = Utf8::Decode(text_);
        if (!points.empty()) {
            points.pop_back();
            SetText(Utf8::Encode(points, 0, points.size()));
        }
    } else if (key == "return") {
        DeactivateInputField();
    }
}

void InputField::Compose(const std::string& composition) {
    if (!focused_) {
        return;
    }
    composition_ = composition;
    Refresh();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (focused_ && EventSystem::Focus() != GetGameObject()) {
        DeactivateInputField(); // a tap elsewhere took the focus
    }
}

void InputField::OnDisable() {
    // Ends the edit first, so a disabled field keeps neither its subscriptions nor the focus.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
