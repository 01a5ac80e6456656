#pragma once
// The player's avatar: reads keys, pointer drags and touches as swipes,
// changes lane, jumps, rolls and dives, moves forward on its character
// controller, answers contacts and side bumps, places the character after a
// death, a catch or a revive, and runs the power-up and board timers. Calls
// into the rest of the run go through PlayerHost, or RunLinks for the chaser,
// the evader and the track's loading, so the component works (and is tested)
// without the other run components. Main thread only;
// missing parts (animator, camera, chaser) are skipped, never errors. Build
// the avatar inactive and set its references before activating it: the
// creation step (Awake) reads them. Sources: PlayerControllerScript.cpp (life
// cycle, frame, movement), ...Input.cpp (swipes, keys, pointer, touch,
// tutorial filter), ...Death.cpp (contacts, bumps, death, catch, revive
// placement), ...PowerUps.cpp (power-ups and the board).

#include "run/controller/GameAttribute.h"
#include "run/player/PlayerHost.h"
#include "run/RunLinks.h"

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>

namespace Engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace Engine

class PlayerControllerScript : public Engine::Component {
public:
    enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };
    enum class Lane { Left = -1, Middle = 0, Right = 1 };

    static inline PlayerControllerScript* instance = nullptr;

    // Swipe recognition of a pointer drag from start to now (pixels,
    // bottom-left origin); Null while nothing is recognised yet.
    static SwipeDirection ClassifyDrag(Engine::Vector3 start, Engine::Vector3 now);
    // Swipe of a touch gesture (normalised direction bands); Null for none.
    static SwipeDirection ClassifyTouch(Engine::Vector3 start, Engine::Vector3 end);
    static float LaneX(Lane lane) { return 4.0f * static_cast<float>(static_cast<int>(lane)); }

    // Input state.
    bool AllowKeyboardInput = true;
    bool AllowMouseInput = true;
    bool AllowTouchInput = false;
    SwipeDirection PlayerSwipeDirection = SwipeDirection::Null;
    bool isInputActive = false;
    Engine::Vector3 StartTouchPosition;
    Engine::Vector3 EndTouchPosition;
    bool isPlayerMoved = false;
    bool IsCollidingSides = false;
    float InputDelayTimer = 0.0f;

    // Movement state.
    Lane PlayerLane = Lane::Middle;
    Engine::Vector3 HorizontalMoveDirectionVector;
    Engine::Vector3 VerticalMoveDirectionVector;
    float slideSpeed = 18.0f;
    float MoveForwardFactor = 0.25f;
    bool shouldRotateOnLaneSwitch = true;
    float rotationFactor = 0.2f;
    bool isSwitchingLanes = false;
    bool isJumping = false;
    bool ShouldJumpAgain = false;
    float JumpCount = 0.0f;
    bool isRolling = false;
    bool m_detectJump = false;
    float runTime = 0.0f;
    bool m_fixedUpdate = false;
    int slideHash = 0;
    std::string runSlideAnimationName = "Roll";

    // Death, revive and placement.
    // Set when the avatar runs into a roadside building; never cleared.
    bool didHitBuilding = false;
    Engine::Vector3 LastPlayerPosition;
    Engine::Vector3 moveVelocity;
    float PlayerFlickHeight = 2.5f;
    bool isGroundedWhenCaught = true;
    Engine::Vector3 rayOrigin;

    // Power-ups. Each ...Time is counted down by CountDown while the run
    // state's matching is...On flag holds; the power-up's ending clears the
    // flag, from the countdown and from the matching Stop... call alike.
    float DoubleJumpTime = 0.0f;
    float SprintTime = 0.0f;
    float ScoreMultiplyTime = 0.0f;
    float ScoreMultiplyTotalTime = 0.0f;
    float MagnetTime = 0.0f;
    float MagnetTotalTime = 0.0f;
    float JetPackTime = 0.0f;
    float JetPackTotalTime = 0.0f;
    float BoardTime = 0.0f;
    float BoardTotalTime = 0.0f;
    float TotalJetPackDist = 0.0f;
    float StartZPosOnJetPack = 0.0f;
    bool didClearForJetPack = false;
    bool didCrashBoard = false;

    // Parts of the avatar, set by its template (any may stay null).
    Engine::CharacterController* characterController = nullptr;
    Engine::Animator* playerAnimator = nullptr;
    Engine::Transform* myTransform = nullptr;
    Engine::GameObject* PlayerModel = nullptr;
    Engine::GameObject* PlayerMesh = nullptr;
    Engine::GameObject* Shadow = nullptr;
    Engine::Vector3 ShadowPosInGame{0.0f, 109.2264f, 0.0f};
    Engine::Vector3 ShadowPosOnMenu{-42.8f, 85.3f, -43.5f};
    Engine::GameObject* MagnetCollider = nullptr;
    Engine::GameObject* Magnet = nullptr;
    Engine::GameObject* JetPack = nullptr;
    Engine::GameObject* TutorialCheck = nullptr;
    Engine::GameObject* HeadFXParent = nullptr;
    Engine::GameObject* Weapon = nullptr;

    PlayerControllerScript();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
    std::string TypeName() const override { return "PlayerControllerScript"; }

    // Life cycle.
    void StartRunning();
    void Reset();
    void UpdateShadowPos(GameState state);
    void EnableTutorialCollider();
    bool isMovingLeft() const;
    bool isMovingRight() const;
    bool isGrounded() const;

    // Animation events and scene bindings.
    void ShowMesh(bool show);
    void RollDone() { isRolling = false; }
    void PlayEnemySound();
    void ShowTired();
    void SetRunningAnimation();
    void MirrorDerrin() { CheckObstacles(); }

    // Steering of a won run, once a frame before the movement steps: the
    // probes ahead issue the swipes that the lane and jump steps then act on.
    void CheckObstacles();
    void Jump();
    void Slide();
    void ChangeLanes(bool right);

    // Movement steps of the frame, in this order.
    void ChangePlayerLane();
    void JumpOrRoll();
    void MovePlayerForward();
    void CheckSideCollision();

    // Death, catch and revive placement.
    void ShowPlayerCaught();
    void ResetPlayerAfterDeath();
    void ResetAfterSecondLife();
    void ResumeGameAfterDeath(bool didHitBuilding);
    void ShowOutfitSwitch();
    void PlaceInCenter();
    void PlaceInRight();

    // Power-ups and the board.
    void StartDoubleJump(float DoubleJumpDuration);
    void StartSprint(float SprintDuration, float SprintSpeed);
    void StartScoreMultiply(float duration, float ScoreMultiplyValue);
    void StopScoreMultiplier();
    void StartMagnet(float MagnetDuration);
    void UpdateMagnetTime(float duration);
    void StopMagnet();
    void StartJetPack(float duration);
    void StartJetPackCounter();
    void StartHeadStart(float duration);
    void UpdateHeadStart(float duration);
    void StopRocketPowers();
    void StartScoreBoost(float value);
    void UpdateScoreBoostBy(float value);
    void StartBoard(float duration);
    void StopBoardCoolDown();
    void StopPowers();
    float JetPackClearPosition() const { return StartZPosOnJetPack + 10.0f + TotalJetPackDist; }
    // Seconds of the power-up's current upgrade level ("IGU-..." ids), 0 when unknown.
    static float UpgradeDuration(std::string_view pickupId);

private:
    // The timed power-ups; each has one countdown and one ending.
    enum class PowerUp { DoubleJump, Sprint, ScoreMultiply, Magnet, JetPack, Board };

    // A side lane is reached at this |x|; the middle within this of 0.
    static constexpr float kSideLaneArrival = 3.95f;
    static constexpr float kMiddleTolerance = 0.5f;

    static PlayerHost& Host() { return PlayerHost::Current(); }
    static GameAttribute& Run();
    static void SetActive(Engine::GameObject* object, bool active);

    void KeyboardInput();
    void MouseInput();
    void TouchInput();
    void ClearSwipe();
    void TutorialFilter();
    void TutorialProgress();
    void AnimatorBookkeeping();
    void LifeCheck();
    void BounceBack(float targetX, Lane lane, bool clearLeft, bool clearRight);
    void InitializeJetPack(float duration);
    void JetPackDone();
    void BoardDone();
    void SetBool(std::string_view name, bool value);
    void Trigger(std::string_view name);
    void Restart(std::string_view routineName);
    void Legacy(PlayerHost::LegacyHandler handler, bool stopFirst = true);
    void SetPosition(Engine::Vector3 p);
    Engine::Vector3 Position() const;
    bool ControllerGrounded() const;
    void MoveController(Engine::Vector3 motion);
    float StartY() { return Host().PlayerStartPosition().y; }

    Engine::Routine UpdatePlayerMovement();
    Engine::Routine HideMission();
    Engine::Routine ResetSwipe();
    Engine::Routine ShowPlayerDeath();
    Engine::Routine ShowPlayerFall();
    Engine::Routine ShowCharacterJumpToLife();
    // Counts the power-up's time down, frame by frame, then ends it.
    Engine::Routine CountDown(PowerUp powerUp);
    void EndPowerUp(PowerUp powerUp);
    void EndDoubleJump();
    void EndSprint();
    void EndScoreMultiply();
    void EndMagnet();

    // How the run controller and the run state see this component.
    class Link final : public IPlayerController {
    public:
        explicit Link(PlayerControllerScript& p) : p_(p) {}
        void Reset() override { p_.Reset(); }
        void ResetPlayerAfterDeath() override { p_.ResetPlayerAfterDeath(); }
        void StartRunning() override { p_.StartRunning(); }
        void StopBoardCoolDown() override { p_.StopBoardCoolDown(); }
        void UpdateShadowPos(GameState state) override { p_.UpdateShadowPos(state); }
        bool isJumping() const override { return p_.isJumping; }
        int PlayerLane() const override { return static_cast<int>(p_.PlayerLane); }
        void SetLastPlayerPosition(Engine::Vector3 position) override { p_.LastPlayerPosition = position; }
        Engine::Vector3 LastPlayerPosition() const override { return p_.LastPlayerPosition; }
        void ResetAfterSecondLife() override { p_.ResetAfterSecondLife(); }
        void ResumeGameAfterDeath(bool didHitBuilding) override { p_.ResumeGameAfterDeath(didHitBuilding); }
        bool isGrounded() const override { return p_.isGrounded(); }
        bool isMovingLeft() const override { return p_.isMovingLeft(); }
        bool isMovingRight() const override { return p_.isMovingRight(); }

    private:
        PlayerControllerScript& p_;
    };
    Link link_{*this};
};
