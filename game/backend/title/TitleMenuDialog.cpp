/*
 * Runs the title's menu panel, which slides in and out and leads to two legal texts. Start finds
 * the parts, binds the three buttons and hides the panel; SetStartAnimation brings it in and
 * SetEndAnimation takes it away. A text button first closes the panel and passes ShowText as the
 * action to run when the slide has ended. The canvas group's raycast flag doubles as the open
 * state, so both animations must keep it right.
 */
#include "game/backend/title/TitleMenuDialog.h"

#include "game/backend/ZundManager.h"
#include "game/backend/title/LegalTextView.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/DialogSmallInnerScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {
namespace {

constexpr float kOpenSeconds = 0.15f;
constexpr float kCloseSeconds = 0.2f;
constexpr double kTapSpanMs = 100.0;

// A path that finds no object, or an object without a BaseButton, is skipped silently; the root
// itself must not be null.
void Bind(engine::GameObject* root, const char* path, std::function<void()> action) {
    engine::GameObject* object = root->Find(path);
    if (BaseButton* button = object ? object->GetComponent<BaseButton>() : nullptr) {
        button->OnClick(std::move(action), kTapSpanMs);
    }
}

} // namespace

void TitleMenuDialog::Start() {
    engine::GameObject* self = GetGameObject();
    _canvasGroup = self->GetComponent<engine::CanvasGroup>();
    if (engine::GameObject* bg = self->Find("ImgBg")) {
        _imgBg = bg->GetComponent<engine::Image>();
    }
    if (engine::GameObject* content = self->Find("Content")) {
        _trContent = engine::RectTransform::Of(content);
    }
    Bind(self, "Content/BtnConditions", [this] {
        SetEndAnimation(true, true,
                        [this] { ShowText(kTermsTitle, ZundManager::GameInfoKeyTermsOfService); });
    });
    Bind(self, "Content/BtnPersonal", [this] {
        SetEndAnimation(true, true,
                        [this] { ShowText(kPrivacyTitle, ZundManager::GameInfoKeyPrivacyPolicy); });
    });
    Bind(self, "Content/BtnClose", [this] { SetEndAnimation(true, false, nullptr); });
    // Hides the panel at once, without a tween, so that it is transparent and takes no input until
    // SetStartAnimation is called.
    SetEndAnimation(false, false, nullptr);
}

bool TitleMenuDialog::IsOpen() const {
    // The flag is set when the opening fade completes and cleared as soon as a close begins, so a
    // panel still in motion counts as not open.
    return _canvasGroup && _canvasGroup->BlocksRaycasts();
}

void TitleMenuDialog::SetStartAnimation() {
    if (!_canvasGroup || !_trContent) {
        return;
    }
    if (_imgBg) {
        // A fading close leaves the background at alpha 0, so its colour is put back on each
        // opening, here about a quarter opaque (63 / 255).
        _imgBg->SetColor({63.0f / 255.0f, 63.0f / 255.0f, 63.0f / 255.0f, 63.0f / 255.0f});
    }
    engine::TweenManager& tweens = engine::TweenManager::Default();
    engine::RectTransform* body = _trContent.Get();
    const float y = body->AnchoredPosition().y;
    body->SetAnchoredPosition({body->AnchoredPosition().x, y - kOffset});
    engine::Handle<engine::RectTransform> bodyHandle(body);
    // The slide ends at y 0 wherever it began, so the downward shifts of earlier closes do not add
    // up.
    tweens
        .Float(*this, y - kOffset, 0.0f, kOpenSeconds,
               [bodyHandle](float v) {
                   if (bodyHandle) {
                       bodyHandle->SetAnchoredPosition({bodyHandle->AnchoredPosition().x, v});
                   }
               })
        .SetEase(engine::Ease::OutSine);
    engine::Handle<engine::CanvasGroup> group = _canvasGroup;
    tweens
        .Float(*this, group->Alpha(), 1.0f, kOpenSeconds,
               [group](float v) {
                   if (group) {
                       group->SetAlpha(v);
                   }
               })
        .OnComplete([group] {
            // Input is let in after the fade, not during it, so the buttons take no tap while the
            // panel is still moving.
            if (group) {
                group->SetInteractable(true);
                group->SetBlocksRaycasts(true);
            }
        });
}

// With isFade false the hidden state is set directly and the method returns before
// onCompleteAction is looked at, so an action needs isFade true in order to run. Without a canvas
// group or content nothing happens at all.
void TitleMenuDialog::SetEndAnimation(bool isFade, bool isNextDialog,
                                      std::function<void()> onCompleteAction) {
    if (!_canvasGroup || !_trContent) {
        return;
    }
    engine::CanvasGroup* group = _canvasGroup.Get();
    // Input goes off before the slide starts, so a second tap cannot start another close or open a
    // second text.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::RectTransform* body = _trContent.Get();
    const float target = body->AnchoredPosition().y - kOffset;
    if (!isFade) {
        group->SetAlpha(0.0f);
        body->SetAnchoredPosition({body->AnchoredPosition().x, target});
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Default();
    engine::Handle<engine::CanvasGroup> groupHandle(group);
    // The alpha is read when the fade is started, not when this lambda is made, so the fade goes
    // on from whatever the group shows then.
    auto fadeGroup = [this, groupHandle] {
        if (groupHandle) {
            engine::TweenManager::Default().Float(*this, groupHandle->Alpha(), 0.0f, kCloseSeconds,
                                                  [groupHandle](float v) {
                                                      if (groupHandle) {
                                                          groupHandle->SetAlpha(v);
                                                      }
                                                  });
        }
    };
    engine::Handle<engine::RectTransform> bodyHandle(body);
    engine::Handle<engine::Image> bg = _imgBg;
    tweens
        .Float(*this, body->AnchoredPosition().y, target, kCloseSeconds,
               [bodyHandle](float v) {
                   if (bodyHandle) {
                       bodyHandle->SetAnchoredPosition({bodyHandle->AnchoredPosition().x, v});
                   }
               })
        .OnComplete([onCompleteAction, bg, fadeGroup] {
            // The action goes first, so the next dialog is asked for before the background and the
            // group begin to fade.
            if (onCompleteAction) {
                onCompleteAction();
            }
            if (bg) {
                engine::TweenAlpha(bg.Get(), 0.0f, kCloseSeconds);
            }
            fadeGroup();
        });
    // A plain close fades the group along with the slide. When a dialog follows, the panel stays
    // visible for the 0.2 seconds of the slide and fades after it.
    if (!isNextDialog) {
        fadeGroup();
    }
}

void TitleMenuDialog::ShowText(const std::string& title, const char* gameKey) {
    const nlohmann::json* game = ZundManager::Instance()->GetGame();
    if (!game) {
        return; // the backend error dialog (state 0) has opened
    }
    // The empty default covers a missing key; a value that is present but not a string makes
    // value() throw.
    const std::string text = game->value(gameKey, std::string());
    CommonManager::DialogRequest request;
    request.dialogNo = kTextDialog;
    request.title = title;
    request.center = [](const CommonManager::Closer& close) { close(nullptr, false); };
    // The lambda holds its own copy of the text, so it depends neither on this call's locals nor
    // on the game data staying in place.
    request.customize = [text](DialogManager& dialog) {
        DialogSmallInnerScrollView* view = LegalTextView::Add(dialog, text);
        if (engine::RectTransform* rect = view ? engine::RectTransform::Of(view->GetGameObject()) : nullptr) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
            rect->SetSizeDelta({rect->SizeDelta().x, rect->SizeDelta().y + 100.0f});
        }
    };
    CommonManager::OpenDialog(request);
}

} // namespace game
