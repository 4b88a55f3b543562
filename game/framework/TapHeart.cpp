/*
 * Spawns a heart under the dialog canvas, hooks it to the home-help signals, then lets it rise and
 * fade until it destroys itself. Create does the set-up and starts Run only once the subscriptions
 * are in place; both the end of the animation and the close signal lead to Remove.
 */
#include "game/framework/TapHeart.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DialogManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IHomeHelpDialog.h"

namespace game {

void TapHeart::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_heartCanvasGroup", _heartCanvasGroup);
    binder.Bind("_heart", _heart);
}

// Null also comes back when the template gives no TapHeart, or when the close signal is already
// true.
TapHeart* TapHeart::Create(bool isHelpDialog) {
    engine::GameObject* dialogCanvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    if (!dialogCanvas) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, dialogCanvas);
    TapHeart* heart = object ? object->GetComponent<TapHeart>() : nullptr;
    if (!heart) {
        if (object) {
            engine::Destroy(object);
        }
        return nullptr;
    }
    engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("Dialog");
    canvas->SetSortingOrder(2);
    // The subscriptions hold this handle and test it before use, so a signal that arrives after
    // the heart is destroyed does nothing.
    engine::Handle<TapHeart> self(heart);
    IHomeHelpDialog& help = GameServices::Get<IHomeHelpDialog>();
    // Without a page signal, whether not asked for or not offered, the heart is simply shown.
    std::optional<engine::IObservable<int>> page = isHelpDialog ? help.PageProperty() : std::nullopt;
    if (page) {
        page->Subscribe(*heart, [self](const int& shownPage) {
            if (self && self->_heart) {
                self->_heart->SetActive(shownPage == 2);
            }
        });
    } else if (heart->_heart) {
        heart->_heart->SetActive(true);
    }
    if (std::optional<engine::IObservable<bool>> close = help.CloseHeartProperty()) {
        close->Subscribe(*heart, [self](const bool& closed) {
            if (self && closed) {
                self->Remove();
            }
        });
    }
    // A close signal delivered during Subscribe has already run Remove, so no tween is started and
    // the caller does not get the dying heart.
    if (object->IsDestroying()) {
        return nullptr; // its dialog is already closed
    }
    heart->Run();
    return heart;
}

void TapHeart::Run() {
    using engine::CanvasGroup;
    using engine::RectTransform;
    engine::TweenProperty(_heartCanvasGroup.Get(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.0f,
                          kSeconds)
        .SetLink(*this);
    RectTransform* rt = _heart ? RectTransform::Of(_heart.Get()) : nullptr;
    const engine::Vector2 from = rt ? rt->AnchoredPosition() : engine::Vector2{};
    // The goal is relative to the current position: from (10, 5) the heart ends at (30, 75).
    const engine::Vector2 to = from + engine::Vector2{20.0f, 70.0f};
    if (!rt) {
        // Nothing to move: the heart still goes when its time is up.
        engine::TweenManager::Default().DelayedCall(*this, kSeconds, [this] { Remove(); });
        return;
    }
    engine::TweenProperty(*rt, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to,
                          kSeconds)
        .SetLink(*this)
        .OnComplete([this] { Remove(); });
}

// The whole heart goes, not only its picture, so the dialog canvas is left empty.
void TapHeart::Remove() {
    // The close signal and the end of the tween can both get here; the check avoids a second
    // Destroy.
    if (!GetGameObject()->IsDestroying()) {
        engine::Destroy(GetGameObject());
    }
}

} // namespace game
