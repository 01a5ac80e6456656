#pragma once
// Pieces the runner prototypes build their scenes from: a striped road,
// drawn flat, and coloured blocks that stand on their parent's origin.
// Main thread. Failure: none.

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace PrototypeStage {

// 12 wide and `length` long from 20 behind the origin, along +z.
Engine::GameObject* StripedRoad(float length, int lengthSegments);

// A cube of that size whose bottom is at its parent's origin.
Engine::GameObject* Block(const char* name, Engine::Color color, Engine::Vector3 size, Engine::Transform* parent);

}  // namespace PrototypeStage
