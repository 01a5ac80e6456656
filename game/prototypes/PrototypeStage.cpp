/*
 * Makes the road and the coloured blocks for the runner scenes from engine primitives, placing
 * each so that callers need not work out half sizes.
 */
#include "game/prototypes/PrototypeStage.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace PrototypeStage {

namespace {

constexpr float kRoadWidth = 12.0f;
constexpr float kRoadBehind = 20.0f;

}  // namespace

Engine::GameObject* StripedRoad(float length, int lengthSegments)
{
    Engine::GameObject* road = Engine::CreatePrimitive(Engine::PrimitiveType::Plane, "Road", nullptr, lengthSegments);
    // The position is the plane's centre, hence the half length: a length of 400 gives 180, and
    // the road runs from -20 to 380.
    road->transform().SetPosition({0.0f, 0.0f, length * 0.5f - kRoadBehind});
    road->transform().SetLocalScale({kRoadWidth, 1.0f, length});
    auto* paint = road->GetComponent<Engine::MeshRenderer>();
    paint->SetTexture("Textures/stripes");
    paint->curved = false;
    return road;
}

Engine::GameObject* Block(const char* name, Engine::Color color, Engine::Vector3 size, Engine::Transform* parent)
{
    Engine::GameObject* block = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name, parent);
    block->transform().SetLocalScale(size);
    // A cube is placed by its centre, so raising it by half its height rests its bottom on the
    // parent's origin.
    block->transform().SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    block->GetComponent<Engine::MeshRenderer>()->color = color;
    return block;
}

}  // namespace PrototypeStage
