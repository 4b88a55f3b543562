#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Unit.h"
#include "game/framework/ButtonType.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class SpriteAtlas;
} // namespace engine

namespace game {

// The common button: a throttled click (callers pass 100 ms) with the click
// sound of its type. A disabled one stays tappable and answers "Sounds/ng".
//
//   button->OnClick([this] { Next(); }, 100);
class BaseButton : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* SoundNormal = "Sounds/button00";
    static constexpr const char* SoundCancel = "Sounds/cancell";
    static constexpr const char* SoundNg = "Sounds/ng";

    // Plays a one-shot effect by path, cutting one still playing; default:
    // the sound player.
    using SoundPlayer = std::function<void(const std::string& path)>;
    static void SetSoundPlayer(SoundPlayer player);

    // Adds a subscription for as long as this component lives: the first
    // click passes, clicks within tapSpanMilliSec of the last accepted one
    // are dropped (per subscription).
    virtual void OnClick(std::function<void()> action, double tapSpanMilliSec);
    virtual void SetImage(const std::string& imgName, const std::string& spriteAtlasName);
    virtual void SetImage(const std::string& imgName,
                          const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas);
    void PlaySound() const;

    ButtonType Type() const { return _type; }
    void SetType(ButtonType type) { _type = type; }
    void SetEnable(bool flg) { _enable = flg; }
    bool IsEnable() const { return _enable; }
    engine::Button* GetButton() const;
    // Clicks as a tap would (tests, scripted input).
    void Tap();

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;

private:
    void Hook();

    engine::Handle<engine::Button> _button;
    ButtonType _type = ButtonType::Normal;
    bool _enable = true;
    engine::Subject<engine::Unit> _clicks;
    bool _hooked = false;
};

} // namespace game
