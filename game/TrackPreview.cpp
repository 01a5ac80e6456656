/*
 * Assembles a track that runs by itself: a moving object that carries the camera, a foggy and bent
 * world look, and a level generator whose host gives fixed answers. Runner polls the generator's
 * loading flag, calls Reset once, and moves along z from the next frame on. The generator's object
 * stays inactive until its templates, host and player are set, so activation finds them in place.
 */
#include "game/TrackPreview.h"

#include "game/TrackWiring.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLookSettings.h"
#include "run/LevelDesigner.h"

namespace TrackPreview {
namespace {

// No run controller and no profile: the first file, level 1, no tutorial.
class PreviewHost : public TrackHost {
public:
    bool ShouldShowTutorial() override { return false; }
    int LevelComplete() override { return 0; }
};

// Starts the track once the generator's first layout is ready, then runs.
class Runner : public Engine::Component {
public:
    LevelDesigner* designer = nullptr;

    void Update() override
    {
        if (!designer) {
            return;
        }
        if (!started_) {
            if (designer->isLoadingComplete) {
                started_ = true;
                designer->Reset();
            }
            return;
        }
        Engine::Vector3 p = transform().position();
        // Scaled by the frame's time to keep the pace independent of the frame rate: at 12 units a
        // second, a frame of 0.02 s moves 0.24 units.
        p.z += kRunSpeed * Engine::Time::deltaTime;
        transform().SetPosition(p);
    }

private:
    bool started_ = false;
};

// Holds the host inside a component on the generator's own object, so the raw pointer given to
// SetHost has an owner that lives alongside the generator.
class HostOwner : public Engine::Component {
public:
    PreviewHost host;
};

}  // namespace

void Build()
{
    using namespace Engine;

    GameObject* runner = GameObject::Create("Player");
    runner->SetTag("Player");
    auto* camObj = GameObject::Create("Main Camera", &runner->transform());
    camObj->SetTag("MainCamera");
    camObj->transform().SetLocalPosition({0, 3.2f, -4.5f});
    camObj->transform().SetLocalRotation(Quaternion::Euler(14, 0, 0));
    camObj->AddComponent<Camera>()->farClipPlane = 250;

    auto* look = GameObject::Create("World Look")->AddComponent<WorldLookSettings>();
    look->fog.enabled = true;
    look->fog.mode = FogMode::Linear;
    look->fog.startDistance = 20;
    look->fog.endDistance = 140;
    look->fog.color = {0.78f, 0.88f, 0.97f};
    // The horizon takes the fog's colour, so track that is fully fogged at 140 units blends into
    // the sky well before the camera's far plane at 250.
    look->sky.horizonColor = look->fog.color;
    look->Apply();
    auto* curve = GameObject::Create("Curved World")->AddComponent<CurvedWorldController>();
    curve->SetPivot(camObj);
    curve->SetBend(0.25f, 0.6f, 0.0f);

    GameObject* track = GameObject::Create("LevelDesigner");
    track->SetActive(false);
    auto* owner = track->AddComponent<HostOwner>();
    auto* designer = track->AddComponent<LevelDesigner>();
    TrackWiring::Configure(*designer);
    designer->SetHost(&owner->host);
    owner->host.SetPlayer(runner);
    track->SetActive(true);
    runner->AddComponent<Runner>()->designer = designer;
}

}  // namespace TrackPreview
