/*
 * Passes clicks from the engine button into a subject, from which each OnClick subscription
 * throttles, plays a sound and runs its action. The engine button is wired once, either in Awake
 * or by the first OnClick that finds it. Sounds go to a replaceable player shared by all buttons,
 * or to AudioManager when none is set.
 */
#include "game/framework/BaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "game/framework/AudioManager.h"
#include "game/framework/FileManager.h"

namespace game {

namespace {

// A function-local static exists from its first use, so a player can be set at any point of
// start-up.
BaseButton::SoundPlayer& Player() {
    static BaseButton::SoundPlayer player;
    return player;
}

void PlayOneShot(const std::string& path) {
    if (Player()) {
        Player()(path);
        return;
    }
    AudioManager::Instance()->PlaySEOneShot(path, nullptr, true);
}

} // namespace

void BaseButton::SetSoundPlayer(SoundPlayer player) {
    Player() = std::move(player);
}

void BaseButton::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_button", _button, false);
    // The current type's name is the starting value for the binder. A name that matches no type is
    // logged and leaves _type as it was.
    std::string type = EnumToName(_type);
    binder.Value("_type", type);
    if (auto parsed = EnumFromName<ButtonType>(type)) {
        _type = *parsed;
    } else {
        engine::Log::Error("BaseButton: unknown _type '" + type + "' in " + binder.TemplatePath());
    }
}

void BaseButton::Awake() {
    if (!_button) {
        _button = GetComponent<engine::Button>();
    }
    Hook();
}

engine::Button* BaseButton::GetButton() const {
    return _button.Get();
}

// Safe to repeat: _hooked prevents a second listener, which would double every click. Without a
// button the flag stays false, so a later call can still connect.
void BaseButton::Hook() {
    if (_hooked || !_button) {
        return;
    }
    _hooked = true;
    engine::Handle<BaseButton> self(this);
    _button->OnClick().AddListener(*this, [self] {
        if (self) {
            self->_clicks.OnNext(engine::Unit{});
        }
    });
}

void BaseButton::OnClick(std::function<void()> action, double tapSpanMilliSec) {
    Hook();
    engine::Handle<BaseButton> self(this);
    // The span is converted from milliseconds to seconds, so 100 becomes 0.1. Throttling comes
    // before the enable check, so a click on a disabled button also uses up the span.
    _clicks.AsObservable()
        .ThrottleFirst(tapSpanMilliSec / 1000.0)
        .Subscribe(*this, [self, action](const engine::Unit&) {
            if (!self) {
                return;
            }
            if (!self->_enable) {
                PlayOneShot(SoundNg);
                return;
            }
            // The sound is started before the action, and the button is not touched afterwards,
            // since the action may destroy it.
            self->PlaySound();
            if (action) {
                action();
            }
        });
}

// Without an engine button the click goes straight to the subject, so subscribers are still
// reached.
void BaseButton::Tap() {
    if (_button) {
        _button->Press();
    } else {
        _clicks.OnNext(engine::Unit{});
    }
}

void BaseButton::PlaySound() const {
    switch (_type) {
    case ButtonType::Normal:
        PlayOneShot(SoundNormal);
        break;
    case ButtonType::Close:
    case ButtonType::Cancel:
        PlayOneShot(SoundCancel);
        break;
    case ButtonType::None:
        break;
    }
}

void BaseButton::SetImage(const std::string& imgName, const std::string& spriteAtlasName) {
    SetImage(imgName, FileManager::Instance()->GetSpriteAtlas("SpriteAtlas/" + spriteAtlasName));
}

void BaseButton::SetImage(const std::string& imgName,
                          const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas) {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image || !spriteAtlas) {
        engine::Log::Warning("BaseButton: no image or atlas for " + imgName);
        return;
    }
    image->SetSprite(spriteAtlas->GetSprite(imgName));
}

} // namespace game
