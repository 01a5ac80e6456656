/*
 * Steers the evader by hand on a kinematic body, in two steps a frame. Update settles whether it
 * idles, waits, resumes or slows, then Move probes for obstacles, checks the ground and turns the
 * sum of the speeds into one translation. Jumps, slides and lane changes only set flags and
 * targets, which Move carries out; LateUpdate then turns the body towards targetRotation. The gap
 * to the player along z drives the waiting, and actualSpeedFactor carries its outcome into Move.
 * Start has to store the start pose before ResetValues can put the evader back there.
 */
#include "run/chase/EvaderController.h"

#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/chase/PlayerAnimation.h"
#include "run/cutscene/TimeLineBinder.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "profile/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = TrackItem::ItemType;
using Result = GameAttribute::Result;

constexpr float kPi = 3.14159265358979f;

GameState State()
{
    // With no manager this reads as Menu, so the tests for GamePlay fail and the evader neither
    // starts nor ends a wait.
    return GameManager::instance ? GameManager::instance->m_GameState : GameState::Menu;
}

// Null stands for a run still undecided, so Move keeps going when there is no GameAttribute.
Result RunResult() { return GameAttribute::instance ? GameAttribute::instance->GameResult : Result::Null; }

bool CatchMission() { return GameAttribute::instance && GameAttribute::instance->shouldCatchDerrin; }

bool Paused() { return GameAttribute::instance && GameAttribute::instance->isPaused; }

// Its steering and its voice draw apart: a taunt more or less never moves
// the lane it takes.
Engine::SystemRandom& LaneChance()
{
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Chase);
    return chance;
}

Engine::SystemRandom& SoundChance()
{
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Sound);
    return chance;
}

// Items the evader runs straight through.
bool PassThrough(Kind k)
{
    // A kind missing from this list counts as solid: CheckObstacles then jumps, slides or leaves
    // the lane for it.
    switch (k) {
    case Kind::Ramp:
    case Kind::Coin:
    case Kind::Magnet:
    case Kind::ScoreMultiply:
    case Kind::JetPack:
    case Kind::MysteryBox:
    case Kind::Mirsel:
    case Kind::HeadStart:
    case Kind::ScoreBooster:
    case Kind::CoinCurve:
    case Kind::Mysterizer:
    case Kind::Pickup:
    case Kind::Collectible:
        return true;
    default:
        return false;
    }
}

// Kinds that don't close a neighbouring lane: once there, the evader can jump, slide or run over
// them. The side probes use this, not the probe ahead.
bool LaneOpener(Kind k) { return k == Kind::Obstacle || k == Kind::Ramp || k == Kind::Roll_Obstacle; }

float YawOf(const Engine::Quaternion& q) { return q.eulerAngles().y; }

}  // namespace

EvaderController::EvaderController()
{
    // Slide() starts this routine by its name, so the two strings must stay the same.
    RegisterRoutine("DoSlide", [this] { return DoSlide(); });
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("PlayGameRunSound", [this] { PlayGameRunSound(); });
}

EvaderController::~EvaderController()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void EvaderController::Awake()
{
    instance = this;
    RunLinks::evader.Set(this, this);
}

void EvaderController::OnDestroy()
{
    RunLinks::evader.Clear(this);
    // A later evader may have taken over `instance` in its Awake, so it is cleared only while it
    // still points here.
    if (instance == this) {
        instance = nullptr;
    }
}

void EvaderController::Start()
{
    // May stay empty. Move and CheckObstacles then use a centre of (0, 1, 0), a half height of 1
    // and a radius of 0.5.
    capsule_ = GetComponent<Engine::CapsuleCollider>();
    if (!playerAnimation) {
        playerAnimation = gameObject()->GetComponentInChildren<PlayerAnimation>(true);
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->Init();
    }
    // Move works out each rise and fall itself, so the physics engine must not pull on the body as
    // well.
    if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) {
        if (body->useGravity) {
            Engine::Debug::LogError("The rigidbody no longer needs to use gravity. Disabling.");
            body->useGravity = false;
        }
        if (!body->isKinematic) {
            Engine::Debug::LogError("The rigidbody should be kinematic. Enabling.");
            body->isKinematic = true;
        }
    }
    startPosition = transform().position();
    startRotation = transform().rotation();
    // Set once the start pose is stored and before the reset. A ResetValues call that comes
    // earlier leaves the transform where it is instead of moving it to a pose not yet read.
    started_ = true;
    ResetValues(false);
}

void EvaderController::ResetValues(bool fromRevive)
{
    sliding = false;
    // Ends a slide in progress, which would otherwise switch to the run animation after the reset.
    // DoSlide then never reaches its last line, so `sliding` is cleared by hand above.
    StopAllCoroutines();
    slideTime_ = 0;
    numTimesWaited = 0;
    isJumping = false;
    isChangingLanes = false;
    isJumpPending = false;
    isWaiting = false;
    jumpSpeed = 0;
    onGround = true;
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->ResetValues();
    }
    turnTime = -simultaneousTurnPreventionTime;
    // Counts as a landing now: with a repeatedJumpDelay of 0, Jump() needs the clock to move on
    // first, so no jump starts in the frame of the reset.
    jumpLandTime = Engine::Time::time;
    SetActive(EvaderMesh, true);
    actualSpeedFactor = speedFactor;
    currentLerpTime = 0;
    // A revive keeps the lane, the position and the steering target; a full reset goes back to the
    // middle lane and the start pose.
    if (fromRevive) {
        reviveTime = Engine::Time::time;
    } else {
        CurrentLane = Lane::Middle;
        targetHorizontalPosition = 0;
        turnOffset = {};
        prevTurnOffset = {};
        if (started_) {
            transform().SetPosition(startPosition);
            transform().SetRotation(startRotation);
        }
        targetRotation = started_ ? startRotation : transform().rotation();
        // Needs the startPosition, targetRotation, turnOffset and targetHorizontalPosition settled
        // above, since the target is computed from all four.
        UpdateTargetPosition(YawOf(targetRotation));
        reviveTime = -1;
    }
    tauntIndex = Taunts.empty() ? 0 : SoundChance().Next(0, static_cast<int>(Taunts.size()));
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->RandomiseChaseSound();
    }
    // Holds Update back, after a revive too, until StartGame() clears it.
    idle = true;
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->ShowIdle();
    }
    ShowShadow(false);
    SetActive(HighlightFX, false);
}

void EvaderController::StartGame()
{
    idle = false;
    SetActive(EvaderMesh, true);
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->Run();
    }
}

void EvaderController::SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool on)
{
    if (Engine::GameObject* o = object.get()) {
        // Update calls this each frame, so objects already in the wanted state are left alone.
        if (o->activeSelf() != on) {
            o->SetActive(on);
        }
    }
}

Engine::Transform* EvaderController::PlayerTransform() const
{
    // The manager's player comes first and the run link is the fallback. Null makes Move and
    // LateUpdate use moveSpeed.
    if (GameManager::instance && GameManager::instance->playerInstance) {
        if (Engine::Component* c = GameManager::instance->playerInstance.owner()) {
            return &c->transform();
        }
    }
    if (Engine::Component* c = RunLinks::player.owner()) {
        return &c->transform();
    }
    return nullptr;
}

// Positive while the evader is ahead, measured along world z only. Without a player it is 0.
float EvaderController::Gap() const
{
    Engine::Transform* p = PlayerTransform();
    return p ? transform().position().z - p->position().z : 0.0f;
}

void EvaderController::Update()
{
    const GameState state = State();
    // Comes before the early return, so the mesh is hidden in the menu and the store even while
    // the evader idles.
    SetActive(EvaderMesh, !GameManager::instance || (state != GameState::Menu && state != GameState::Store));
    const bool catchMission = CatchMission();
    const bool sumGUI = RunLinks::ui && RunLinks::ui->IsShowingSumGUI();
    if (idle || (RunResult() == Result::Win && catchMission) || sumGUI) {
        return;
    }
    if (PlayerTransform()) {
        SetActive(EvaderMesh, true);
        SetActive(Bag, true);
        // Puts the waiting pose back if something has turned the body meanwhile. The 0.01 degree
        // tolerance keeps rounding from restarting the wait animation each frame.
        if (isWaiting && std::fabs(Engine::Mathf::DeltaAngle(transform().localEulerAngles().y, kWaitYaw)) > 0.01f) {
            transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, kWaitYaw, 0.0f));
            if (PlayerAnimation* anim = playerAnimation.get()) {
                anim->ShowWait();
            }
        }
        // A wait starts only from a plain run, so it can't cut into a jump or a slide. With the
        // player at z 100 it starts at z 190; the evader sets off again once the player passes z
        // 140, or z 160 on a catch mission. The distance between the two limits stops it from
        // flickering between waiting and running.
        if (Gap() >= kWaitGap && !isWaiting && !isJumping && !sliding && state == GameState::GamePlay &&
            RunResult() != Result::Win) {
            // Counted on catch missions only, so elsewhere only a win can start the slowdown in
            // StepWaitAndSlowDown.
            if (catchMission) {
                numTimesWaited += 1;
            }
            isWaiting = true;
            transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, kWaitYaw, 0.0f));
            SetActive(HighlightFX, true);
            if (PlayerAnimation* anim = playerAnimation.get()) {
                anim->ShowWait();
            }
            return;
        }
        StepWaitAndSlowDown(catchMission);
    }
    Move();
}

void EvaderController::StepWaitAndSlowDown(bool catchMission)
{
    const GameState state = State();
    const float resumeGap = catchMission ? kCatchResumeGap : kResumeGap;
    if (Gap() < resumeGap && isWaiting && state == GameState::GamePlay) {
        // The end of the second wait opens the catch. The speed factor is not restored here,
        // because the slowdown below already controls it.
        if (catchMission && numTimesWaited >= 2) {
            if (GameAttribute::instance) {
                GameAttribute::instance->canHitDerrin = true;
            }
            if (ITrackGenerator* track = RunLinks::track.get()) {
                track->ClearFloorsAfterHorizon();
            }
        } else if (RunResult() != Result::Win) {
            actualSpeedFactor = speedFactor;
        }
        transform().SetLocalRotation(Engine::Quaternion::identity());
        isWaiting = false;
        SetActive(HighlightFX, true);
        SetActive(EvaderMesh, true);
        if (PlayerAnimation* anim = playerAnimation.get()) {
            anim->Run();
        }
        // The upper bound is exclusive, so the draw is 1 to 4: 3 and 4 pick a taunt, 1 and 2 the
        // chase sound, which also needs an undecided run.
        const int draw = SoundChance().Next(1, 5);
        if (draw >= 3) {
            if (!Taunts.empty()) {
                if (tauntIndex >= static_cast<int>(Taunts.size())) {
                    tauntIndex = 0;
                }
                PlayGameRunSound();
                tauntIndex += 1;
            }
        } else if (RunResult() == Result::Null) {
            if (IRunSound* sound = RunLinks::sound.get()) {
                const auto outfit = PlayerProfile::CurrentOutfit();
                sound->PlayRandomCharacterChaseSound(outfit ? outfit->GetString("ShortName").value_or("") : "");
            }
        }
    }
    // The count rises when a wait begins, so the slowdown already advances during the second wait
    // and the evader can set off slowed.
    if (numTimesWaited > 1 || RunResult() == Result::Win) {
        currentLerpTime += Engine::Time::deltaTime * (catchMission ? 0.5f : 0.8f);
        currentLerpTime = std::min(currentLerpTime, lerpTime);
        // Falls from 1.5 to 0.5 as currentLerpTime goes from 0 to 1. At 0.5 a second on a catch
        // mission, the factor meets the player's own speed (1.0) after one second and its lowest
        // value after two.
        actualSpeedFactor = Engine::Mathf::Lerp(speedFactor, kSlowestFactor, currentLerpTime / lerpTime);
        if (actualSpeedFactor <= 1.0f && Gap() <= kCatchGap) {
            // Matches the player's speed so the gap stops shrinking. It has to be set again each
            // frame, since the Lerp above overwrites it.
            actualSpeedFactor = 1.0f;
            if (catchMission && TimeLineBinder::instance) {
                TimeLineBinder::instance->PlayTimeLine("ZT", "Hit", nullptr, nullptr, nullptr, true);
            }
        }
    }
}

void EvaderController::Move()
{
    // An evader without a mesh object counts as shown. A hidden one stands still, except while the
    // tutorial is due.
    const bool meshShown = EvaderMesh ? EvaderMesh->activeInHierarchy() : true;
    if (!meshShown && !PlayerProfile::ShouldShowTutorial()) {
        return;
    }
    const Result result = RunResult();
    // A win does not stop the evader, because the slowdown after it still needs movement; other
    // results do.
    if ((result != Result::Null && result != Result::Win) || Paused() || isWaiting) {
        return;
    }
    const float dt = Engine::Time::deltaTime;
    // The landing and lane steps below divide by dt.
    if (dt <= 0.0f) {
        return;
    }
    Engine::Vector3 velocity;
    // Runs before the ground check, so a jump it starts takes off in this same frame.
    CheckObstacles();

    const Engine::Vector3 centre = capsule_ ? capsule_->center : Engine::Vector3{0.0f, 1.0f, 0.0f};
    const float halfHeight = capsule_ ? capsule_->height * 0.5f : 1.0f;
    const Engine::Vector3 pos = transform().position();
    Engine::RaycastHit hit;
    bool grounded = false;
    float distance = 0.0f;
    Engine::Vector3 groundPoint;
    if (Engine::Physics::Raycast(pos + centre, Engine::Vector3::down(), hit, m_GroundCheckDistance)) {
        // The ray starts at the capsule's centre, so standing on the ground gives about half the
        // height. With a half height of 1 and no pivot offset, a hit at 1.0 is ground contact and
        // one at 1.2 is air.
        if (hit.distance <= pivotOffset.y + halfHeight + 0.0001f) {
            grounded = true;
            onGround = true;
            // isJumpPending tells take-off from landing: both are a jump that touches the ground,
            // and without it a new jump would end at once. The first step is boosted: at a
            // jumpHeight of 5 and a dt of 0.02 it rises at 30, or 0.6 units, and jumpSpeed drops
            // to 4.7.
            if (isJumping && isJumpPending) {
                velocity.y += jumpSpeed == jumpHeight ? jumpSpeed * 6.0f : jumpSpeed;
                jumpSpeed += gravity * dt;
                onGround = false;
            } else if (isJumping) {
                isJumping = false;
                jumpLandTime = Engine::Time::time;
                if (!GameManager::instance || !Paused()) {
                    if (PlayerAnimation* anim = playerAnimation.get()) {
                        anim->StopJump();
                        anim->Run();
                    }
                }
            } else {
                transform().SetPosition(Engine::Vector3{pos.x, hit.point.y, pos.z} + pivotOffset);
            }
            // Gives the first airborne frame after ground contact a pass on the plain gravity and
            // the landing clamp below.
            skipFrame = true;
        } else {
            distance = hit.distance;
            groundPoint = hit.point;
        }
    } else if (Engine::Physics::Raycast(pos + Engine::Vector3{centre.x, -0.1f * centre.y, centre.z},
                                        Engine::Vector3::down(), hit, m_GroundCheckDistance)) {
        // This ray starts just below the pivot and so reaches lower than the first. It supplies a
        // ground height for the landing clamp but never counts as ground contact.
        distance = hit.distance;
        groundPoint = hit.point;
    }
    if (!grounded) {
        if (isJumping) {
            velocity.y += jumpSpeed;
            // Gravity pulls four times as hard in the air: at a dt of 0.02 each frame takes 1.2
            // off jumpSpeed, so 4.7 runs 3.5, 2.3, 1.1, -0.1. Clearing the pending flag next lets
            // the following ground contact land the jump.
            jumpSpeed += gravity * dt * 4.0f;
            isJumpPending = false;
        } else if (!skipFrame) {
            velocity.y = gravity;
        }
        if (skipFrame) {
            skipFrame = false;
        } else if (distance > 0.0f) {
            const Engine::Vector3 now = transform().position();
            // Shortens a fall that would pass through the floor. From 0.5 above it, at -40 and a
            // dt of 0.02, the step would be -0.8; the speed becomes -25 and the evader ends on the
            // floor.
            if (groundPoint.y > now.y + velocity.y * dt) {
                velocity.y = (groundPoint.y - now.y) / dt;
            }
        }
        if (!isJumping) {
            // A fall counts as a jump; the next ground contact lands it.
            isJumping = true;
            if (PlayerAnimation* anim = playerAnimation.get()) {
                anim->Jump();
            }
        }
        onGround = false;
    }

    const Engine::Vector3 now = transform().position();
    const float cosYaw = std::fabs(std::cos(YawOf(targetRotation) * kPi / 180.0f));
    // Asks for the whole remaining distance in one frame, then caps the speed. A lane of 4 units
    // at a dt of 0.02 takes 13 steps of 0.3 and a last one of 0.1, without overshoot. The cosine
    // fades the sideways pull out as the heading nears 90 degrees.
    velocity.x += std::clamp((targetPosition.x - now.x) * cosYaw / dt, -horizontalSpeed, horizontalSpeed);
    const float playerSpeed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : moveSpeed;
    // With the player at 10 and a factor of 1.5 the evader runs at 15, so it gains 5 units a
    // second and needs 18 seconds to open the 90 unit gap.
    velocity.z += PlayerTransform() ? playerSpeed * actualSpeedFactor : moveSpeed;
    // Compared before this frame's step, so the flag drops no sooner than the frame after arrival.
    // Until then CheckObstacles makes no new choice of lane.
    if (now.x == targetPosition.x) {
        isChangingLanes = false;
    }
    if (velocity != Engine::Vector3{}) {
        transform().Translate(velocity * dt, true);
    }
    Engine::Vector3 local = transform().localPosition();
    if (local.y > kMaxHeight) {
        local.y = kMaxHeight;
        transform().SetLocalPosition(local);
    }
}

// True means that a collider was hit, which need not carry a TrackItem, so callers test `item` as
// well. `point` is optional and is left untouched on a miss.
bool EvaderController::Probe(Engine::Vector3 origin, Engine::Vector3 dir, float length, TrackItem*& item,
                             Engine::Vector3* point) const
{
    item = nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, dir, hit, length) || !hit.collider) {
        return false;
    }
    item = TrackItem::On(hit.collider->gameObject());
    if (point) {
        *point = hit.point;
    }
    return true;
}

void EvaderController::CheckObstacles()
{
    const Engine::Vector3 pos = transform().position();
    const Engine::Vector3 centre = capsule_ ? capsule_->center : Engine::Vector3{0.0f, 1.0f, 0.0f};
    const float radius = capsule_ ? capsule_->radius : 0.5f;
    // Starts at the front of the body, at half the height of its centre.
    rayOrigin = {pos.x, pos.y + centre.y * 0.5f, pos.z + radius};
    bool blocked = false;
    TrackItem* item = nullptr;
    if (!isChangingLanes && Probe(rayOrigin, transform().forward(), kProbeLength, item) && item) {
        const Kind kind = item->itemType;
        // Relies on the order of the enum: whatever is declared after Collectible blocks the lane,
        // so a new kind's place there decides how the evader treats it.
        if (static_cast<int>(kind) > static_cast<int>(Kind::Collectible)) {
            blocked = true;
        } else if (PassThrough(kind)) {
        } else if (kind == Kind::Obstacle || kind == Kind::Roll_Obstacle) {
            auto* itemComponent = dynamic_cast<Engine::Component*>(item);
            Engine::Transform* it = itemComponent ? &itemComponent->transform() : nullptr;
            // A second ray starts from the obstacle itself, raised and moved along by its own
            // distances, to see what stands within 3 units behind it before the evader commits to
            // a jump or a slide.
            const Engine::Vector3 from =
                (it ? it->position() : rayOrigin) +
                Engine::Vector3{0.0f, item->DistanceY * 0.5f, item->DistanceZ};
            const Engine::Vector3 dir = it ? it->forward() : transform().forward();
            TrackItem* behind = nullptr;
            const bool hitSomething = Probe(from, dir, kBehindProbeLength, behind);
            if (behind) {
                const Kind b = behind->itemType;
                // Clearing the obstacle would lead straight into one of these, so the evader looks
                // for another lane instead.
                if (b == Kind::Moving_Obstacle || b == Kind::StaticTrain || b == Kind::JumpPad) {
                    blocked = true;
                } else if (kind == Kind::Obstacle) {
                    Jump(false);
                } else {
                    Slide();
                }
            } else if (!hitSomething) {
                if (kind == Kind::Obstacle) {
                    Jump(false);
                } else {
                    Slide();
                }
            }
        } else {
            blocked = true;
        }
    }
    const Engine::Vector3 right = transform().right();
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(-15.0f, Engine::Vector3::up());
    if (blocked && !isChangingLanes) {
        // The negation makes this ray point exactly opposite to the right-hand one; both are
        // tilted 15 degrees from straight sideways.
        const Engine::Vector3 dir = (turn * right) * -1.0f;
        if (Probe(rayOrigin - right, dir, kProbeLength, item) && item) {
            // An item that is not an opener leaves `blocked` set, which hands the choice to the
            // right-hand check below.
            if (LaneOpener(item->itemType)) {
                ChangeLanes(false);
                blocked = false;
            }
        } else if (CurrentLane == Lane::Middle) {
            // Two draws in five (0 and 1 out of 0 to 4) go left; the rest fall through to the
            // right-hand check, so the evader's choice is not predictable. From the right lane,
            // left is the only way out and no draw is made.
            if (LaneChance().Next(0, 5) < 2) {
                ChangeLanes(false);
                blocked = false;
            }
        } else if (CurrentLane == Lane::Right) {
            ChangeLanes(false);
            blocked = false;
        }
    }
    if (blocked && !isChangingLanes) {
        if (Probe(rayOrigin + right, turn * right, kProbeLength, item) && item) {
            const Kind kind = item->itemType;
            if (LaneOpener(kind)) {
                ChangeLanes(true);
            } else if (kind == Kind::JumpPad) {
                const Engine::Vector3 centreAt = transform().position() + centre;
                TrackItem* below = nullptr;
                // A jump pad on the right keeps the evader in its lane, and it jumps on the spot
                // unless it is on a ramp.
                if (Probe(centreAt, Engine::Vector3::down(), m_GroundCheckDistance, below) && below &&
                    below->itemType != Kind::Ramp) {
                    Jump(false);
                }
            }
        } else {
            ChangeLanes(true);
        }
    }
}

void EvaderController::Jump(bool fromTrigger)
{
    // Only sets up the jump; Move does the lifting. Calls with fromTrigger set are refused.
    // onGround comes from Move's last ground check.
    if (jumpHeight > 0.0f && onGround && !sliding && !fromTrigger &&
        Engine::Time::time - jumpLandTime > repeatedJumpDelay) {
        jumpSpeed = jumpHeight;
        isJumpPending = true;
        isJumping = true;
        if (PlayerAnimation* anim = playerAnimation.get()) {
            anim->Jump();
        }
    }
}

void EvaderController::Slide()
{
    if (slideDuration > 0.0f && onGround && !sliding) {
        sliding = true;
        // Set before the routine starts, because DoSlide reads it for its wait.
        slideTime_ = slideDuration;
        StartCoroutine("DoSlide");
    }
}

Engine::Routine EvaderController::DoSlide()
{
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->Slide();
    }
    co_await Engine::WaitForSeconds{slideTime_};
    // Fetched again because the animation object may have gone during the wait.
    PlayerAnimation* anim = playerAnimation.get();
    if (anim && (!GameManager::instance || !Paused() || RunResult() != Result::Null)) {
        anim->Run();
        // `sliding` stays true through the change back to running, so no jump, slide or wait can
        // start before it is over.
        co_await Engine::WaitForSeconds{anim->runTransitionTime};
    }
    sliding = false;
}

void EvaderController::StopSlide(bool /*force*/) { sliding = false; }

void EvaderController::ChangeLanes(bool right)
{
    // Clamped to the outer lanes: a step right from the right lane gives the same lane, and the
    // call below returns without effect.
    const int lane = std::clamp(static_cast<int>(CurrentLane) + (right ? 1 : -1), -1, 1);
    ChangeLanes(static_cast<Lane>(lane));
}

void EvaderController::ChangeLanes(Lane targetSlot)
{
    if (targetSlot == CurrentLane) {
        return;
    }
    isChangingLanes = true;
    // In the air the jump animation is left to play on.
    if (onGround) {
        if (PlayerAnimation* anim = playerAnimation.get()) {
            anim->Strafe(static_cast<int>(targetSlot) > static_cast<int>(CurrentLane));
        }
    }
    CurrentLane = targetSlot;
    // Gives -4, 0 or 4 with the default LaneDistance.
    targetHorizontalPosition = static_cast<float>(static_cast<int>(targetSlot)) * LaneDistance;
    UpdateTargetPosition(YawOf(targetRotation));
}

void EvaderController::MoveHorizontally(float amount)
{
    // Shifts the target between the outer lanes without changing CurrentLane.
    targetHorizontalPosition = std::clamp(targetHorizontalPosition + amount, -LaneDistance, LaneDistance);
    UpdateTargetPosition(YawOf(targetRotation));
}

void EvaderController::UpdateTargetPosition(float yAngle)
{
    const float a = yAngle * kPi / 180.0f;
    targetPosition = Engine::Vector3{startPosition.x * std::fabs(std::sin(a)), targetPosition.y,
                                     startPosition.z * std::fabs(std::cos(a))} +
                     turnOffset;
    // Moves the target sideways to the heading. An offset of 4 adds 4 to x at a yaw of 0, and
    // takes 4 from z at a yaw of 90. Move steers by x alone.
    targetPosition.x += targetHorizontalPosition * std::cos(a);
    targetPosition.z -= targetHorizontalPosition * std::sin(a);
}

void EvaderController::UpdateForwardVector(Engine::Vector3 forward)
{
    transform().SetRotation(Engine::Quaternion::LookRotation(forward));
    // The body and its target turn together, so LateUpdate has no turn left to make.
    targetRotation = transform().rotation();
    turnOffset = prevTurnOffset;
    UpdateTargetPosition(YawOf(targetRotation));
}

void EvaderController::LateUpdate()
{
    const float playerSpeed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : moveSpeed;
    const float speed = PlayerTransform() ? playerSpeed * speedFactor : moveSpeed;
    const bool canHit = GameAttribute::instance && GameAttribute::instance->canHitDerrin;
    const Engine::Quaternion rotation = transform().rotation();
    const float angle = Engine::Quaternion::Angle(rotation, targetRotation);
    // While it waits, the evader stays turned to kWaitYaw, which this would otherwise undo.
    if (angle > 0.0f && !isWaiting && !canHit) {
        // Wide angles close faster: at 22.5 degrees the step is halfway between 1 and 20, so 10.5
        // degrees a call.
        const float step = Engine::Mathf::Lerp(slowRotationSpeed, fastRotationSpeed, angle / 45.0f);
        transform().SetRotation(Engine::Quaternion::RotateTowards(rotation, targetRotation, step));
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->SetRunSpeed(speed, 1.0f);
    }
}

void EvaderController::ShowShadow(bool show) { SetActive(Shadow, show); }

void EvaderController::PlayGameRunSound()
{
    // The empty test also protects the draw below, which needs at least one taunt to choose from.
    if (!Settings::IsSoundFxOn() || Taunts.empty()) {
        return;
    }
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound(Taunts[static_cast<std::size_t>(SoundChance().Next(0, static_cast<int>(Taunts.size())))]);
    }
}
