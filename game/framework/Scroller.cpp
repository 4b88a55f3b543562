/*
 * Pages through a row of ScrollContent children by moving their container horizontally. Init
 * collects the pages and measures the pitch, so it has to run before any paging, either from Start
 * or by a direct call. Arrow clicks, held arrows and finished drags all end in ChangePage, which
 * jumps or tweens to the page and then refreshes the arrows and scales and runs the moved action.
 * The _isAnimation and _isDrag flags keep these inputs from overlapping.
 */
#include "game/framework/Scroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ScrollContent.h"

#include <algorithm>
#include <cmath>

namespace game {

void Scroller::BindFields(engine::FieldBinder& binder) {
    binder.Value("_isAutoStart", _isAutoStart);
    binder.Value("_moveDuration", _moveDuration);
    binder.Value("_longPushInterval", _longPushInterval);
    binder.Bind("_btnPrev", _btnPrev, false);
    binder.Bind("_btnNext", _btnNext, false);
    binder.Value("_isSE", _isSE);
    binder.Bind("_container", _container);
    // Page offset to scale, as the template's keys: [[offset, scale], ...].
    engine::AnimationCurve curve;
    binder.Parsed("scaleCurve", curve, &engine::AnimationCurve::FromJson);
    // A template without keys leaves scaleCurve as it was. The curve is a local, so the function
    // keeps its own copy.
    if (!curve.Keys().empty()) {
        scaleCurve = [curve](float offset) { return curve.Evaluate(offset); };
    }
}

void Scroller::Configure(engine::GameObject* container, engine::Button* prev, engine::Button* next,
                         float moveDuration, float longPushInterval, bool isSE) {
    _container = container;
    _btnPrev = prev;
    _btnNext = next;
    _moveDuration = moveDuration;
    _longPushInterval = longPushInterval;
    _isSE = isSE;
    // Start will no longer call Init, so whoever configures the scroller by code calls it.
    _isAutoStart = false;
}

void Scroller::Start() {
    if (_isAutoStart) {
        Init();
    }
}

void Scroller::Init() {
    engine::Handle<Scroller> self(this);
    // Init may run again to collect changed pages, but listeners are added only the first time, or
    // one click would page twice. The buttons must therefore be set before the first call.
    if (!_initialized) {
        if (_btnPrev) {
            _btnPrev->OnClick().AddListener(*this, [self] {
                if (self) {
                    self->Prev();
                }
            });
        }
        if (_btnNext) {
            _btnNext->OnClick().AddListener(*this, [self] {
                if (self) {
                    self->Next();
                }
            });
        }
    }
    _initialized = true;
    if (const engine::RectTransform* frame = engine::RectTransform::Of(GetGameObject())) {
        _canvasWidth = frame->GetRect().width;
    }
    _contents.clear();
    if (_container) {
        for (ScrollContent* page : _container->GetComponentsInChildren<ScrollContent>(true)) {
            _contents.emplace_back(page);
        }
    }
    // The pitch is the first page's width plus the layout spacing, for example 600 + 40 = 640.
    // Only the first page is measured, so the pages are taken to be equally wide.
    _contentWidth = 0.0f;
    if (!_contents.empty()) {
        // An empty carousel has no pitch; it simply does not page.
        if (const engine::RectTransform* first =
                engine::RectTransform::Of(_contents.front()->GetGameObject())) {
            _contentWidth = first->GetRect().width;
        }
        if (const auto* layout = _container->GetComponent<engine::HorizontalLayoutGroup>()) {
            _contentWidth += layout->spacing;
        }
    }
    UpdateArrows();
}

float Scroller::ContainerX() const {
    if (!_container) {
        return 0.0f;
    }
    if (const engine::RectTransform* rt = engine::RectTransform::Of(_container.Get())) {
        return rt->AnchoredPosition().x;
    }
    return _container->GetTransform().LocalPosition().x;
}

void Scroller::SetContainerX(float x) {
    if (!_container) {
        return;
    }
    if (engine::RectTransform* rt = engine::RectTransform::Of(_container.Get())) {
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        return;
    }
    engine::Transform& t = _container->GetTransform();
    t.SetLocalPosition({x, t.LocalPosition().y});
}

void Scroller::ScaleChange() {
    if (_contentWidth <= 0.0f) {
        return;
    }
    const float x = ContainerX();
    for (const auto& page : _contents) {
        if (page) {
            // The offset counts pages from the centre. With pitch 640 and container x -640, the
            // page at local x 640 gets 0 and the one at 1280 gets 1. The check above keeps a zero
            // pitch out of the division.
            page->SetScale(GetScaleValue((x - page->OffSetCenter()) / _contentWidth));
        }
    }
}

void Scroller::Update() {
    if (_isAnimation || _isDrag) {
        ScaleChange();
    }
    RepeatWhileHeld(_btnPrev.Get(), _prevHeld, &Scroller::Prev);
    RepeatWhileHeld(_btnNext.Get(), _nextHeld, &Scroller::Next);
}

void Scroller::RepeatWhileHeld(engine::Button* button, float& held, void (Scroller::*step)()) {
    // Releasing the button restarts the count. An interval of zero or less turns repeating off and
    // never reaches the division below.
    if (!button || !button->IsPressed() || _longPushInterval <= 0.0f) {
        held = 0.0f;
        return;
    }
    const float before = held;
    held += engine::Time::DeltaTime();
    // Counts the interval boundaries crossed in this frame: with interval 0.2, going from 0.35 to
    // 0.45 gives 2 - 1 = 1 step. A long frame can give several, but Next and Prev drop those that
    // arrive while a page is moving.
    const int due = static_cast<int>(held / _longPushInterval) - static_cast<int>(before / _longPushInterval);
    for (int i = 0; i < due; ++i) {
        (this->*step)();
    }
}

float Scroller::PointerWorldX(const engine::PointerEventData& data) const {
    return engine::UISystem::ScreenToWorld(data.position).x;
}

void Scroller::OnBeginDrag(engine::PointerEventData& data) {
    if (_isAnimation || !_container) {
        return;
    }
    _isDrag = true;
    _tapPositionStartX = ContainerX();
    // Remembers where the container was grabbed, so that it does not jump to the pointer on the
    // first drag event.
    _tapPositionDiffX = PointerWorldX(data) - _container->GetTransform().Position().x;
}

void Scroller::OnDrag(engine::PointerEventData& data) {
    if (_isAnimation || !_isDrag || !_container) {
        return;
    }
    engine::Transform& t = _container->GetTransform();
    const engine::Vector2 world = t.Position();
    const float targetWorldX = PointerWorldX(data) - _tapPositionDiffX;
    // Move in local units by the world distance, so scaled canvases follow the finger.
    const float scale = t.LossyScale().x != 0.0f ? t.LossyScale().x : 1.0f;
    // At scale 0.5, a world distance of 10 becomes 20 local units.
    SetContainerX(ContainerX() + (targetWorldX - world.x) / scale);
}

void Scroller::OnEndDrag(engine::PointerEventData&) {
    if (_isAnimation || !_isDrag) {
        return;
    }
    _isDrag = false;
    const float moved = ContainerX() - _tapPositionStartX;
    const float dist = std::fabs(moved);
    int page = _page;
    float duration = kSnapBackSeconds;
    // A drag must exceed a quarter of the frame width to turn the page; a shorter one returns to
    // the same page. The farther the drag, the shorter the remaining move: at width 800, a drag of
    // 400 with a move duration of 0.3 leaves 0.15, and a full width leaves 0, which makes
    // ChangePage jump.
    if (_canvasWidth > 0.0f && dist > _canvasWidth * 0.25f) {
        duration = std::max(0.0f, std::min(_moveDuration, (1.0f - dist / _canvasWidth) * _moveDuration));
        // A container moved to the right reveals the previous page. At either end the page stays
        // the same and ChangePage just brings the container back.
        if (moved > 0.0f) {
            if (page > 0) {
                --page;
            }
        } else if (page < PageCount() - 1) {
            ++page;
        }
    }
    ChangePage(page, duration);
}

void Scroller::ChangePage(int page, float duration) {
    if (_contents.empty()) {
        return;
    }
    // An index outside the range goes to the first page, not to the nearest one.
    if (page >= PageCount() || page < 0) {
        page = 0;
    }
    _page = page;
    _lastDuration = duration;
    const float target = _contents[static_cast<std::size_t>(page)] ? _contents[page]->OffSetCenter() : 0.0f;
    // A jump finishes within this call: no tween, no sound, and _isAnimation is not raised.
    if (duration <= 0.0f) {
        SetContainerX(target);
        UpdateArrows();
        ScaleChange();
        Moved();
        return;
    }
    _isAnimation = true;
    engine::TweenProperty(*this, &Scroller::ContainerX, &Scroller::SetContainerX, target, duration)
        .OnComplete([this] {
            if (_isSE) {
                AudioManager::Instance()->PlaySEOneShot(MovedSound, nullptr, true);
            }
            UpdateArrows();
            // Cleared before Moved, so that the moved action can itself call Next or Prev. Update
            // stops rescaling once the flag is down, hence the last ScaleChange for the final
            // position.
            _isAnimation = false;
            ScaleChange();
            Moved();
        });
}

void Scroller::Moved() {
    if (_actionMovedAction) {
        _actionMovedAction();
    }
}

void Scroller::Next() {
    // Paging does not wrap around, and requests made during a move or a drag are dropped, not
    // queued.
    if (_isAnimation || _isDrag || _page >= PageCount() - 1) {
        return;
    }
    ChangePage(_page + 1, _moveDuration);
}

void Scroller::Prev() {
    if (_isAnimation || _isDrag || _page <= 0) {
        return;
    }
    ChangePage(_page - 1, _moveDuration);
}

void Scroller::UpdateArrows() {
    SetButtonInteractable(_btnPrev.Get(), _page != 0);
    SetButtonInteractable(_btnNext.Get(), _page != PageCount() - 1);
}

void Scroller::SetButtonInteractable(engine::Button* button, bool flg) {
    if (!button) {
        return;
    }
    button->SetInteractable(flg);
    // The button's child named "Image" is tinted here to match; a button without one only changes
    // its interactable state.
    if (engine::GameObject* child = button->GetGameObject()->Find("Image")) {
        if (auto* image = child->GetComponent<engine::Image>()) {
            image->SetColor(flg ? button->Colors().normal : button->Colors().disabled);
        }
    }
}

void Scroller::Use(bool value) {
    SetEnabled(value);
    SetButtonInteractable(_btnPrev.Get(), value);
    SetButtonInteractable(_btnNext.Get(), value);
}

// Switches the scroller component together with the arrows, not the arrows alone.
void Scroller::ShowArrow(bool value) {
    SetEnabled(value);
    if (_btnPrev) {
        _btnPrev->GetGameObject()->SetActive(value);
    }
    if (_btnNext) {
        _btnNext->GetGameObject()->SetActive(value);
    }
}

} // namespace game
