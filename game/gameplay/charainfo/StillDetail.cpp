/*
 * Runs a still viewer from template to destruction. Create instantiates it and stores the
 * character number; Start then launches a coroutine that waits for the scenario data, builds the
 * patterns, loads the atlas, hooks the buttons and shows the first pattern. Each picture is
 * assembled from clones of _imgParts placed under _transBackground. The footer position follows
 * the ad-removal property separately from that load.
 */
#include "game/gameplay/charainfo/StillDetail.h"

#include "game/backend/ZundManager.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/FileManager.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/gameplay/charainfo/ShareText.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace game {

namespace {

void OnTap(const engine::Handle<engine::Button>& button, engine::Component& owner,
           std::function<void()> action) {
    // A button the template does not supply is skipped, and the others still get their actions.
    if (button) {
        button->OnClick().AddListener(owner, std::move(action));
    }
}

} // namespace

StillDetail* StillDetail::Create(int charaID) {
    engine::Canvas* canvas = Common::GetActiveSceneCanvas("DialogCanvas");
    engine::GameObject* object =
        engine::Templates::Instantiate(TemplatePath, canvas ? canvas->GetGameObject() : nullptr);
    StillDetail* still = object ? object->GetComponent<StillDetail>() : nullptr;
    if (!still) {
        engine::Log::Error(std::string("StillDetail: template ") + TemplatePath + " has no viewer");
        return nullptr;
    }
    // WaitForScenario uses this number for both the pattern table and the atlas; until it is set,
    // the field holds its default of 1.
    still->_charaID = charaID;
    return still;
}

void StillDetail::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_transBackground", _transBackground);
    binder.Bind("_imgParts", _imgParts);
    binder.Bind("_cgBottom", _cgBottom);
    binder.Bind("_btnChange", _btnChange);
    binder.Bind("_btnShare", _btnShare);
    binder.Bind("_btnClose", _btnClose);
    binder.Bind("_btnScreen", _btnScreen);
    binder.Bind("_rectFooterCanvas", _rectFooterCanvas);
}

void StillDetail::Start() {
    // The bound image is a model for cloning and not a visible part, so it stays switched off.
    if (_imgParts) {
        _imgParts->GetGameObject()->SetActive(false);
    }
    FollowAdRemoval();
    StartCoroutine(WaitForScenario());
}

void StillDetail::FollowAdRemoval() {
    auto removed = GameServices::Get<IAdController>().IsAdDeleteProperty();
    if (!removed || !_rectFooterCanvas) {
        return;
    }
    // The flag lives on inside the callback after this method returns. It lets the first value
    // place the footer at once, while later changes slide it.
    auto first = std::make_shared<bool>(true);
    removed->Subscribe(*this, [this, first](bool isRemoved) {
        engine::RectTransform* rect = _rectFooterCanvas.Get();
        if (!rect) {
            return;
        }
        // With ads removed the footer rests at 0, otherwise at 176. A removal while the viewer is
        // open therefore slides it from 176 to 0 in half a second.
        const float y = isRemoved ? 0.0f : kFooterWithBanner;
        if (*first) {
            *first = false;
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
            return;
        }
        engine::TweenProperty(
            *rect, [](engine::RectTransform& r) { return r.AnchoredPosition().y; },
            [](engine::RectTransform& r, float value) {
                r.SetAnchoredPosition({r.AnchoredPosition().x, value});
            },
            y, kFadeSeconds);
    });
}

engine::Coroutine StillDetail::WaitForScenario() {
    // The pattern table is read only after loading has completed, so the wait gives up one frame
    // at a time.
    while (!NuvaNuvaKunManager::Instance()->IsLoadCompleted()) {
        co_yield engine::WaitForNextFrame();
    }
    patterns_ = StillPatterns(NuvaNuvaKunManager::Instance()->GetCharacterPatternJson(), _charaID);
    _spriteAtlas = FileManager::Instance()->GetSpriteAtlas("SpriteAtlas/Still" + std::to_string(_charaID));
    // Patterns and atlas must be in place before this point, because Show draws from both and the
    // change button calls it again.
    Bind();
    Show();
    ready_ = true;
}

void StillDetail::Bind() {
    OnTap(_btnChange, *this, [this] { Show(); });
    OnTap(_btnShare, *this, [this] { TapShare(); });
    OnTap(_btnClose, *this, [this] { Close(); });
    OnTap(_btnScreen, *this, [this] { TapScreen(); });
}

// Steps to the next pattern and rebuilds the picture from nothing. The step is taken before the
// handles are checked, so Pattern() advances even if nothing can be drawn.
void StillDetail::Show() {
    const std::vector<std::string> parts = patterns_.Next();
    engine::GameObject* background = _transBackground.Get();
    engine::Image* source = _imgParts.Get();
    if (!background || !source) {
        return;
    }
    for (engine::GameObject* child : background->Children()) {
        // The model may sit among the children and has to survive, or the next pattern would have
        // nothing to clone.
        if (child != source->GetGameObject()) {
            engine::Destroy(child);
        }
    }
    for (const std::string& name : parts) {
        engine::GameObject* part = engine::Templates::Clone(*source->GetGameObject(), background);
        if (!part) {
            continue;
        }
        part->SetName(name);
        if (auto* image = part->GetComponent<engine::Image>()) {
            // Without an atlas or a matching sprite the part has no picture, and the native size
            // is left alone because there is none to take.
            image->SetSprite(_spriteAtlas ? _spriteAtlas->GetSprite(name) : nullptr);
            if (image->GetSprite()) {
                image->SetNativeSize();
            }
        }
        // The model was switched off in Start, so its clone has to be switched on.
        part->SetActive(true);
    }
}

void StillDetail::TapScreen() {
    engine::CanvasGroup* group = _cgBottom.Get();
    // A tap during a running fade is dropped, so two tweens never work on the bar's alpha
    // together.
    if (!group || fading_) {
        return;
    }
    fading_ = true;
    // The interactable flag doubles as the record of whether the bar is shown. It changes only
    // when the fade completes, so the next tap reads the settled state and goes the other way.
    const bool hide = group->Interactable();
    // The viewer can be closed during the fade; the handle lets the completion step notice that
    // and do nothing.
    engine::Handle<StillDetail> self(this);
    engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha,
                          hide ? 0.0f : 1.0f, kFadeSeconds)
        .OnComplete([self, hide] {
            if (!self) {
                return;
            }
            self->fading_ = false;
            if (engine::CanvasGroup* g = self->_cgBottom.Get()) {
                g->SetInteractable(!hide);
            }
        });
}

void StillDetail::TapShare() {
    const std::string text = ShareText::Still(ZundManager::Instance()->GetTemplateText("android_share"),
                                              CommonManager::GetStoreUrlSNS());
    engine::Log::Info("シェアテキスト:" + text);
    auto picture = FileManager::Instance()->GetSpriteFromFile(
        "Sprites/Share/" + ShareText::PictureName("still", _charaID), 0.5f, 0.5f);
    // The number is copied so that the share callback does not need the viewer, which may have
    // been closed by then.
    const int charaID = _charaID;
    CommonManager::ShareToSNS(
        text, picture,
        [charaID] {
            GameServices::Get<IAnalyticsDispatch>().Send("Share", {{"content", "Still"}, {"value", charaID}});
        },
        nullptr);
}

void StillDetail::Close() {
    engine::Destroy(GetGameObject());
}

} // namespace game
