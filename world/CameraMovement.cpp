/*
 * LateUpdate carries the eased position in posCamera from frame to frame and writes it to the
 * transform. Its branch depends on the target's z: following from 0 on, settling at the start pose
 * below it. Shake takes over the transform while its flag is set, then resynchronises posCamera so
 * that following resumes without a jump back.
 */
#include "world/CameraMovement.h"

#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeRange = 0.05f;

// No track generator counts as a laid track, as for the run controller.
bool TrackLaid()
{
    ITrackGenerator* track = RunLinks::track.get();
    return !track || track->isLoadingComplete();
}

float RunSpeed() { return GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f; }

}  // namespace

void CameraMovement::Start()
{
    shouldFollow = true;
    instace = this;
}

void CameraMovement::OnDestroy()
{
    if (instace == this) {
        instace = nullptr;
    }
}

void CameraMovement::Level()
{
    const Engine::Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({angle, e.y, e.z});
}

void CameraMovement::LateUpdate()
{
    const Engine::GameObject* followed = target.get();
    if (!followed) {
        return;
    }
    const Engine::Vector3 at = followed->transform().position();
    const float dt = Engine::Time::deltaTime;
    Engine::Transform& cam = transform();
    if (at.z >= 0.0f) {
        // posCamera is not eased during a hold, so following later resumes from its last value.
        if (shake || !shouldFollow) {
            return;
        }
        // A target at x 3 draws the camera towards x 2, which keeps it nearer the middle than the
        // runner.
        posCamera.x = Engine::Mathf::Lerp(posCamera.x, at.x / 1.5f, 16.0f * dt);
        posCamera.y = Engine::Mathf::Lerp(posCamera.y, at.y + height, 5.0f * dt);
        // Without a run record the speed is 0, so z stays where it is.
        posCamera.z = Engine::Mathf::Lerp(posCamera.z, at.z + distance, RunSpeed() * dt);
        cam.SetPosition(posCamera);
        const Engine::Vector3 e = cam.eulerAngles();
        // Takes the current roll as its own goal, so only pitch and yaw are eased.
        angleCam = {angle, Engine::Mathf::Lerp(angleCam.y, 0.0f, 2.0f * dt), e.z};
        // Angle by angle, so a yaw read back as 359 turns the short way to 0.
        cam.SetEulerAngles({Engine::Mathf::LerpAngle(e.x, angleCam.x, 2.0f * dt),
                            Engine::Mathf::LerpAngle(e.y, angleCam.y, 2.0f * dt),
                            Engine::Mathf::LerpAngle(e.z, angleCam.z, 2.0f * dt)});
        return;
    }
    if (!TrackLaid()) {
        return;
    }
    posCamera.x = Engine::Mathf::Lerp(posCamera.x, 0.0f, 5.0f * dt);
    posCamera.y = Engine::Mathf::Lerp(posCamera.y, height, 5.0f * dt);
    // z is set at once, while x and y ease.
    posCamera.z = distance;
    cam.SetPosition(posCamera);
    Level();
}

void CameraMovement::Reset()
{
    shake = false;
    posCamera = {0.0f, height, distance};
    transform().SetPosition(posCamera);
    Level();
}

void CameraMovement::ActiveShake()
{
    // Set before the routine starts, so LateUpdate already leaves the transform alone while
    // following.
    shake = true;
    StartCoroutine(Shake());
}

Engine::Routine CameraMovement::Shake()
{
    float count = 0.0f;
    while (count <= kShakeSeconds) {
        count += Engine::Time::smoothDeltaTime;
        const Engine::Vector3 at = target ? target->transform().position() : Engine::Vector3::zero();
        // Each offset of up to 0.05 adds to the last frame's x, so the jitter wanders, while y and
        // z stay locked to the target.
        const float x = transform().position().x + Engine::Random::Range(-kShakeRange, kShakeRange);
        transform().SetPosition({x, at.y + height, at.z + distance});
        co_await Engine::NextFrame{};
    }
    // Brings back posCamera's x, which drops the gathered jitter; the next lines then catch up
    // with the target's height and z.
    transform().SetPosition(posCamera);
    const Engine::Vector3 at = target ? target->transform().position() : Engine::Vector3::zero();
    posCamera = {transform().position().x, at.y + height, at.z + distance};
    transform().SetPosition(posCamera);
    Level();
    shake = false;
}
