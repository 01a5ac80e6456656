/*
 * Moves an object by a swipe detector's flags: swipes shift a stored target, and each frame the
 * object takes one step towards it or along the current drag. A drag leaves the target alone, so
 * the object glides back once it ends.
 */
#include "world/SwipeControlsTest.h"

#include "world/Swipe.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <string>

void SwipeControlsTest::Update()
{
    const Swipe* swipe = swipeControls.get();
    Engine::GameObject* moved = player.get();
    if (!swipe || !moved) {
        return;
    }
    if (swipe->SwipeLeft()) {
        desiredPosition += Engine::Vector3{-1.0f, 0.0f, 0.0f};
    }
    if (swipe->SwipeRight()) {
        desiredPosition += Engine::Vector3{1.0f, 0.0f, 0.0f};
    }
    if (swipe->SwipeUp()) {
        desiredPosition += Engine::Vector3{0.0f, 1.0f, 0.0f};
    }
    if (swipe->SwipeDown()) {
        desiredPosition += Engine::Vector3{0.0f, -1.0f, 0.0f};
    }
    Engine::Transform& t = moved->transform();
    // Scaling by frame time keeps the pace even: speed 10 and a 0.02 s frame give 0.2 units.
    const float step = speed * Engine::Time::deltaTime;
    if (swipe->IsDragging()) {
        const Engine::Vector2 d = swipe->SwipeDelta();
        Engine::Debug::Log("[SwipeControlsTest] drag " + std::to_string(d.x) + ", " + std::to_string(d.y));
        t.SetPosition(Engine::Vector3::MoveTowards(t.position(), t.position() + Engine::Vector3{d.x, d.y, 0.0f}, step));
    } else {
        t.SetPosition(Engine::Vector3::MoveTowards(t.position(), desiredPosition, step));
    }
}
