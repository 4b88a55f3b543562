#pragma once

#include "game/gameplay/charainfo/StillPatterns.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SpriteAtlas;
} // namespace engine

namespace game {

// The full-screen viewer of a character's special still: its layered parts
// by pattern, a change button that steps through the patterns, a tap on the
// picture that fades the bottom bar out and in, sharing and closing.
class StillDetail : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Friend/StillDetail";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFooterWithBanner = 176.0f;

    static StillDetail* Create(int charaID);

    int CharaID() const { return _charaID; }
    int Pattern() const { return patterns_.Current(); }
    bool IsReady() const { return ready_; }

    void Show();
    void TapScreen();
    void TapShare();
    void Close();

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;

private:
    engine::Coroutine WaitForScenario();
    void FollowAdRemoval();
    void Bind();

    engine::Handle<engine::GameObject> _transBackground;
    engine::Handle<engine::Image> _imgParts;
    engine::Handle<engine::CanvasGroup> _cgBottom;
    engine::Handle<engine::Button> _btnChange;
    engine::Handle<engine::Button> _btnShare;
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::Button> _btnScreen;
    engine::Handle<engine::RectTransform> _rectFooterCanvas;

    int _charaID = 1;
    StillPatterns patterns_;
    std::shared_ptr<engine::SpriteAtlas> _spriteAtlas;
    bool fading_ = false;
    bool ready_ = false;
};

} // namespace game
