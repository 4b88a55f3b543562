#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

#include <functional>
#include <string>

namespace engine {
class Text;
} // namespace engine

namespace game {

// The nickname input of the name-change dialog (template
// "Prefabs/Dialog/NameInputField"): filled with the current nickname when
// made, checked against the font list and the Shift_JIS length, saved as
// the player's nickname with a white flash of its text.
class NameInputField : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* Success = "success";
    static constexpr const char* RuleText = "※英文字母、中文組合10個文字以内\n（暱稱在遊戲進行中也能變更）";
    static constexpr int MaxBytes = 20;
    static constexpr float FlashSeconds = 0.3f;

    // Where the nickname is read from and saved to (the player record).
    struct NameStore {
        std::function<std::string()> get;
        std::function<void(const std::string&)> save;
    };
    static void SetNameStore(NameStore store);

    // The text input (its child "Text" shows the text).
    engine::InputField* InputField() const { return _inputField.Get(); }
    // The input's current text ("" without an input).
    std::string Text() const;
    // Sets the text as typing does (the input raises OnValueChanged when it changes).
    void SetText(const std::string& text);

    // Success, or the rule text to show.
    std::string IsValidate() const;
    void SaveName();

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;

private:
    engine::Text* TextElement() const;

    engine::Handle<engine::InputField> _inputField;
};

} // namespace game
