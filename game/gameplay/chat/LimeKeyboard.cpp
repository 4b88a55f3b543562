/*
 * Operates the answer keyboard. Init wires the buttons, SetChoiceTxt fills in a set of answers,
 * and Open either slides the panel up or puts it straight back into its closed state. An opening
 * slide holds a screen blocker until it ends or is cut short. The hand, the hint balloon and the
 * open bar run endless loops, so their methods kill the old tweens before they start new ones.
 * _isVisibleHint links the hint to Open: once the hint is used, the balloon stays away until new
 * answers are set.
 */
#include "game/gameplay/chat/LimeKeyboard.h"

#include "game/framework/BlockScreen.h"
#include "game/framework/GameRandom.h"
#include "game/framework/ScreenManager.h"
#include "game/gameplay/chat/LimeChoice.h"
#include "game/gameplay/overlay/MotionTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

void LimeKeyboard::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_choices", _choices);
    binder.Bind("_btnOpen", _btnOpen);
    binder.Bind("_btnHint", _btnHint);
    binder.Bind("_canvasGroup", _canvasGroup);
    binder.Bind("_rtKeyboard", _rtKeyboard);
    binder.Bind("_objHand", _objHand, false);
    binder.Bind("_imgHintBalloon", _imgHintBalloon);
    binder.Bind("_imgLock", _imgLock);
    binder.Bind("_txtDebugReceiveTime", _txtDebugReceiveTime);
    binder.Bind("_arrow", _arrow, false);
}

void LimeKeyboard::Init(bool isDebug, std::function<void()> openAction, std::function<void()> hintAction,
                        std::function<void(LimeAnswer)> choiceAction) {
    if (engine::Button* open = _btnOpen.Get()) {
        // Old listeners go first, so a second Init replaces the action instead of running both on
        // one tap.
        open->OnClick().RemoveAllListeners();
        open->OnClick().AddListener(*this, [action = std::move(openAction)] {
            if (action) {
                action();
            }
        });
    }
    if (engine::Button* hint = _btnHint.Get()) {
        hint->OnClick().RemoveAllListeners();
        hint->OnClick().AddListener(*this, [action = std::move(hintAction)] {
            if (action) {
                action();
            }
        });
    }
    for (LimeChoice* choice : _choices) {
        // Each choice gets its own copy of the action, whereas the open and hint actions have a
        // single user and are moved.
        choice->Choice(choiceAction);
        if (engine::Text* point = choice->TxtDebugPoint()) {
            point->SetAlpha(isDebug ? 1.0f : 0.0f);
        }
    }
}

void LimeKeyboard::SetChoiceTxt(const TalkManager::Node& answers) {
    // The new answers have not been hinted at yet, so the balloon may appear again at the next
    // opening.
    _isVisibleHint = false;
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        LimeChoice* choice = _choices[i];
        // Answer i goes to _choices[i], whose rating was fixed by its template, so the order of
        // the data must match the order of _choices.
        const TalkManager::Node answer = answers[static_cast<int>(i)];
        if (engine::Image* mark = choice->ImgAnswer()) {
            mark->SetAlpha(0.0f);
        }
        if (engine::Text* text = choice->TxtChoice()) {
            text->SetText(answer["text"].AsString());
        }
        if (engine::Text* point = choice->TxtDebugPoint()) {
            point->SetText(answer["point"].AsString());
        }
        // Only the place on screen is shuffled. The order of _choices is untouched, so texts and
        // ratings stay paired.
        choice->GetGameObject()->SetSiblingIndex(GameRandom::Range(0, 2));
    }
}

void LimeKeyboard::VisibleHint() {
    // Remembered so that later openings with the same answers do not raise the balloon again.
    _isVisibleHint = true;
    for (LimeChoice* choice : _choices) {
        choice->Hint(true);
    }
    VisibleHintBalloon(false);
}

void LimeKeyboard::SetSwipe(bool enabled) {
    if (!ScreenManager::IsExist()) {
        return;
    }
    if (ScreenBase* current = ScreenManager::Instance()->CurrentScreenBase()) {
        current->SetIsEnableSwipeAction(enabled);
    }
}

void LimeKeyboard::Open(bool open, float duration) {
    engine::RectTransform* keyboard = _rtKeyboard.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    // A slide still running ends first (and takes its blocker with it).
    slide_.Kill();
    // Closing sets the end state at once, without a tween; duration matters only for opening.
    if (!open) {
        ShowHand();
        if (group) {
            // An invisible group could still catch taps, so interaction and raycasts are switched
            // off along with the alpha.
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        if (engine::GameObject* arrow = _arrow.Get()) {
            arrow->GetTransform().SetLocalScale({1.0f, 1.0f});
        }
        if (keyboard) {
            keyboard->SetAnchoredPosition({keyboard->AnchoredPosition().x, 0.0f});
        }
        VisibleHintBalloon(false);
        return;
    }
    // The kill above has already released the blocker of an earlier slide, so each Show here is
    // paired with its own Remove.
    BlockScreen::Show();
    SetSwipe(false);
    HideHand(false);
    if (group) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (engine::GameObject* arrow = _arrow.Get()) {
        // A negative y scale turns the arrow upside down while the keyboard is open.
        arrow->GetTransform().SetLocalScale({1.0f, -1.0f});
    }
    // The blocker goes exactly once: when the slide ends or when it is cut
    // short (a new open or close, the keyboard destroyed). The slide belongs
    // to no object, so that its end always runs.
    auto released = std::make_shared<bool>(false);
    engine::Handle<LimeKeyboard> self(this);
    // Both tween callbacks hold copies of this lambda but share one flag, so a kill reported after
    // completion does nothing. Completion turns swiping back on; a kill leaves it as it is.
    auto release = [released, self](bool swipeBack) {
        if (*released) {
            return;
        }
        *released = true;
        BlockScreen::Remove();
        if (swipeBack && self) {
            self->SetSwipe(true);
        }
    };
    if (!keyboard) {
        // Without a panel there is no slide to end, so the blocker is released immediately or it
        // would stay up.
        release(true);
    } else {
        // The slide has no owner and can outlast the panel, so each step checks the handle before
        // it moves anything.
        engine::Handle<engine::RectTransform> target(keyboard);
        slide_ = engine::TweenManager::Default()
                     .Float(engine::Owner::None(), keyboard->AnchoredPosition().y, OpenHeight, duration,
                            [target](float y) {
                                if (target) {
                                    target->SetAnchoredPosition({target->AnchoredPosition().x, y});
                                }
                            })
                     .OnComplete([release] { release(true); })
                     .OnKill([release] { release(false); });
    }
    if (!_isVisibleHint) {
        VisibleHintBalloon(true);
    }
}

void LimeKeyboard::OnDestroy() {
    // No owner ends the slide for us. Killing it here also runs its release, which takes the
    // blocker away.
    slide_.Kill();
}

void LimeKeyboard::ShowHand() {
    engine::GameObject* hand = _objHand.Get();
    if (!hand) {
        return;
    }
    hand->SetActive(true);
    engine::RectTransform* rect = engine::RectTransform::Of(hand);
    // Repeated closes would otherwise stack several loops and delayed calls on the same hand.
    engine::TweenManager::Default().KillByTarget(hand);
    if (rect) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, 128.0f});
        // The hand moves from 128 to 168 in one second and back in the next, without end.
        engine::TweenManager::Default()
            .Float(*hand, 128.0f, 168.0f, 1.0f,
                   [rect](float y) {
                       rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
                   })
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // HideHand leaves the image transparent, so after a close the hand shows up only 0.75 seconds
    // later, already in motion.
    engine::TweenManager::Default().DelayedCall(
        *hand, 0.75f,
        [hand] {
            if (auto* image = hand->GetComponent<engine::Image>()) {
                image->SetAlpha(1.0f);
            }
        },
        true);
}

void LimeKeyboard::HideHand(bool destroy) {
    engine::GameObject* hand = _objHand.Get();
    if (!hand) {
        return;
    }
    engine::TweenManager::Default().KillByTarget(hand);
    if (destroy) {
        engine::Destroy(hand);
        // The cleared handle makes later ShowHand and HideHand calls return early, so a destroyed
        // hand does not come back.
        _objHand = engine::Handle<engine::GameObject>();
        return;
    }
    hand->SetActive(false);
    if (auto* image = hand->GetComponent<engine::Image>()) {
        image->SetAlpha(0.0f);
    }
}

void LimeKeyboard::VisibleHintBalloon(bool visible) {
    engine::Image* balloon = _imgHintBalloon.Get();
    if (!balloon) {
        return;
    }
    engine::GameObject* object = balloon->GetGameObject();
    // The balloon may be anywhere in its growth or pulse, and an old step must not alter the scale
    // set below.
    engine::TweenManager::Default().KillByTarget(object);
    engine::Transform& t = object->GetTransform();
    // Its words fade with it.
    for (engine::Text* text : object->GetComponentsInChildren<engine::Text>(true)) {
        text->SetAlpha(visible ? 1.0f : 0.0f);
    }
    if (!visible) {
        balloon->SetAlpha(0.0f);
        t.SetLocalScale({1.0f, 1.0f});
        return;
    }
    balloon->SetAlpha(1.0f);
    t.SetLocalScale({0.0f, 0.0f});
    engine::Sequence seq = engine::TweenManager::Default().CreateSequence(*object);
    // The balloon grows from 0 to 1.05 in 0.5 seconds, settles to 1.0 in 0.6, then swings between
    // 1.0 and 1.08. Each stage is started by the end of the one before, which keeps the endless
    // swing out of the finite sequences.
    seq.Append(MotionTweens::Scale(t, 1.05f, 0.5f)).AppendCallback([object, &t] {
        engine::Sequence settle = engine::TweenManager::Default().CreateSequence(*object);
        settle.Append(MotionTweens::Scale(t, 1.0f, 0.6f)).AppendCallback([&t] {
            MotionTweens::Scale(t, 1.08f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        });
    });
}

void LimeKeyboard::Scaling(bool on) {
    // Without an open button the whole keyboard pulses instead.
    engine::GameObject* bar = _btnOpen.Get() ? _btnOpen.Get()->GetGameObject() : GetGameObject();
    engine::TweenManager::Default().KillByTarget(bar);
    // A killed pulse can stop at 1.03, for example. Resetting to 1 gives the next pulse a fixed
    // start and leaves the bar at normal size when on is false.
    bar->GetTransform().SetLocalScale({1.0f, 1.0f});
    if (on) {
        MotionTweens::Scale(bar->GetTransform(), 1.05f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

} // namespace game
