/*
 * Moves the run camera: an entrance, then a follow behind the target, with shakes and pull-backs
 * on request. LateUpdate moves nothing until a target is set and shouldFollow is true. Then
 * ShouldRotateCamera selects Follow; while it is false, endless mode plays Entrance, which hands
 * over to the RotateCamera routine, and other modes set the angles and follow from the next frame.
 * Follow and the shake both steer by posCamera, and shake_ keeps Follow out while a shake runs.
 * Reset returns to startPosition, taken in Awake and replaced by Show.
 */
#include "run/camera/CameraFollowScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "run/RunLinks.h"
#include "run/controller/RunView.h"

namespace {

using Engine::Mathf;
using Engine::Time;
using Engine::Vector3;

constexpr float kLaneFollowRate = 16.0f;
constexpr float kHeightFollowRate = 5.0f;
constexpr float kSmoothTime = 0.1f;
constexpr float kEntranceSpeed = 5.0f;
constexpr float kSwingFrom = -59.0f;
constexpr float kSwingSeconds = 0.5f;
constexpr float kPullBackRise = 3.0f;

const IRunView* Run() { return &RunView::Get(); }

bool HasRunController() { return Run()->hasRunController(); }

// Smooth noise of about unit size for a shake speed: two unrelated rows of
// the same field, sampled along time at that speed.
Vector3 ShakeNoise(float speed)
{
    const float t = Time::time * speed;
    // Perlin noise runs from about 0 to 1; doubling it and taking 1 off centres it on zero, so
    // 0.75 becomes 0.5 and 0.25 becomes -0.5.
    return {Mathf::PerlinNoise(t, 0.37f) * 2.0f - 1.0f, Mathf::PerlinNoise(0.71f, t) * 2.0f - 1.0f, 0.0f};
}

}  // namespace

CameraFollowScript::CameraFollowScript()
{
    RegisterRoutine("RotateCamera", [this] { return RotateCamera(); });
    RegisterRoutine("MoveBack", [this] { return MoveBack(); });
    RegisterMethod("Show", [this] { Show(); });
    RegisterMethod("Reset", [this] { Reset(); });
    RegisterMethod("ResetCameraForRestart", [this] { ResetCameraForRestart(); });
}

CameraFollowScript::~CameraFollowScript()
{
    if (instace == this) {
        instace = nullptr;
    }
    RunLinks::camera.Clear(this);
}

Engine::Transform* CameraFollowScript::target() const
{
    Engine::GameObject* go = target_.get();
    return go ? &go->transform() : nullptr;
}

void CameraFollowScript::SetTarget(Engine::Transform* target)
{
    target_ = target ? target->gameObject() : nullptr;
}

void CameraFollowScript::Awake()
{
    // A second copy leaves before it touches the link or the start pose, so the first camera stays
    // the one in use.
    if (instace) {
        return;
    }
    instace = this;
    RunLinks::camera.Set(this, this);
    if (!transform().parent()) {
        Engine::DontDestroyOnLoad(gameObject());
    }
    startPosition = transform().position();
    startAngle = transform().localRotation();
    canMove = false;
}

void CameraFollowScript::Start()
{
    ShouldRotateCamera = false;
}

void CameraFollowScript::OnDestroy()
{
    if (instace == this) {
        instace = nullptr;
    }
    RunLinks::camera.Clear(this);
}

void CameraFollowScript::LateUpdate()
{
    // Once inactive, the camera gets no more LateUpdate calls; Show turns it on again.
    if (HasRunController() && Run()->inMenuOrStore() && !Run()->isInGame()) {
        gameObject()->SetActive(false);
    }
    Engine::Transform* t = target();
    if (!t || !shouldFollow) {
        return;
    }
    if (ShouldRotateCamera) {
        Follow(*t);
    } else if (HasRunController() && Run()->AllowInfiniteRun()) {
        Entrance();
    } else {
        posCamera = transform().position();
        angleCam = {angle, 0.0f, transform().eulerAngles().z};
        transform().SetEulerAngles(angleCam);
        ShouldRotateCamera = true;
    }
}

void CameraFollowScript::Follow(const Engine::Transform& t)
{
    const Vector3 tp = t.position();
    // Negative infinity lets every target position pass when there is no run controller to give a
    // start line.
    const float startZ = HasRunController() ? Run()->PlayerStartPosition().z : Mathf::NegativeInfinity;
    if (tp.z < startZ || shake_) {
        return;
    }
    const float dt = Time::deltaTime;
    posCamera.x = Mathf::Lerp(posCamera.x, tp.x, dt * kLaneFollowRate);
    const bool havePlayer = HasRunController() && Run()->hasPlayer();
    // During a jump posCamera.y keeps its value, so the camera does not bob with the player.
    if (!(havePlayer && Run()->isJumping())) {
        // A roll in endless mode dips the camera with the character.
        const bool rollingLow = havePlayer && Run()->isRolling() && Run()->AllowInfiniteRun();
        const float goalY = rollingLow ? tp.y + 1.0f : tp.y + height + 1.0f;
        posCamera.y = Mathf::Lerp(posCamera.y, goalY, dt * kHeightFollowRate);
    }
    // Depth is set outright, not eased as x and y are; SmoothDamp below does the only smoothing
    // along the track.
    posCamera.z = tp.z + distance;
    transform().SetPosition(Vector3::SmoothDamp(transform().position(), posCamera, moveVelocity_, kSmoothTime, dt));
    angleCam = {angle, Mathf::Lerp(angleCam.y, 0.0f, 2.0f * dt), transform().eulerAngles().z};
}

void CameraFollowScript::Entrance()
{
    if (canMove) {
        StartCoroutine("RotateCamera");
        return;
    }
    // One unit right and one back: about 1.41 units from startPosition, or 0.28 seconds at speed
    // 5.
    const Vector3 goal{startPosition.x + 1.0f, startPosition.y, startPosition.z - 1.0f};
    transform().SetLocalPosition(
        Vector3::MoveTowards(transform().localPosition(), goal, kEntranceSpeed * Time::deltaTime));
    if (transform().localPosition().z <= startPosition.z - 1.0f) {
        canMove = true;
    }
}

Engine::Routine CameraFollowScript::RotateCamera()
{
    // Set before the first wait, so LateUpdate goes on to Follow and does not start the swing
    // again through Entrance.
    ShouldRotateCamera = true;
    for (float f = 0.0f; f < kSwingSeconds; f += Time::deltaTime) {
        // The factor 10 ends the turn after 0.1 seconds: at f = 0.05 the yaw is -29.5, from 0.1 on
        // it is 0, held until kSwingSeconds is over.
        transform().SetLocalRotation(
            Engine::Quaternion::Euler(angle, Mathf::Lerp(kSwingFrom, 0.0f, Mathf::Clamp01(f * 10.0f)), 0.0f));
        co_await Engine::NextFrame{};
    }
    HasRotatedCamera = true;
    posCamera = transform().position();
}

void CameraFollowScript::Show()
{
    gameObject()->SetActive(true);
    if (Engine::Transform* t = target()) {
        const Vector3 tp = t->position();
        posCamera = {tp.x, tp.y + height + 1.0f, tp.z + distance - 1.0f};
        // A later Reset now brings the camera back here, not to its place in the scene.
        startPosition = posCamera;
        transform().SetPosition(posCamera);
    }
}

void CameraFollowScript::Reset()
{
    shake_ = false;
    posCamera = {0.0f, height, distance};
    shouldFollow = false;
    transform().SetPosition(posCamera);
    const Vector3 e = transform().eulerAngles();
    angleCam = {angle, e.y, e.z};
    transform().SetEulerAngles(angleCam);
    transform().SetLocalRotation(startAngle);
    transform().SetPosition(startPosition);
    HasRotatedCamera = false;
    ShouldRotateCamera = false;
    canMove = false;
    // A swing or pull-back still under way would carry the camera off startPosition again.
    StopCoroutine("RotateCamera");
    StopCoroutine("MoveBack");
}

void CameraFollowScript::ResetCameraForRestart()
{
    shake_ = false;
    shouldFollow = true;
    // Marks the entrance as already played, so a restart goes straight to Follow.
    ShouldRotateCamera = true;
    HasRotatedCamera = true;
    angleCam.y = 0.0f;
    angleCam.z = transform().eulerAngles().z;
    transform().SetEulerAngles(angleCam);
    posCamera.x = 0.0f;
    if (Engine::Transform* t = target()) {
        const Vector3 tp = t->position();
        transform().SetPosition({0.0f, tp.y + height + 1.0f, tp.z + distance});
    }
}

void CameraFollowScript::MoveBackCamera(float distance)
{
    // The parameter hides the member of the same name, which is the follow offset and stays
    // untouched.
    if (distance > 0.0f) {
        cameraMoveDistance_ = distance;
    }
    StopCoroutine("MoveBack");
    StartCoroutine("MoveBack");
}

Engine::Routine CameraFollowScript::MoveBack()
{
    const float stamp = Time::time;
    const Vector3 p = transform().position();
    // The goal is fixed once from the pose at the start; taken anew each frame it would recede
    // with the camera.
    const Vector3 goal{p.x, p.y + kPullBackRise, p.z - cameraMoveDistance_};
    // With a timeToTravel_ of zero the loop is never entered, so the division by it is not
    // reached.
    while (Time::time < stamp + timeToTravel_) {
        // Each step starts where the last ended, so the camera eases out.
        transform().SetLocalPosition(
            Vector3::Lerp(transform().localPosition(), goal, (Time::time - stamp) / timeToTravel_));
        co_await Engine::NextFrame{};
    }
}

void CameraFollowScript::ActiveShake(bool hitObstacle)
{
    if (shake_) {
        return;
    }
    shake_ = true;
    StartCoroutine(CameraShake(hitObstacle));
}

Engine::Routine CameraFollowScript::CameraShake(bool hitObstacle)
{
    while (ShakeTimer < ShakeTime) {
        const float s = ShakeSpeed;
        // With the sign change below, the speed swings between two values: 10 gives 9, then -9;
        // the next pass gives -10, then 10.
        ShakeSpeed = s - 1.0f;
        const Vector3 noise = ShakeNoise(s);
        const Vector3 offset{noise.x * ShakeRange.x, noise.y * ShakeRange.y, 0.0f};
        const Engine::Transform* t = target();
        const Vector3 here = transform().position();
        const Vector3 tp = t ? t->position() : here;
        const float startY = HasRunController() ? Run()->PlayerStartPosition().y : 0.0f;
        posCamera.x = tp.x / 1.5f + offset.x;
        posCamera.y = startY + height + offset.y;
        // After hitting an obstacle the camera keeps its depth and shakes only sideways and up and
        // down.
        posCamera.z = hitObstacle || !t ? here.z : tp.z + distance;
        // Counts passes, one a frame, so ShakeTime is a number of frames, not seconds.
        ShakeTimer += 1.0f;
        ShakeSpeed = -ShakeSpeed;
        ShakeRange.x = -ShakeRange.x;
        // The run speed limits each step: at speed 0, or without a run state, the camera stays put
        // while the shake runs out.
        const float speed = Run()->hasRunState() ? Run()->PlayerSpeed() : 0.0f;
        transform().SetPosition(Vector3::MoveTowards(here, posCamera, Time::deltaTime * speed));
        co_await Engine::NextFrame{};
    }
    // Without this the next shake would end before its first step.
    ShakeTimer = 0.0f;
    shake_ = false;
}
