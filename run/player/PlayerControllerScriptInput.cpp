// How the avatar reads its input: swipe recognition of drags and touches,
// the keyboard, mouse and touch readers, and the tutorial's filter on them.

#include "run/player/PlayerControllerScript.h"

#include "run/player/CalculateAngle.h"
#include "run/player/TrackItemContact.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::Time;
using Engine::Vector3;

namespace {

// Pixels a drag must exceed along x or y before it can count as a swipe; exactly 10 is not enough.
constexpr float kSwipeThreshold = 10.0f;
// Depth along the track beyond which the tutorial counts as finished.
constexpr float kTutorialEndZ = 500.0f;

}  // namespace

// --- Swipe recognition ------------------------------------------------------

PlayerControllerScript::SwipeDirection PlayerControllerScript::ClassifyDrag(Vector3 start, Vector3 now)
{
    // Sideways travel is looked at first: once dx passes the threshold, the angle alone picks the
    // direction. Only a drag that stays within 10 pixels sideways reaches the vertical part
    // further down.
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    if (dx > kSwipeThreshold || dx < -kSwipeThreshold) {
        const float angle = CalculateAngle::GetAngle(start, now);
        // The angle does not tell a drag from its reverse, so the sign of dx decides between the
        // two. At an angle of 56 a drag to the right is Up and one to the left is Down; at -56 it
        // is the other way round.
        const bool right = dx > kSwipeThreshold;
        if (angle > -45.0f && angle < 45.0f) {
            return right ? SwipeDirection::Right : SwipeDirection::Left;
        }
        if (angle >= 45.0f) {
            return right ? SwipeDirection::Up : SwipeDirection::Down;
        }
        return right ? SwipeDirection::Down : SwipeDirection::Up;
    }
    // A mostly vertical drag. With dx exactly 0 no band applies; a nearly
    // vertical drag to the left falls outside the +-89 degree bands as well.
    if (dx == 0.0f) {
        return SwipeDirection::Null;
    }
    const float angle = CalculateAngle::GetAngle(start, now);
    // Here dx lies between -10 and 10, so dy has to pass the threshold by itself. If it does not,
    // the result is Null, and MouseInput asks again on the next frame while the button is held.
    if (dy > kSwipeThreshold) {
        if (dx > 0.0f) {
            if (angle > 45.0f && angle <= 90.0f) {
                return SwipeDirection::Up;
            }
            if (angle >= -45.0f && angle <= 45.0f) {
                return SwipeDirection::Right;
            }
        } else {
            if (angle >= -89.0f && angle < -45.0f) {
                return SwipeDirection::Up;
            }
            if (angle >= -45.0f) {
                return SwipeDirection::Left;
            }
        }
    } else if (dy < -kSwipeThreshold) {
        // The bands for downward drags stop short of 89 degrees on both sides, so a steeper one
        // gives Null until the pointer drifts further sideways.
        if (dx > 0.0f) {
            if (angle > -89.0f && angle < -45.0f) {
                return SwipeDirection::Down;
            }
            if (angle >= -45.0f) {
                return SwipeDirection::Right;
            }
        } else {
            if (angle > 45.0f && angle < 89.0f) {
                return SwipeDirection::Down;
            }
            if (angle <= 45.0f) {
                return SwipeDirection::Left;
            }
        }
    }
    return SwipeDirection::Null;
}

PlayerControllerScript::SwipeDirection PlayerControllerScript::ClassifyTouch(Vector3 start, Vector3 end)
{
    // Normalising removes the length, so a short touch counts as much as a long one and only its
    // direction matters. Each band reaches 30 degrees to either side of an axis, and diagonals in
    // between give Null: a move of (1, 4) becomes about (0.24, 0.97) and is Up, while (3, 4)
    // becomes (0.6, 0.8) and matches nothing.
    const Vector3 d = (end - start).normalized();
    if (d.y > 0.0f && d.x > -0.5f && d.x < 0.5f) {
        return SwipeDirection::Up;
    }
    if (d.y < 0.0f && d.x > -0.5f && d.x < 0.5f) {
        return SwipeDirection::Down;
    }
    if (d.x > 0.0f && d.y > -0.5f && d.y < 0.5f) {
        return SwipeDirection::Right;
    }
    if (d.x < 0.0f && d.y > -0.5f && d.y < 0.5f) {
        return SwipeDirection::Left;
    }
    return SwipeDirection::Null;
}

// --- Input -------------------------------------------------------------------

void PlayerControllerScript::ClearSwipe()
{
    // The tutorial's awaited jump survives until a jump from the ground takes it.
    if (PlayerProfile::ShouldShowTutorial() && Host().TutorialAction() == "swipe-up") {
        return;
    }
    PlayerSwipeDirection = SwipeDirection::Null;
}

void PlayerControllerScript::KeyboardInput()
{
    // One key press gives one swipe. A press opens isInputActive and the direction found below
    // closes it. With the left arrow held down, the first frame sets Left, and the next one, with
    // no new press, lands in the second branch and clears the swipe.
    if (Input::anyKeyDown()) {
        isInputActive = true;
    } else if (!isInputActive) {
        ClearSwipe();
        return;
    }
    // isInputActive stays open here, so a direction key still held when the bump is released takes
    // effect then.
    if (IsCollidingSides) {
        ClearSwipe();
        return;
    }
    const struct {
        KeyCode arrow;
        KeyCode letter;
        SwipeDirection swipe;
    } keys[] = {{KeyCode::LeftArrow, KeyCode::A, SwipeDirection::Left},
                {KeyCode::RightArrow, KeyCode::D, SwipeDirection::Right},
                {KeyCode::UpArrow, KeyCode::W, SwipeDirection::Up},
                {KeyCode::DownArrow, KeyCode::S, SwipeDirection::Down}};
    // The loop does not stop at the first match, so with several keys held the later entry wins:
    // left and down together give Down.
    for (const auto& k : keys) {
        if (Input::GetKey(k.arrow) || Input::GetKey(k.letter)) {
            PlayerSwipeDirection = k.swipe;
            isInputActive = false;
        }
    }
}

void PlayerControllerScript::MouseInput()
{
    // A drag is judged while the button is still held, so the swipe acts before the release. The
    // start point is recorded even during a bump, and the drag can then be recognised once the
    // bump is over.
    const Engine::Vector2 p = Input::mousePosition();
    const Vector3 pointer{p.x, p.y, 0.0f};
    if (Input::GetMouseButtonDown(0)) {
        StartTouchPosition = pointer;
        isInputActive = true;
    }
    if (Input::GetMouseButton(0) && !IsCollidingSides && isInputActive) {
        EndTouchPosition = pointer;
        const SwipeDirection swipe = ClassifyDrag(StartTouchPosition, pointer);
        if (swipe != SwipeDirection::Null) {
            PlayerSwipeDirection = swipe;
            // Closes the drag after its first swipe; the next one needs a new press.
            isInputActive = false;
        }
    }
    // The release ends the swipe as well as the drag, so nothing carries over into the next press.
    if (Input::GetMouseButtonUp(0)) {
        ClearSwipe();
        isInputActive = false;
    }
}

void PlayerControllerScript::TouchInput()
{
    if (Input::touchCount() <= 0 || IsCollidingSides) {
        return;
    }
    // Only the first touch steers; further fingers are ignored.
    const Engine::Touch touch = Input::GetTouch(0);
    const Vector3 pos{touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == Engine::TouchPhase::Began) {
        StartTouchPosition = pos;
        isPlayerMoved = false;
    } else if (touch.phase == Engine::TouchPhase::Moved || touch.phase == Engine::TouchPhase::Ended) {
        EndTouchPosition = pos;
        // isPlayerMoved marks a touch that has already given its swipe. The first movement with a
        // clear direction sets the swipe, and the next one resets it to Null instead of repeating
        // it. The mark is lifted when a new touch begins.
        if (isPlayerMoved) {
            PlayerSwipeDirection = SwipeDirection::Null;
        } else {
            const SwipeDirection swipe = ClassifyTouch(StartTouchPosition, EndTouchPosition);
            if (swipe != SwipeDirection::Null) {
                PlayerSwipeDirection = swipe;
                isPlayerMoved = true;
            }
        }
    }
}

void PlayerControllerScript::TutorialFilter()
{
    // Lets through the one swipe the tutorial is waiting for. With "swipe-up" awaited, Left
    // becomes Null and the time scale stays as it is, while Up is kept and time returns to normal
    // speed. When the tutorial is not showing, the swipe is dropped before these checks.
    PlayerHost& host = Host();
    if (!host.TutorialIsShowing()) {
        PlayerSwipeDirection = SwipeDirection::Null;
    }
    const std::string action = host.TutorialAction();
    const SwipeDirection s = PlayerSwipeDirection;
    if ((action == "swipe-down" && s != SwipeDirection::Down) || (action == "swipe-up" && s != SwipeDirection::Up) ||
        (action == "swipe-right" && s != SwipeDirection::Right)) {
        PlayerSwipeDirection = SwipeDirection::Null;
    }
    // The left swipe is filtered here instead of in the condition above. For an action that is
    // none of the four, whatever swipe is set passes and restores the time scale.
    if (action == "swipe-left") {
        if (PlayerSwipeDirection == SwipeDirection::Left) {
            Time::timeScale = 1.0f;
        } else {
            PlayerSwipeDirection = SwipeDirection::Null;
        }
    } else if (PlayerSwipeDirection != SwipeDirection::Null) {
        Time::timeScale = 1.0f;
    }
}

void PlayerControllerScript::TutorialProgress()
{
    const Vector3 pos = Position();
    if (PlayerProfile::ShouldShowTutorial() && !m_detectJump) {
        if (characterController) {
            Engine::RaycastHit hit;
            // Looks for an item below the character with a sphere half his height in radius, cast
            // from the centre of his controller over 10 units. A mask of 0 names no layer, so the
            // cast is skipped.
            const Vector3 origin = pos + characterController->center;
            const std::uint32_t mask = Engine::LayerMask::GetMask({"Item"});
            if (mask != 0 && Engine::Physics::SphereCast(origin, characterController->height * 0.5f,
                                                         Vector3::up() * -5.0f, hit, 10.0f, mask)) {
                TrackItemContact* item = TrackItemContact::On(hit.gameObject());
                // The collider may sit on a child of the item, so the parent is tried as well.
                if (!item && hit.transform() && hit.transform()->parent()) {
                    item = TrackItemContact::On(hit.transform()->parent()->gameObject());
                }
                if (item && item->ItemKind() == TrackItemContact::Obstacle) {
                    // The flag ends the probing, so the tutorial hears of the jump once and not on
                    // each frame above the obstacle. A jetpack start clears it again.
                    m_detectJump = true;
                    Host().UpdateTutorialOnInput(static_cast<int>(SwipeDirection::Up));
                }
            }
        }
        if (pos.z > kTutorialEndZ) {
            PlayerProfile::SetShouldShowTutorial(false);
            PlayerProfile::SetHasDoneTutorial(true);
        }
    }
    // Runs on each call past the end, whether or not the tutorial was on.
    if (pos.z > kTutorialEndZ) {
        if (GameStats* stats = Host().PlayerGameStats()) {
            stats->shouldShowTutorial = false;
        }
    }
}
