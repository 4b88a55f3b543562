#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class ScrollContent;

// A paging carousel: the pages under the container sit in a row; a drag
// moves them, its end snaps to a page, the arrows page one at a time (and
// repeat while held), and each page is scaled by its distance from centre.
class Scroller : public engine::Component,
                 public engine::TemplateBindable,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    static constexpr const char* MovedSound = "Sounds/se_ui_set";
    static constexpr float kSnapBackSeconds = 0.125f;

    void Init();
    void ChangePage(int page, float duration);
    void Next();
    void Prev();
    void Use(bool value);
    void ShowArrow(bool value);
    static void SetButtonInteractable(engine::Button* button, bool flg);
    // Replaces the one callback run after each page change.
    void AddMovedAction(std::function<void()> action) { _actionMovedAction = std::move(action); }
    engine::GameObject* GetContainer() const { return _container.Get(); }
    float GetScaleValue(float value) const { return scaleCurve ? scaleCurve(value) : 1.0f; }
    void ScaleChange();

    int Page() const { return _page; }
    int PageCount() const { return static_cast<int>(_contents.size()); }
    bool IsAnimation() const { return _isAnimation; }
    bool IsDrag() const { return _isDrag; }
    float ContainerX() const;
    // The duration the last page change used.
    float LastDuration() const { return _lastDuration; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Page offset (in pages) to scale; flat 1 unless set.
    std::function<float(float)> scaleCurve;
    void Configure(engine::GameObject* container, engine::Button* prev, engine::Button* next,
                   float moveDuration, float longPushInterval, bool isSE);

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetContainerX(float x);
    float PointerWorldX(const engine::PointerEventData& data) const;
    void UpdateArrows();
    void Moved();
    void RepeatWhileHeld(engine::Button* button, float& held, void (Scroller::*step)());

    bool _isAutoStart = true;
    float _moveDuration = 0.25f;
    float _longPushInterval = 0.25f;
    engine::Handle<engine::Button> _btnPrev;
    engine::Handle<engine::Button> _btnNext;
    bool _isSE = true;
    engine::Handle<engine::GameObject> _container;

    int _page = 0;
    bool _isDrag = false;
    bool _isAnimation = false;
    float _canvasWidth = 0.0f;
    float _tapPositionStartX = 0.0f;
    float _tapPositionDiffX = 0.0f;
    std::vector<engine::Handle<ScrollContent>> _contents;
    float _contentWidth = 0.0f;
    std::function<void()> _actionMovedAction;
    float _lastDuration = 0.0f;
    bool _initialized = false;
    float _prevHeld = 0.0f;
    float _nextHeld = 0.0f;
};

} // namespace game
