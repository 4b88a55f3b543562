/*
 * Builds the hand from a template under the dialog canvas and keeps it moving with one endless
 * tween. Create finds the parent, raises the drawing order, stores the place and then calls Run,
 * which picks the motion from that place. The tween is kept in _tween so that Destroy can stop it;
 * showing, hiding and fading touch only the arrow image.
 */
#include "game/framework/ArrowHand.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/TapHeart.h"

namespace game {

namespace {

// Above the dialog it points into.
void AddDialogCanvas(engine::GameObject& object) {
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    // A canvas already on the template is reused rather than adding a second one.
    if (!canvas) {
        canvas = object.AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("Dialog");
    canvas->SetSortingOrder(2);
}

} // namespace

void ArrowHand::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_arrow", _arrow);
}

ArrowHand* ArrowHand::Create(Place place) {
    engine::GameObject* dialogCanvas = engine::GameObject::FindWithTag(DialogCanvasTag);
    if (!dialogCanvas) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, dialogCanvas);
    ArrowHand* hand = object ? object->GetComponent<ArrowHand>() : nullptr;
    if (!hand) {
        // An instance without the component would otherwise stay on the canvas with nobody holding
        // it.
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    AddDialogCanvas(*object);
    // Must precede Run, which branches on it; the default is Header.
    hand->_place = place;
    hand->Run();
    return hand;
}

void ArrowHand::Run() {
    engine::Image* arrow = _arrow.Get();
    if (!arrow) {
        return;
    }
    engine::RectTransform* rt = engine::RectTransform::Of(arrow->GetGameObject());
    if (!rt) {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Default();
    if (_place == Place::Header) {
        // Just under the header's row of hearts, which sits at the top of the screen.
        rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->SetAnchoredPosition(HeaderPosition);
        const float y = rt->AnchoredPosition().y;
        // With the header position, y runs from -270 to -250 in half a second and back, without
        // end; x is reread at each step and so kept.
        _tween = tweens
                     .Float(*rt, y, y + 20.0f, 0.5f,
                            [rt](float v) {
                                rt->SetAnchoredPosition({rt->AnchoredPosition().x, v});
                            })
                     .SetEase(engine::Ease::InOutQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetLink(*this);
        return;
    }
    engine::Transform& t = arrow->GetTransform();
    t.SetPosition({0.0f, 0.0f});
    t.SetLocalRotation(25.0f);
    const bool help = _place == Place::InHomeHelpDialog;
    // Captures rt by value, since the callbacks run after this method has returned.
    auto place = [rt](engine::Vector2 p) { rt->SetLocalPosition(p); };
    // One round lasts 1.12 seconds: the hand stands at (150, 50), jumps to (132, 70) after 0.12,
    // and the heart appears 1.0 later, just before the loop restarts.
    engine::Sequence sequence = tweens.CreateSequence(*rt);
    sequence.AppendCallback([place] {
                place({150.0f, 50.0f});
            })
        .AppendInterval(0.12f)
        .AppendCallback([place] {
            place({132.0f, 70.0f});
        })
        .AppendInterval(1.0f)
        .AppendCallback([help] { TapHeart::Create(help); });
    sequence.SetLoops(-1).SetLink(*this);
    _tween = sequence;
}

void ArrowHand::Active() {
    if (_arrow) {
        _arrow->GetGameObject()->SetActive(true);
    }
}

void ArrowHand::Hide() {
    if (_arrow) {
        _arrow->GetGameObject()->SetActive(false);
    }
}

void ArrowHand::SetAlpha(float alpha) {
    if (_arrow) {
        _arrow->SetAlpha(alpha);
    }
}

void ArrowHand::Destroy() {
    _tween.Kill();
    engine::Destroy(GetGameObject());
}

} // namespace game
