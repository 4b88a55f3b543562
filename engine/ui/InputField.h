#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A one-line text entry: a tap focuses it; typed text (and the IME's
// composition, shown but not yet part of the value) goes in up to the
// character limit; Return or a tap elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises OnValueChanged when it changes.
    void SetText(std::string text);
    // In characters (code points); 0 = no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);
    void SetTextComponentPath(std::string path) { textPath_ = std::move(path); }
    void SetPlaceholderPath(std::string path) { placeholderPath_ = std::move(path); }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;
    // Input while focused (the event system's text, key and IME events).
    void Insert(const std::string& utf8);
    void Key(const std::string& key);
    void Compose(const std::string& composition);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    static std::string Limit(const std::string& text, int limit);

    std::string text_;
    std::string composition_;
    int characterLimit_ = 0;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    std::string textPath_;
    std::string placeholderPath_;
    bool focused_ = false;
    Event<const std::string&>::Id textSub_ = 0, keySub_ = 0, compositionSub_ = 0;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

} // namespace engine
