/*
 * Declares the component through which the chat screen drives its answer area: Init takes the
 * callbacks for opening, hinting and choosing, SetChoiceTxt takes the answers of one step, and the
 * other calls change what is visible. Child widgets are kept as handles and the accessors return
 * what the handle yields, so a caller has to expect null. IsVisibleHint lets the owner tell
 * whether a hint item still has to be spent.
 */
#pragma once

#include "game/gameplay/LimeAnswer.h"
#include "game/gameplay/TalkManager.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class LimeChoice;

// The answer keyboard: a bar that opens it (and steps an ending), three
// answers in a shuffled order with their rating marks, the hint-glasses
// button with its balloon, the lock while his reply is pending and the
// tutorial's pointing hand.
class LimeKeyboard : public engine::Component, public engine::TemplateBindable {
public:
    // Added to the bottom inset of the message list while the keyboard is open: a base of 312
    // becomes 880, a base of 136 becomes 704.
    static constexpr float OpenHeight = 568.0f;

    // The chat screen passes true for isDebug in a debug build and also when the translator code
    // matches, so the flag is wider than the build type.
    void Init(bool isDebug, std::function<void()> openAction, std::function<void()> hintAction,
              std::function<void(LimeAnswer)> choiceAction);
    void SetChoiceTxt(const TalkManager::Node& answers);
    void VisibleHint();
    void Open(bool open, float duration);
    void ShowHand();
    // The chat screen passes false when it closes with the tutorial step still pending, and true
    // once that step is not the current one.
    void HideHand(bool destroy);
    void VisibleHintBalloon(bool visible);
    void Scaling(bool on);

    bool IsVisibleHint() const { return _isVisibleHint; }
    engine::Image* ImgHintBalloon() const { return _imgHintBalloon.Get(); }
    engine::Image* ImgLock() const { return _imgLock.Get(); }
    engine::Text* TxtDebugReceiveTime() const { return _txtDebugReceiveTime.Get(); }
    const std::vector<LimeChoice*>& Choices() const { return _choices; }
    engine::GameObject* Hand() const { return _objHand.Get(); }
    engine::RectTransform* RtKeyboard() const { return _rtKeyboard.Get(); }
    engine::CanvasGroup* AnswerGroup() const { return _canvasGroup.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void OnDestroy() override;

private:
    void SetSwipe(bool enabled);

    std::vector<LimeChoice*> _choices;
    engine::Handle<engine::Button> _btnOpen;
    engine::Handle<engine::Button> _btnHint;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::RectTransform> _rtKeyboard;
    engine::Handle<engine::GameObject> _objHand;
    engine::Handle<engine::Image> _imgHintBalloon;
    engine::Handle<engine::Image> _imgLock;
    engine::Handle<engine::Text> _txtDebugReceiveTime;
    engine::Handle<engine::GameObject> _arrow;
    bool _isVisibleHint = false;
    engine::Tween slide_;
};

} // namespace game
