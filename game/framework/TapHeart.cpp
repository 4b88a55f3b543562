#include "game/framework/TapHeart.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DialogManager.h"

namespace game {

namespace {

TapHeart::Hooks& HookTable() {
    static TapHeart::Hooks hooks;
    return hooks;
}

} // namespace

void TapHeart::SetHooks(Hooks hooks) {
    HookTable() = std::move(hooks);
}

void TapHeart::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_heartCanvasGroup", _heartCanvasGroup);
    binder.Bind("_heart", _heart);
}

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
    engine::Handle<TapHeart> self(heart);
    if (isHelpDialog && HookTable().homeHelpDialogPage) {
        HookTable()
            .homeHelpDialogPage()
            .Subscribe([self](const int& page) {
                if (self && self->_heart) {
                    self->_heart->SetActive(page == 2);
                }
            })
            .AddTo(*heart);
    } else if (heart->_heart) {
        heart->_heart->SetActive(true);
    }
    if (HookTable().closeHeartInDialog) {
        HookTable()
            .closeHeartInDialog()
            .Subscribe([self](const bool& closed) {
                if (self && closed) {
                    self->Remove();
                }
            })
            .AddTo(*heart);
    }
    if (object->IsDestroying()) {
        return nullptr; // its dialog is already closed
    }
    heart->Run();
    return heart;
}

void TapHeart::Run() {
    engine::Handle<TapHeart> self(this);
    engine::TweenManager& tweens = engine::TweenManager::Default();
    engine::Handle<engine::CanvasGroup> group = _heartCanvasGroup;
    if (group) {
        tweens
            .Float(group->Alpha(), 0.0f, kSeconds,
                   [group](float a) {
                       if (group) {
                           group->SetAlpha(a);
                       }
                   })
            .SetLink(*this);
    }
    engine::RectTransform* rt = _heart ? engine::RectTransform::Of(_heart.Get()) : nullptr;
    engine::Handle<engine::RectTransform> h(rt);
    const engine::Vector2 from = rt ? rt->AnchoredPosition() : engine::Vector2{};
    tweens
        .FromTo<engine::Vector2>(from, from + engine::Vector2{20.0f, 70.0f}, kSeconds,
                                 [h](const engine::Vector2& p) {
                                     if (h) {
                                         h->SetAnchoredPosition(p);
                                     }
                                 })
        .OnComplete([self] {
            if (self) {
                self->Remove();
            }
        })
        .SetLink(*this);
}

// The whole heart goes, not only its picture, so the dialog canvas is left empty.
void TapHeart::Remove() {
    if (!GetGameObject()->IsDestroying()) {
        engine::Destroy(GetGameObject());
    }
}

} // namespace game
