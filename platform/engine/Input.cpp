/*
 * Turns fed input events into a per-frame snapshot that the getters read. The Feed methods only
 * append to a pending queue; BeginFrame ages the touches, then applies the queue in arrival order,
 * and EndFrame clears the one-frame values: key and button edges, scroll and text. Held keys, held
 * buttons, the pointer position and touches carry over. All of it lives in one shared State
 * without a lock, so BeginFrame, the reads and EndFrame must run in that order on one thread.
 */
#include "platform/engine/Input.h"

#include <array>
#include <algorithm>
#include <variant>

namespace Engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseButtons = 3;

struct KeyEvent { KeyCode key; bool pressed; };
struct MouseButtonEvent { int button; bool pressed; };
struct MouseMoveEvent { Vector2 position; };
struct ScrollEvent { Vector2 delta; };
struct TouchEvent { int fingerId; TouchPhase phase; Vector2 position; };
struct TextEvent { std::string text; };
using Event = std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, ScrollEvent, TouchEvent, TextEvent>;

struct State {
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseUp{};
    Vector2 mouse;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::string text;
    std::vector<Event> pending;
};

State& S()
{
    static State s;
    return s;
}

// Maps None and out-of-range values to slot 0. Apply drops events for that slot, so it stays false
// and the key getters can read it without a check of their own.
int Index(KeyCode key)
{
    const int i = static_cast<int>(key);
    return (i > 0 && i < kKeyCount) ? i : 0;
}

// The pointer goes into the touches vector, so it is good only until an element is added or
// removed.
Touch* FindTouch(int fingerId)
{
    auto& t = S().touches;
    auto it = std::find_if(t.begin(), t.end(), [&](const Touch& x) { return x.fingerId == fingerId; });
    return it == t.end() ? nullptr : &*it;
}

void Apply(const Event& e)
{
    State& s = S();
    if (auto* k = std::get_if<KeyEvent>(&e)) {
        const int i = Index(k->key);
        if (i == 0) {
            return;
        }
        // An edge is set only when the held state changes, so a repeated press raises no second
        // down. Edges add up within a frame: a press and release queued together leave down and up
        // both true and held false, so a quick tap is still seen.
        if (k->pressed && !s.held[i]) {
            s.down[i] = true;
        } else if (!k->pressed && s.held[i]) {
            s.up[i] = true;
        }
        s.held[i] = k->pressed;
    } else if (auto* b = std::get_if<MouseButtonEvent>(&e)) {
        if (b->button < 0 || b->button >= kMouseButtons) {
            return;
        }
        if (b->pressed && !s.mouseHeld[b->button]) {
            s.mouseDown[b->button] = true;
        } else if (!b->pressed && s.mouseHeld[b->button]) {
            s.mouseUp[b->button] = true;
        }
        s.mouseHeld[b->button] = b->pressed;
    } else if (auto* m = std::get_if<MouseMoveEvent>(&e)) {
        s.mouse = m->position;
    } else if (auto* sc = std::get_if<ScrollEvent>(&e)) {
        s.scroll += sc->delta;
    } else if (auto* t = std::get_if<TouchEvent>(&e)) {
        Touch* existing = FindTouch(t->fingerId);
        if (t->phase == TouchPhase::Began || !existing) {
            // A known finger that begins again is overwritten in place, so an id has at most one
            // entry.
            if (existing) {
                *existing = Touch{t->fingerId, t->position, {}, TouchPhase::Began, 1};
            } else {
                s.touches.push_back(Touch{t->fingerId, t->position, {}, TouchPhase::Began, 1});
            }
            return;
        }
        // Deltas build up over several moves in one frame and must be taken before position is
        // overwritten: from x 10, moves to 14 and 20 add 4 and 6, giving 10.
        existing->deltaPosition += t->position - existing->position;
        existing->position = t->position;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            existing->phase = t->phase;
        } else if (existing->phase != TouchPhase::Began) {
            // Skipped while the phase is Began, so a touch that starts and moves in one frame
            // still reports its start.
            existing->phase = TouchPhase::Moved;
        }
    } else if (auto* tx = std::get_if<TextEvent>(&e)) {
        s.text += tx->text;
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Index(key)]; }
bool Input::anyKey()
{
    const auto& s = S();
    return std::any_of(s.held.begin() + 1, s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown()
{
    const auto& s = S();
    return std::any_of(s.down.begin() + 1, s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}
bool Input::GetMouseButton(int button) { return button >= 0 && button < kMouseButtons && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < kMouseButtons && S().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kMouseButtons && S().mouseUp[button]; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index)
{
    const auto& t = S().touches;
    // A bad index yields a default Touch whose phase is Began, so the phase alone does not prove
    // that a touch exists.
    return (index >= 0 && index < static_cast<int>(t.size())) ? t[static_cast<std::size_t>(index)] : Touch{};
}
// The reference shows the live list, which BeginFrame and Reset change.
const std::vector<Touch>& Input::touches() { return S().touches; }
const std::string& Input::inputString() { return S().text; }

void Input::FeedKey(KeyCode key, bool pressed) { S().pending.emplace_back(KeyEvent{key, pressed}); }
void Input::FeedMouseButton(int button, bool pressed) { S().pending.emplace_back(MouseButtonEvent{button, pressed}); }
void Input::FeedMousePosition(Vector2 position) { S().pending.emplace_back(MouseMoveEvent{position}); }
void Input::FeedScroll(Vector2 delta) { S().pending.emplace_back(ScrollEvent{delta}); }
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    S().pending.emplace_back(TouchEvent{fingerId, phase, position});
}
void Input::FeedText(const std::string& utf8) { S().pending.emplace_back(TextEvent{utf8}); }

void Input::BeginFrame()
{
    State& s = S();
    // Touches that ended last frame are gone; the rest stand still until moved.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // This must come before the queue is applied, or the new phases and deltas would be wiped.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Event> events;
    events.swap(s.pending);
    for (const auto& e : events) {
        Apply(e);
    }
}

void Input::EndFrame()
{
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {};
    s.text.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace Engine
