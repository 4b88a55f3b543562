#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/EnumNames.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

// The tap binding of dialog buttons: a throttled click with the click sound
// of its kind. Stands on the button object next to its engine::Button until
// the shared common button takes its place (same OnClick contract).
class DialogButton : public engine::Component {
public:
    GAME_NESTED_ENUM(Type, None = -1, Normal = 0, Close = 1, Cancel = 2)

    // Plays a one-shot effect by resource path, stopping one still playing;
    // by default through the sound player (AudioManager).
    using SoundPlayer = std::function<void(const std::string& path)>;
    static void SetSoundPlayer(SoundPlayer player);
    static void PlayOneShot(const std::string& path);

    // The kind from a name of the defaults file; anything unknown is Normal.
    static Type TypeFromName(const std::string& name);

    // Adds a subscription for as long as this component lives: the first tap
    // passes, taps within tapSpanMilliSec of the last accepted one are dropped.
    void OnClick(std::function<void()> action, double tapSpanMilliSec);
    void PlaySound() const;

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    void SetEnable(bool enable) { enable_ = enable; }
    bool IsEnable() const { return enable_; }
    engine::Button* GetButton() const;
    engine::Image* GetImage() const;
    // Taps it as the player would (tests, scripted input).
    void Tap();

protected:
    void Awake() override;

private:
    struct Subscription {
        std::function<void()> action;
        double spanSeconds = 0.0;
        double lastAccepted = -1.0;
    };
    void Clicked();

    Type type_ = Type::Normal;
    bool enable_ = true;
    std::vector<Subscription> subscriptions_;
    bool hooked_ = false;
};

} // namespace game
