/*
 * Turns presses of an engine button into throttled actions with a sound. Awake hooks the button
 * once, OnClick adds subscriptions, and each press runs through Clicked, where every subscription
 * keeps its own time of last acceptance.
 */
#include "game/framework/DialogButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/AudioManager.h"

namespace game {
namespace {

// The function-local static is built on first use, and AudioManager is asked for only when a sound
// plays.
DialogButton::SoundPlayer& Player() {
    static DialogButton::SoundPlayer player = [](const std::string& path) {
        AudioManager::Instance()->PlaySEOneShot(path, nullptr, true);
    };
    return player;
}

} // namespace

void DialogButton::SetSoundPlayer(SoundPlayer player) {
    Player() = std::move(player);
}

void DialogButton::PlayOneShot(const std::string& path) {
    // An empty player mutes the sounds without affecting the actions.
    if (Player()) {
        Player()(path);
    }
}

DialogButton::Type DialogButton::TypeFromName(const std::string& name) {
    if (auto type = EnumFromName<Type>(name)) {
        return *type;
    }
    return Type::Normal;
}

void DialogButton::Awake() {
    // Without a button hooked_ stays false, so a later OnClick tries again; once set, it keeps a
    // press from running Clicked twice.
    if (engine::Button* button = GetButton(); button && !hooked_) {
        hooked_ = true;
        button->OnClick().AddListener([this] { Clicked(); });
    }
}

engine::Button* DialogButton::GetButton() const {
    return GetComponent<engine::Button>();
}

engine::Image* DialogButton::GetImage() const {
    return GetComponent<engine::Image>();
}

void DialogButton::OnClick(std::function<void()> action, double tapSpanMilliSec) {
    Awake(); // a button added by code is hooked on its first binding
    subscriptions_.push_back({std::move(action), tapSpanMilliSec / 1000.0, -1.0});
}

void DialogButton::Clicked() {
    const double now = engine::Time::UnscaledNow();
    // Copies: an action may add bindings or close the dialog.
    const std::size_t count = subscriptions_.size();
    // Bindings added by an action wait for the next tap; the second bound covers a list that
    // shrank meanwhile.
    for (std::size_t i = 0; i < count && i < subscriptions_.size(); ++i) {
        Subscription& s = subscriptions_[i];
        // With a span of 0.5 s and a tap accepted at 10.0, one at 10.3 is dropped and one at 10.5
        // passes. Dropped taps do not extend the wait.
        if (s.lastAccepted >= 0.0 && now - s.lastAccepted < s.spanSeconds) {
            continue;
        }
        // Set before the enable check, so the refusal sound is throttled too.
        s.lastAccepted = now;
        if (!enable_) {
            PlayOneShot("Sounds/ng");
            continue;
        }
        PlaySound();
        std::function<void()> action = s.action;
        if (action) {
            action();
        }
    }
}

void DialogButton::PlaySound() const {
    switch (type_) {
    case Type::Normal:
        PlayOneShot("Sounds/button00");
        break;
    case Type::Close:
    case Type::Cancel:
        PlayOneShot("Sounds/cancell");
        break;
    case Type::None:
        break;
    }
}

void DialogButton::Tap() {
    if (engine::Button* button = GetButton()) {
        button->Press();
    } else {
        Clicked();
    }
}

} // namespace game
