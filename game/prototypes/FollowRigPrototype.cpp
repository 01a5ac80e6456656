/*
 * Builds a test scene in which a camera rig follows a hopping block along a striped road. Build
 * links the two both ways: the camera's script takes the block as its target, and the block holds
 * a reference to that script. Runner then places the block each frame from its own clock and asks
 * the rig for a shake on a countdown.
 */
#include "game/prototypes/FollowRigPrototype.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/MaterialOffsetMovementScript.h"
#include "world/TrackTargetScript.h"

#include <cmath>
#include <string>

namespace FollowRigPrototype {
namespace {

using Engine::GameObject;

constexpr float kRunSpeed = 12.0f;
constexpr float kHopEverySeconds = 2.0f;
constexpr float kHopHeight = 2.5f;
constexpr float kShakeEverySeconds = 3.0f;
constexpr float kRoadLength = 600.0f;

// Runs the block forward, hops it, and asks the rig for a shake now and then.
class Runner : public Engine::Component {
public:
    Engine::ObjectRef<TrackTargetScript> rig;
    void Update() override
    {
        t_ += Engine::Time::deltaTime;
        // A hop fills the first 0.6 seconds of each two-second cycle and the block stays down for
        // the rest. At t_ = 0.3 the phase is 0.5, the sine is 1 and y peaks at 0.5 + 2.5 = 3.
        const float phase = std::fmod(t_, kHopEverySeconds) / 0.6f;
        const float hop = phase < 1.0f ? kHopHeight * std::sin(phase * 3.14159265f) : 0.0f;
        transform().SetPosition({0.0f, 0.5f + hop, -10.0f + t_ * kRunSpeed});
        shakeIn_ -= Engine::Time::deltaTime;
        // With no rig the countdown stays below zero, so the first shake comes as soon as one is
        // set.
        if (shakeIn_ <= 0.0f && rig) {
            shakeIn_ = kShakeEverySeconds;
            rig->ActiveShake();
        }
    }
    std::string TypeName() const override { return "Runner"; }

private:
    float t_ = 0.0f;
    float shakeIn_ = kShakeEverySeconds;
};

}  // namespace

void Build()
{
    GameObject* road = Engine::CreatePrimitive(Engine::PrimitiveType::Plane, "Road", nullptr, 40);
    // The centre lands at z = 280, so the 600 units of road run from -20 to 580 and begin ten
    // behind the block's start.
    road->transform().SetPosition({0.0f, 0.0f, kRoadLength * 0.5f - 20.0f});
    road->transform().SetLocalScale({12.0f, 1.0f, kRoadLength});
    auto* paint = road->GetComponent<Engine::MeshRenderer>();
    paint->SetTexture("Textures/stripes");
    paint->curved = false;
    road->AddComponent<MaterialOffsetMovementScript>()->m_xSpeed = 0.4f;

    GameObject* runner = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Runner");
    runner->SetTag("Player");
    runner->GetComponent<Engine::MeshRenderer>()->color = {0.95f, 0.45f, 0.15f, 1.0f};

    GameObject* cam = GameObject::Create("RigCamera");
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->farClipPlane = 200.0f;
    auto* rig = cam->AddComponent<TrackTargetScript>();
    rig->height = 8.0f;
    rig->distance = 14.0f;
    rig->angle = 20.0f;
    rig->target = runner;
    runner->AddComponent<Runner>()->rig = rig;
}

}  // namespace FollowRigPrototype
