#pragma once

#include "game/gameplay/loginbonus/LoginBonusCard.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// One face-down card of the login bonus. A tap scratches it: its cover
// fades, its items go to the ledger and the day's progress is saved; a
// reveal fades the covers of the cards left.
class ScratchItem : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr const char* kTapSound = "Sounds/login_item";

    void Init(const LoginBonusCard& card, int index);
    void SetOpenedCallback(Action callback) { _openedCallback = std::move(callback); }
    // The scratch of a tapped card.
    void Open();
    // The reveal of a card not scratched: only when isOpen, then callback.
    void NonItemOpen(bool isOpen, Action callback);
    // The cover clear at once.
    void Opened();
    void OpenCallback(Action callback) { SetOpenedCallback(std::move(callback)); }

    bool IsCoverClear() const;
    int Index() const { return _index; }
    const LoginBonusCard& Card() const { return card_; }

    void BindFields(engine::FieldBinder& binder) override;

private:
    void OnTap();
    void FadeCover(Action then);
    void Grant();

    engine::Handle<BaseButton> _button;
    engine::Handle<engine::Text> _label;
    engine::Handle<engine::Image> _scratchTapArea;
    int _index = 0;
    LoginBonusCard card_;
    Action _openedCallback;
    bool scratched_ = false;
};

} // namespace game
