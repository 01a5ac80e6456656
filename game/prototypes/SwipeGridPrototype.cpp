#include "game/prototypes/SwipeGridPrototype.h"

#include "game/prototypes/PrototypePilot.h"
#include "game/prototypes/PrototypeStage.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/controller/GameAttribute.h"
#include "world/CameraMovement.h"
#include "world/GridMove.h"
#include "world/Swipe.h"
#include "world/SwipeControlsTest.h"

namespace SwipeGridPrototype {
namespace {

using PrototypeStage::Block;
using Engine::GameObject;
using Engine::KeyCode;

// The lane moves run at the run's speed over the grid size: a sixth of a second.
constexpr float kRunSpeed = 6.0f;
constexpr float kRoadLength = 400.0f;
// The marker floats this far ahead of the runner and this high.
constexpr float kMarkerAhead = 6.0f;
constexpr float kMarkerHeight = 3.5f;

// Keeps the trial's marker ahead of the creeping runner.
class MarkerLead : public Engine::Component {
public:
    Engine::ObjectRef<SwipeControlsTest> trial;
    Engine::ObjectRef<GameObject> runner;
    void Update() override
    {
        if (trial && runner) {
            trial->desiredPosition.z = runner->transform().position().z + kMarkerAhead;
        }
    }
    std::string TypeName() const override { return "MarkerLead"; }
};

}  // namespace

void Build()
{
    GameObject* run = GameObject::Create("Run");
    run->AddComponent<GameAttribute>()->PlayerSpeed = kRunSpeed;

    PrototypeStage::StripedRoad(kRoadLength, 40);

    GameObject* runner = GameObject::Create("GridRunner");
    Block("Body", {0.95f, 0.45f, 0.15f, 1.0f}, {1.0f, 1.0f, 1.0f}, &runner->transform());
    // In the middle lane with nothing pending, so the first frame moves nothing.
    auto* grid = runner->AddComponent<GridMove>();
    grid->PlayerLane = GridMove::Lane::Middle;
    grid->PlayerHSwipeDirection = grid->PlayerVSwipeDirection = GridMove::SwipeDirection::Null;

    GameObject* cam = GameObject::Create("GridCamera");
    cam->AddComponent<Engine::Camera>()->farClipPlane = 200.0f;
    // Further back and higher than the camera's own values, so that a hop of
    // three stays in the picture while the camera holds still.
    auto* follow = cam->AddComponent<CameraMovement>();
    follow->target = runner;
    follow->distance = -9.0f;
    follow->height = 4.5f;
    follow->angle = 18.0f;

    GameObject* marker = Engine::CreatePrimitive(Engine::PrimitiveType::Sphere, "SwipeMarker");
    marker->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    marker->transform().SetPosition({0.0f, kMarkerHeight, kMarkerAhead});
    marker->GetComponent<Engine::MeshRenderer>()->color = {0.3f, 0.8f, 1.0f, 1.0f};
    GameObject* input = GameObject::Create("SwipeInput");
    auto* swipe = input->AddComponent<Swipe>();
    auto* trial = input->AddComponent<SwipeControlsTest>();
    trial->swipeControls = swipe;
    trial->player = marker;
    trial->desiredPosition = marker->transform().position();
    auto* lead = input->AddComponent<MarkerLead>();
    lead->trial = trial;
    lead->runner = runner;

    auto* pilot = GameObject::Create("Pilot")->AddComponent<PrototypePilot>();
    pilot->periodSeconds = kPeriodSeconds;
    pilot->Tap(0.5f, KeyCode::RightArrow);
    pilot->Drag(1.0f, {60.0f, 0.0f});
    pilot->Tap(1.5f, KeyCode::LeftArrow);
    pilot->Drag(2.0f, {0.0f, 60.0f});
    pilot->Tap(2.2f, KeyCode::UpArrow);
    pilot->Tap(3.2f, KeyCode::DownArrow);
    pilot->Tap(3.8f, KeyCode::LeftArrow);
    pilot->Drag(4.0f, {-60.0f, 0.0f});
    pilot->Tap(4.4f, KeyCode::RightArrow);
    pilot->Tap(4.7f, KeyCode::UpArrow);
    pilot->Drag(5.2f, {0.0f, -60.0f});
    pilot->Tap(5.6f, KeyCode::DownArrow);
}

}  // namespace SwipeGridPrototype
