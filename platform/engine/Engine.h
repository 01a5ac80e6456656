#pragma once
// The engine's front door: everything game code needs from the object model,
// and the calls that drive it. The real loop and the headless loop both come
// down to Engine::Step once a frame; tests call it with a fixed delta after
// feeding Input.

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {

// One frame of dt seconds.
inline void Step(float dt) { World::Get().Step(dt); }

// Several frames of dt each (tests).
inline void StepFrames(int frames, float dt = 1.0f / 60.0f)
{
    for (int i = 0; i < frames; ++i) {
        Step(dt);
    }
}

// Back to a blank world: objects, routines, delayed calls, scene state, clock
// and input are all cleared. Registered scenes and templates stay.
inline void ResetWorld()
{
    World::Get().Clear();
    SceneManager::Reset();
    Input::Reset();
    Time::Reset();
}

inline void NotifyApplicationPause(bool paused) { World::Get().NotifyApplicationPause(paused); }
inline void NotifyApplicationFocus(bool focused) { World::Get().NotifyApplicationFocus(focused); }
inline void NotifyApplicationQuit() { World::Get().NotifyApplicationQuit(); }

}  // namespace Engine
