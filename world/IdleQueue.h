#pragma once
// The idle copies of one pooled template, oldest first: both pools of the
// world hand out the copy that waited longest, and a copy someone destroyed
// while it waited is dropped rather than handed out. Main thread only; an
// empty queue gives null.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <deque>

using IdleQueue = std::deque<Engine::ObjectRef<Engine::GameObject>>;

// Destroyed at the end of this frame counts as gone already.
inline bool IsLiveCopy(const Engine::GameObject* copy) { return copy && !copy->isDestroyPending(); }

// Pops from the front until a live copy comes out; dead entries go with it.
inline Engine::GameObject* TakeFirstLive(IdleQueue& queue)
{
    while (!queue.empty()) {
        Engine::GameObject* copy = queue.front().get();
        queue.pop_front();
        if (IsLiveCopy(copy)) {
            return copy;
        }
    }
    return nullptr;
}
