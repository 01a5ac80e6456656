/*
 * Places the camera from LateUpdate, so it reads the runner after that frame's ordinary updates.
 * Short of the start line it eases posCamera and applies it; beyond the line it adds a rotated
 * offset to the runner's position. MainShake takes over there by raising shake, which makes the
 * follow branch return early, and lowers it when done. posCamera is shared by the start framing,
 * Reset and both shakes.
 */
#include "world/TrackTargetScript.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"

#include <algorithm>
#include <cmath>

namespace {

// One fixed offset per axis, so the three axes shake independently.
constexpr Engine::Vector3 kNoiseOffset{11.3f, 47.9f, 83.1f};
constexpr float kMusicDelaySeconds = 0.25f;
constexpr float kStartFramingSpeed = 5.0f;

// Smooth noise from -1 to 1.
float Noise(float t, float offset) { return Engine::Mathf::FractalNoise(t, offset, 3) * 2.0f - 1.0f; }

}  // namespace

void TrackTargetScript::Awake()
{
    if (!instace) {
        instace = this;
        Engine::DontDestroyOnLoad(gameObject());
    }
}

void TrackTargetScript::OnDestroy()
{
    // Only the registered rig clears the pointer; a later one going away must leave it.
    if (instace == this) {
        instace = nullptr;
    }
}

void TrackTargetScript::Start()
{
    StartCoroutine(PlayMusicWhenLoaded());
    // Without this the first zoom frame would clamp a wanted height of 0 to min and drift there
    // unasked.
    heightWanted = height;
    distanceWanted = distance;
    zoomResult = {0.0f, height, -distance};
}

Engine::Routine TrackTargetScript::PlayMusicWhenLoaded()
{
    co_await Engine::WaitForSeconds{kMusicDelaySeconds};
    // With no level designer the music starts right after the delay.
    while (LevelDesigner::instance && !LevelDesigner::instance->isLoadingComplete) {
        co_await Engine::NextFrame{};
    }
    if (Engine::AudioSource* music = BackgroundMusic.get()) {
        music->Play();
    }
}

bool TrackTargetScript::RunnerJumping() const
{
    const GameManager* manager = GameManager::instance;
    const IPlayerController* player = manager ? manager->playerInstance.get() : nullptr;
    return player && player->isJumping();
}

void TrackTargetScript::LateUpdate()
{
    Engine::GameObject* runner = target.get();
    if (!runner) {
        target = Engine::GameObject::FindWithTag("Player");
        return;
    }
    zoomResult = {0.0f, height, -distance};
    if (!shouldFollow) {
        return;
    }
    const float dt = Engine::Time::deltaTime;
    const Engine::Vector3 at = runner->transform().position();
    Engine::Transform& cam = transform();
    const GameManager* manager = GameManager::instance;
    const float startZ = manager ? manager->PlayerStartPosition.z : 0.0f;
    if (at.z >= startZ) {
        if (shake) {
            return;
        }
        if (doZoom) {
            const float w = Engine::Input::mouseScrollDelta().y * zoomStep;
            // One notch at a step of 30 gives 20 - 30 = -10, clamped to 10; at dt 0.02 and speed 5
            // the height then covers a tenth of the gap, 20 to 19.
            heightWanted = std::clamp(heightWanted - w, min, max);
            distanceWanted = std::clamp(distanceWanted - w, min, max);
            height = Engine::Mathf::Lerp(height, heightWanted, dt * zoomSpeed);
            distance = Engine::Mathf::Lerp(distance, distanceWanted, dt * zoomSpeed);
            zoomResult = {0.0f, height, -distance};
        }
        if (doRotate) {
            const float x = Engine::Mathf::LerpAngle(cam.eulerAngles().x, angle, rotateSpeed * dt);
            rotationResult = Engine::Quaternion::Euler(x, 0.0f, 0.0f);
        }
        targetAdjustedPosition = rotationResult * zoomResult;
        Engine::Vector3 placed = at + targetAdjustedPosition;
        if (RunnerJumping()) {
            placed.y = cam.position().y;
        }
        cam.SetPosition(placed);
        // Aiming at the camera's own height keeps the view level, even while a jump holds that
        // height.
        cam.LookAt({at.x, placed.y, at.z});
        return;
    }
    if (LevelDesigner::instance && !LevelDesigner::instance->isLoadingComplete) {
        return;
    }
    const float k = dt * kStartFramingSpeed;
    posCamera.x = Engine::Mathf::Lerp(posCamera.x, 0.0f, k);
    if (!RunnerJumping()) {
        posCamera.y = Engine::Mathf::Lerp(posCamera.y, height, k);
    }
    posCamera.z = distance;
    cam.SetPosition(posCamera);
    const Engine::Vector3 e = cam.eulerAngles();
    cam.SetEulerAngles({angle, e.y, e.z});
}

void TrackTargetScript::Reset()
{
    shake = false;
    shouldFollow = true;
    posCamera = {0.0f, height, distance};
    transform().SetPosition(posCamera);
    const Engine::Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({angle, e.y, e.z});
}

void TrackTargetScript::ActiveShake()
{
    // A second MainShake would share ShakeTimer with the first and cut both short.
    if (shake) {
        return;
    }
    shake = true;
    StartCoroutine(MainShake());
}

// Counts frames, not seconds: a ShakeTime of 10 gives ten steps whatever the frame rate.
Engine::Routine TrackTargetScript::MainShake()
{
    while (ShakeTimer < ShakeTime) {
        const float s = ShakeSpeed;
        // Alternates between two values, 20 to -19 and back to 20, so the noise is sampled on
        // opposite sides of zero in turn.
        ShakeSpeed = -(s - 1.0f);
        const float t = Engine::Time::time * 0.01f * s;
        const Engine::Vector3 n{Noise(t, kNoiseOffset.x) * ShakeRange.x, Noise(t, kNoiseOffset.y) * ShakeRange.y,
                                Noise(t, kNoiseOffset.z) * ShakeRange.z};
        const Engine::Vector3 at = target ? target->transform().position() : Engine::Vector3::zero();
        // Sideways movement is followed by two thirds: a runner at x 3 puts the camera's goal at 2
        // before noise.
        posCamera = {at.x / 1.5f + n.x, at.y + height + n.y, at.z + distance};
        ShakeTimer += 1.0f;
        ShakeRange = {-ShakeRange.x, ShakeRange.y, 0.0f};
        const float speed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f;
        // The runner's speed caps the step, so at speed 20 and a 0.02 s frame the camera moves at
        // most 0.4 towards the goal.
        transform().SetPosition(
            Engine::Vector3::MoveTowards(transform().position(), posCamera, speed * Engine::Time::deltaTime));
        co_await Engine::NextFrame{};
    }
    // Left at its limit, the timer would end the next shake before its first step.
    ShakeTimer = 0.0f;
    shake = false;
}

void TrackTargetScript::ShakeCamera() { StartCoroutine(SimpleShake()); }

Engine::Routine TrackTargetScript::SimpleShake()
{
    ShakeCount = 0.0f;
    // Runs 21 frames, as the count goes from 0 to 10 in halves with both ends included.
    while (ShakeCount <= 10.0f) {
        ShakeCount += 0.5f;
        const float x = target ? target->transform().position().x : 0.0f;
        posCamera.x = x / 1.5f + Engine::Random::Range(-0.5f, 0.5f);
        co_await Engine::NextFrame{};
    }
    ShakeCount = 0.0f;
    shake = false;
}

void TrackTargetScript::changeVolume(float volume)
{
    if (Engine::AudioSource* music = BackgroundMusic.get()) {
        music->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}
