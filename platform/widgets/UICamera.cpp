/*
 * Turns polled mouse and touch input into events on game objects. The installed system runs
 * ProcessInput at frame begin, which gives the frame to either the touch pass or the mouse pass.
 * Both feed Press, Move and Release, which hit-test with Raycast and deliver through Send and
 * Notify. Pointer records, selection, hover and click history live in one shared State. The object
 * hit at press time keeps getting that pointer's drag and release events, wherever the pointer
 * goes.
 */
#include "platform/widgets/UICamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"

#include <algorithm>
#include <map>

namespace Engine {

namespace {

struct State {
    // Keyed by finger id, with -1 for the mouse. Map nodes stay put when other entries come and
    // go, so references into it survive that.
    std::map<int, UICamera::MouseOrTouch> pointers;
    UICamera::MouseOrTouch mouse;  // the hovering mouse between presses
    ObjectRef<GameObject> selected;
    ObjectRef<GameObject> hovered;
    UICamera::MouseOrTouch* current = nullptr;
    Vector2 lastPos;
    bool overUI = false;
    float lastClickTime = -10.0f;
    ObjectRef<GameObject> lastClicked;
};

State& S()
{
    static State s;
    return s;
}

class EventSystem final : public ISystem {
public:
    void OnFrameBegin() override
    {
        // Walks a copy, so a root joining or leaving the list cannot disturb the loop. Input comes
        // after, so hit tests follow the scale update.
        for (UIRoot* root : std::vector<UIRoot*>(UIRoot::list())) {
            root->UpdateScale();
        }
        UICamera::ProcessInput();
    }
    void OnWorldClear() override { UICamera::Reset(); }
};

EventSystem& System()
{
    static EventSystem system;
    return system;
}

// Delivers with the pointer as the current touch.
void Send(UICamera::MouseOrTouch& p, GameObject* target, const std::function<void(UIEventReceiver&)>& fn)
{
    if (!target) {
        return;
    }
    // Put back afterwards rather than cleared, so an event sent from inside a handler leaves the
    // outer delivery's touch intact.
    UICamera::MouseOrTouch* before = S().current;
    S().current = &p;
    UICamera::Notify(target, fn);
    S().current = before;
}

void Select(GameObject* object)
{
    State& s = S();
    GameObject* old = s.selected.get();
    if (old == object) {
        return;
    }
    // Stored before the callbacks run, so handlers already see the new selection and a nested call
    // with the same object returns early.
    s.selected = object;
    if (old) {
        UICamera::Notify(old, [](UIEventReceiver& r) { r.OnSelect(false); });
    }
    if (object) {
        UICamera::Notify(object, [](UIEventReceiver& r) { r.OnSelect(true); });
    }
}

// Starts a gesture by clearing what an earlier one left in the record. A press on nothing stores
// null, which deselects the current object and keeps later moves from sending drags.
void Press(UICamera::MouseOrTouch& p)
{
    State& s = S();
    GameObject* hit = UICamera::Raycast(p.pos);
    p.pressed = hit;
    p.current = hit;
    p.dragStarted = false;
    p.clickable = true;
    p.totalDelta = {};
    p.delta = {};
    p.lastPos = p.pos;
    p.pressTime = Time::unscaledTime;
    s.lastPos = p.pos;
    Select(hit);
    Send(p, hit, [](UIEventReceiver& r) { r.OnPress(true); });
}

void Move(UICamera::MouseOrTouch& p, Vector2 pos)
{
    p.delta = pos - p.pos;
    p.lastPos = p.pos;
    p.pos = pos;
    S().lastPos = pos;
    if (p.delta == Vector2{}) {
        return;
    }
    // Sums vectors, so the distance tested is the net offset from the press point: 10 pixels right
    // and 10 back count as 0. Once clickable is false, coming back does not restore it.
    p.totalDelta += p.delta;
    p.current = UICamera::Raycast(pos);
    const float moved = p.totalDelta.magnitude();
    const float clickLimit = p.isTouch ? UICamera::touchClickThreshold : UICamera::mouseClickThreshold;
    const float dragLimit = p.isTouch ? UICamera::touchDragThreshold : UICamera::mouseDragThreshold;
    if (moved > clickLimit) {
        p.clickable = false;
    }
    GameObject* target = p.pressed.get();
    if (!target) {
        return;
    }
    // With the mouse limit of 4, moves of 3 and 3 send nothing, then OnDragStart and OnDrag with
    // 6; a further 2 sends OnDrag with 2. At 6 pixels a click is still possible, since its limit
    // is 10.
    if (!p.dragStarted) {
        if (moved <= dragLimit) {
            return;
        }
        p.dragStarted = true;
        Send(p, target, [](UIEventReceiver& r) { r.OnDragStart(); });
        // The first drag carries the whole way moved so far.
        const Vector2 all = p.totalDelta;
        Send(p, target, [all](UIEventReceiver& r) { r.OnDrag(all); });
        return;
    }
    const Vector2 d = p.delta;
    Send(p, target, [d](UIEventReceiver& r) { r.OnDrag(d); });
}

// Ends the gesture in a fixed order: release, drag end, click, double click. The click needs a
// fresh hit test to find the pressed object still under the pointer.
void Release(UICamera::MouseOrTouch& p)
{
    State& s = S();
    GameObject* target = p.pressed.get();
    if (target) {
        Send(p, target, [](UIEventReceiver& r) { r.OnPress(false); });
        if (p.dragStarted) {
            Send(p, target, [](UIEventReceiver& r) { r.OnDragEnd(); });
        }
        const bool over = UICamera::Raycast(p.pos) == target;
        if (p.clickable && over && p.pressed.get()) {
            // Compared before the history is overwritten. Clicks at 1.0, 1.3 and 1.6 on one object
            // give a double click at 1.3 and again at 1.6.
            const bool twice = s.lastClicked.get() == target && Time::unscaledTime - s.lastClickTime < 0.35f;
            s.lastClicked = target;
            s.lastClickTime = Time::unscaledTime;
            Send(p, target, [](UIEventReceiver& r) { r.OnClick(); });
            if (twice) {
                Send(p, target, [](UIEventReceiver& r) { r.OnDoubleClick(); });
            }
        }
    }
    p.pressed.reset();
    p.dragStarted = false;
}

void SetHovered(GameObject* object)
{
    State& s = S();
    GameObject* old = s.hovered.get();
    if (old == object) {
        return;
    }
    s.hovered = object;
    if (old) {
        UICamera::Notify(old, [](UIEventReceiver& r) { r.OnHover(false); });
    }
    if (object) {
        UICamera::Notify(object, [](UIEventReceiver& r) { r.OnHover(true); });
    }
}

void ProcessTouches()
{
    State& s = S();
    for (const Touch& t : Input::touches()) {
        auto [it, fresh] = s.pointers.try_emplace(t.fingerId);
        UICamera::MouseOrTouch& p = it->second;
        // A finger first seen in a later phase still gets its press, so a touch that is already
        // ending goes through Press and Release in one pass.
        if (fresh || t.phase == TouchPhase::Began) {
            p = {};
            p.id = t.fingerId;
            p.isTouch = true;
            p.pos = t.position;
            Press(p);
        } else {
            Move(p, t.position);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (t.phase == TouchPhase::Canceled) {
                // A cancelled touch still sends release and drag end, so receivers can leave their
                // pressed state, but no click.
                p.clickable = false;
            }
            Release(p);
            s.pointers.erase(t.fingerId);
        }
    }
    // Fingers that vanished without an end (a reset) let go silently.
    std::erase_if(s.pointers, [](const auto& kv) {
        if (kv.first < 0) {
            return false;
        }
        for (const Touch& t : Input::touches()) {
            if (t.fingerId == kv.first) {
                return false;
            }
        }
        return true;
    });
}

void ProcessMouse()
{
    State& s = S();
    const Vector2 pos = Input::mousePosition();
    auto it = s.pointers.find(-1);
    if (Input::GetMouseButtonDown(0) && it == s.pointers.end()) {
        UICamera::MouseOrTouch p;
        p.id = -1;
        p.pos = pos;
        it = s.pointers.emplace(-1, p).first;
        Press(it->second);
    } else if (it != s.pointers.end()) {
        Move(it->second, pos);
    }
    // Testing the held state as well ends the press even when the up event was missed. Down and up
    // in one frame press and release in this same pass.
    if (it != s.pointers.end() && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Release(it->second);
        s.pointers.erase(it);
        it = s.pointers.end();
    }
    if (it == s.pointers.end()) {
        // Hover only while no button is held.
        s.mouse.pos = pos;
        // The widget-only test neither asks the 3D hook nor changes overUI.
        SetHovered(UICamera::RaycastUI(pos));
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0.0f) {
        GameObject* target = UICamera::Raycast(pos);
        const float d = wheel.y;
        Send(s.mouse, target, [d](UIEventReceiver& r) { r.OnScroll(d); });
    }
}

}  // namespace

GameObject* UICamera::selectedObject() { return S().selected.get(); }
void UICamera::SetSelectedObject(GameObject* object) { Select(object); }
GameObject* UICamera::hoveredObject() { return S().hovered.get(); }
UICamera::MouseOrTouch* UICamera::currentTouch() { return S().current; }
// -100 means no delivery is in progress, because -1 is already the mouse.
int UICamera::currentTouchID() { return S().current ? S().current->id : -100; }
Vector2 UICamera::lastTouchPosition() { return S().lastPos; }
bool UICamera::isOverUI() { return S().overUI; }

bool UICamera::isDragging()
{
    for (const auto& [id, p] : S().pointers) {
        if (p.dragStarted) {
            return true;
        }
    }
    return false;
}

bool UICamera::IsPressed(const GameObject* object)
{
    for (const auto& [id, p] : S().pointers) {
        // Null is ruled out, as a pointer pressed over nothing also holds null and would match.
        if (object && p.pressed.get() == object) {
            return true;
        }
    }
    return false;
}

GameObject* UICamera::RaycastUI(Vector2 point)
{
    UICollider* best = nullptr;
    int bestPanel = 0;
    int bestWidget = 0;
    for (UICollider* c : UICollider::list()) {
        if (!c->isActiveAndEnabled() || !c->worldRect().Contains(point)) {
            continue;
        }
        // A collider scrolled out of its panel's window cannot be touched.
        if (UIPanel* p = c->panel(); p && !p->IsVisible(Vector3{point.x, point.y, 0})) {
            continue;
        }
        const int pd = c->panelDepth();
        const int wd = c->widgetDepth();
        // Panel depth outranks widget depth: panel 1 with widget 0 beats panel 0 with widget 90.
        // On a full tie the collider later in the list wins.
        if (!best || pd > bestPanel || (pd == bestPanel && wd >= bestWidget)) {
            best = c;
            bestPanel = pd;
            bestWidget = wd;
        }
    }
    return best ? best->gameObject() : nullptr;
}

GameObject* UICamera::Raycast(Vector2 point)
{
    if (GameObject* ui = RaycastUI(point)) {
        S().overUI = true;
        return ui;
    }
    S().overUI = false;
    return pick3D ? pick3D(point) : nullptr;
}

Vector3 UICamera::ViewportToWorldPoint(Vector3 v)
{
    return {v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), 0.0f};
}

Vector3 UICamera::WorldToViewportPoint(Vector3 w)
{
    return {w.x / static_cast<float>(std::max(1, Screen::width)), w.y / static_cast<float>(std::max(1, Screen::height)),
            0.0f};
}

void UICamera::Notify(GameObject* object, const std::function<void(UIEventReceiver&)>& fn)
{
    if (!object || !object->activeInHierarchy()) {
        return;
    }
    // Handlers may add components; walk what was there.
    std::vector<Component*> targets;
    for (const auto& c : object->components()) {
        targets.push_back(c.get());
    }
    for (Component* c : targets) {
        // Checked at its turn, not when the list was built, so a component disabled by an earlier
        // handler is skipped.
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* r = dynamic_cast<UIEventReceiver*>(c)) {
            fn(*r);
        }
    }
}

void UICamera::Install() { World::Get().AddSystem(&System()); }

void UICamera::ProcessInput()
{
    if (!inputEnabled) {
        return;
    }
    // A touch screen reports touches; the mouse only counts when none are down.
    const bool touching = !Input::touches().empty() ||
                          std::any_of(S().pointers.begin(), S().pointers.end(), [](const auto& kv) { return kv.first >= 0; });
    // A finger record whose touch has vanished also counts as touching, so ProcessTouches gets a
    // pass to drop it before the mouse is read.
    if (touching) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

// Drops everything without sending release, deselect or hover-out events. Thresholds, inputEnabled
// and the 3D hook keep their values.
void UICamera::Reset()
{
    State& s = S();
    s.pointers.clear();
    s.mouse = {};
    s.selected.reset();
    s.hovered.reset();
    s.current = nullptr;
    s.lastPos = {};
    s.overUI = false;
    s.lastClickTime = -10.0f;
    s.lastClicked.reset();
}

}  // namespace Engine
