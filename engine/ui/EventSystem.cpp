/*
 * Turns raw pointer calls into handler calls on objects, keeping one gesture at a time in a single
 * shared state. A press picks its targets by raycast and by climbing to the nearest enabled
 * handlers; moves and the release then go to those stored targets, whatever lies under the
 * pointer. The per-frame flags are cleared by BeginFrame, which has to run before that frame's
 * input arrives.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {
namespace {

// The targets are handles, so an object destroyed in mid-gesture reads as null at the next step
// instead of leaving a dangling pointer.
struct InputState {
    bool installed = false;
    bool down = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool backThisFrame = false;
    float threshold = 10.0f;
    ScreenPoint position;
    PointerEventData data;
    Handle<GameObject> pressed;
    Handle<GameObject> clickTarget;
    Handle<GameObject> dragTarget;
    Handle<GameObject> focus;
    Event<> back;
    Event<const std::string&> text;
    Event<const std::string&> keys;
    Event<const std::string&> composition;
};

InputState& State() {
    static InputState state;
    return state;
}

// The nearest object from object upwards with an enabled handler of type H.
template <typename H> GameObject* HandlerObject(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        for (Component* c : o->Components()) {
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Goes through handles because a handler may destroy components of the same object: each one is
// looked up again just before its turn. A null fails the cast, so the enabled check is not reached
// for it.
template <typename H, typename F> void Send(GameObject* object, const char* what, F&& call) {
    if (!object) {
        return;
    }
    for (const Handle<Component>& alive : object->ComponentHandles()) {
        Component* c = alive.Get();
        if (H* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) {
            World::SafeCall(c, what, [&] { call(*h); });
        }
    }
}

GameObject* HitObject(ScreenPoint p) {
    Graphic* g = UISystem::Raycast(p);
    return g ? g->GetGameObject() : nullptr;
}

// Refreshes the plain pointers that handlers see from the handles; run it after a target changes
// and before sending the next event.
void SyncData(InputState& s) {
    s.data.pressed = s.pressed.Get();
    s.data.dragged = s.dragTarget.Get();
}

} // namespace

void EventSystem::Install() {
    InputState& s = State();
    // A second call must not add the hooks again.
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::Input, [](const FrameTime&) { BeginFrame(); });
    Engine::AddResetHook([] { Reset(); });
}

void EventSystem::BeginFrame() {
    InputState& s = State();
    s.downThisFrame = false;
    s.upThisFrame = false;
    s.backThisFrame = false;
}

void EventSystem::PointerDown(ScreenPoint p) {
    InputState& s = State();
    // A press while already down first ends the old gesture at its last position, so its targets
    // still get their up event.
    if (s.down) {
        PointerUp(s.position);
    }
    s.down = true;
    s.downThisFrame = true;
    s.position = p;
    s.data = PointerEventData{};
    s.data.position = p;
    s.data.pressPosition = p;
    s.data.eligibleForClick = true;
    GameObject* hit = HitObject(p);
    GameObject* downObject = HandlerObject<IPointerDownHandler>(hit);
    GameObject* clickObject = HandlerObject<IPointerClickHandler>(hit);
    // Without a down handler the click object counts as pressed, so it can still receive the up
    // event. The two may differ: a child can take the down while its parent takes the click.
    s.pressed = Handle<GameObject>(downObject ? downObject : clickObject);
    s.clickTarget = Handle<GameObject>(clickObject);
    s.dragTarget = Handle<GameObject>(HandlerObject<IDragHandler>(hit));
    SyncData(s);
    // A press on anything but the focused object itself, empty space or a child included, drops
    // the focus. This comes before the down event, so a handler that sets focus there keeps it.
    if (hit != s.focus.Get() && s.focus) {
        s.focus.Reset();
    }
    Send<IPointerDownHandler>(downObject, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void EventSystem::PointerMove(ScreenPoint p) {
    InputState& s = State();
    // The delta needs the previous position, so it is taken before that is overwritten. Moves with
    // no button down update both and send nothing.
    s.data.delta = {p.x - s.position.x, p.y - s.position.y};
    s.position = p;
    s.data.position = p;
    if (!s.down) {
        return;
    }
    if (!s.data.dragging && s.dragTarget) {
        const float dx = p.x - s.data.pressPosition.x;
        const float dy = p.y - s.data.pressPosition.y;
        // Measured in a straight line from the press point, not from the last move. With a
        // threshold of 10, an offset of 6 and 8 gives exactly 10 and starts the drag.
        if (std::sqrt(dx * dx + dy * dy) >= s.threshold) {
            s.data.dragging = true;
            if (s.pressed.Get() != s.dragTarget.Get()) {
                // The drag takes over: the pressed widget is released without a click.
                Send<IPointerUpHandler>(s.pressed.Get(), "OnPointerUp",
                                        [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
                s.pressed.Reset();
                s.clickTarget.Reset();
            }
            // When one object is both pressed and dragged it stays pressed and gets its up event
            // on release, but the click is lost all the same.
            s.data.eligibleForClick = false;
            SyncData(s);
            Send<IBeginDragHandler>(s.dragTarget.Get(), "OnBeginDrag",
                                    [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
        }
    }
    // The move that begins a drag also sends the first OnDrag, right after OnBeginDrag.
    if (s.data.dragging) {
        SyncData(s);
        Send<IDragHandler>(s.dragTarget.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(s.data); });
    }
}

void EventSystem::PointerUp(ScreenPoint p) {
    InputState& s = State();
    if (!s.down) {
        return;
    }
    // A release at a new point counts as a move first, so a quick flick can still start a drag and
    // lose its click.
    if (p.x != s.position.x || p.y != s.position.y) {
        PointerMove(p);
    }
    // Cleared before any handler runs, so a handler that asks sees the pointer as up, and a nested
    // PointerUp returns at once.
    s.down = false;
    s.upThisFrame = true;
    s.data.position = p;
    SyncData(s);
    Send<IPointerUpHandler>(s.pressed.Get(), "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    if (s.data.eligibleForClick && s.clickTarget) {
        // A new raycast decides the click by handler object, not by the exact graphic hit:
        // pressing one child of a button and releasing over another still clicks it.
        GameObject* releasedOver = HandlerObject<IPointerClickHandler>(HitObject(p));
        if (releasedOver == s.clickTarget.Get()) {
            Send<IPointerClickHandler>(releasedOver, "OnPointerClick",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
        }
    }
    if (s.data.dragging) {
        Send<IEndDragHandler>(s.dragTarget.Get(), "OnEndDrag",
                              [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
    }
    s.pressed.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
    s.data.dragging = false;
}

bool EventSystem::PointerIsDown() {
    return State().down;
}
ScreenPoint EventSystem::PointerPosition() {
    return State().position;
}
Vector2 EventSystem::PointerWorldPosition() {
    return UISystem::ScreenToWorld(State().position);
}
bool EventSystem::PointerDownThisFrame() {
    return State().downThisFrame;
}
bool EventSystem::PointerUpThisFrame() {
    return State().upThisFrame;
}
void EventSystem::SetDragThreshold(float pixels) {
    State().threshold = pixels;
}

void EventSystem::PressBack() {
    // Set before raising, so listeners already see the flag.
    State().backThisFrame = true;
    State().back.Raise();
}

bool EventSystem::BackPressedThisFrame() {
    return State().backThisFrame;
}
Event<>& EventSystem::BackKey() {
    return State().back;
}

void EventSystem::SetFocus(GameObject* object) {
    State().focus = Handle<GameObject>(object);
}
GameObject* EventSystem::Focus() {
    return State().focus.Get();
}
Event<const std::string&>& EventSystem::TextInput() {
    return State().text;
}
Event<const std::string&>& EventSystem::KeyInput() {
    return State().keys;
}
Event<const std::string&>& EventSystem::CompositionInput() {
    return State().composition;
}

// The installed flag and the drag threshold outlive a reset, so a later Install still does
// nothing. The last pointer position is kept too.
void EventSystem::Reset() {
    InputState& s = State();
    const bool installed = s.installed;
    const float threshold = s.threshold;
    s.down = s.downThisFrame = s.upThisFrame = s.backThisFrame = false;
    s.data = PointerEventData{};
    s.pressed.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
    s.focus.Reset();
    s.back.Clear();
    s.text.Clear();
    s.keys.Clear();
    s.composition.Clear();
    s.installed = installed;
    s.threshold = threshold;
}

} // namespace engine
