#include "game/prototypes/EarlierRunPrototype.h"

#include "game/prototypes/PrototypePilot.h"
#include "game/prototypes/PrototypeStage.h"

#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "world/BruntelControllerScript.h"
#include "world/CameraMovement.h"
#include "world/PlayerScript.h"
#include "world/PlayerScriptOld.h"

namespace EarlierRunPrototype {
namespace {

using PrototypeStage::Block;
using Engine::Color;
using Engine::GameObject;
using Engine::KeyCode;
using Engine::Vector3;

constexpr float kRoadLength = 2000.0f;
constexpr float kRunSpeed = 10.0f;
constexpr float kJumpAmount = 12.0f;
constexpr float kGravity = 30.0f;
// The ground's top sits a little below 0, so that the oldest player's side
// rays, cast at its feet, run clear of the ground instead of along its face.
constexpr float kGroundTop = -0.05f;
constexpr Color kRunnerColor{0.95f, 0.45f, 0.15f, 1.0f};
constexpr Color kWallColor{0.55f, 0.55f, 0.6f, 1.0f};

// A solid wall along a stretch of one lane, from x0 to x1 and z0 to z1.
void Wall(float x0, float x1, float z0, float z1)
{
    GameObject* wall = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Wall");
    const Vector3 size{x1 - x0, 2.0f, z1 - z0};
    wall->transform().SetPosition({(x0 + x1) * 0.5f, kGroundTop + size.y * 0.5f, (z0 + z1) * 0.5f});
    wall->transform().SetLocalScale(size);
    wall->GetComponent<Engine::MeshRenderer>()->color = kWallColor;
    wall->AddComponent<Engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
}

// The run-state record, the road and its ground, and the camera on the runner.
void Stage(GameObject* runner)
{
    GameAttribute::Tuning tuning;
    tuning.PlayerInitialSpeed = kRunSpeed;
    tuning.MaxSpeed = kRunSpeed;
    tuning.MaxDistanceForSpeedChange = kRoadLength;
    tuning.JumpAmount = kJumpAmount;
    tuning.gravity = kGravity;
    GameObject* run = GameObject::Create("Run");
    run->AddComponent<GameAttribute>(tuning)->isPlaying = true;

    PrototypeStage::StripedRoad(kRoadLength, 200);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0.0f, kGroundTop - 0.5f, kRoadLength * 0.5f - 20.0f});
    ground->AddComponent<Engine::BoxCollider>()->size = {40.0f, 1.0f, kRoadLength};

    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Engine::Camera>()->farClipPlane = 200.0f;
    // Higher and further back than the grid runner's, so a chaser close
    // behind does not hide the runner.
    auto* follow = cam->AddComponent<CameraMovement>();
    follow->target = runner;
    follow->height = 5.0f;
    follow->distance = -8.0f;
    follow->angle = 20.0f;
}

GameObject* EarlierBody(const char* name)
{
    GameObject* body = GameObject::Create(name);
    body->SetTag("Player");
    Block("Look", kRunnerColor, {1.0f, 2.0f, 1.0f}, &body->transform());
    body->AddComponent<Engine::Animator>()->LoadController("EarlierRunner");
    return body;
}

// What the chaser reads of the runner: the run core's player link, filled
// from the earlier controller, which no run core knows.
class EarlierPlayerLink : public Engine::Component, public IPlayerController {
public:
    void Awake() override { RunLinks::player.Set(this, this); }
    void OnDestroy() override { RunLinks::player.Clear(this); }

    void Reset() override
    {
        if (PlayerScript* p = Player()) {
            p->Reset();
        }
    }
    void ResetPlayerAfterDeath() override { Reset(); }
    void StartRunning() override
    {
        if (GameAttribute::instance) {
            GameAttribute::instance->isPlaying = true;
        }
    }
    void StopBoardCoolDown() override {}
    void UpdateShadowPos(GameState) override {}
    bool isJumping() const override { return Player() && Player()->isJumping; }
    int PlayerLane() const override { return Player() ? static_cast<int>(Player()->PlayerLane) - 1 : 0; }
    void SetLastPlayerPosition(Vector3) override {}
    void ResetAfterSecondLife() override {}
    void ResumeGameAfterDeath(bool) override {}
    bool isGrounded() const override
    {
        const auto* capsule = GetComponent<Engine::CharacterController>();
        return capsule && capsule->isGrounded();
    }
    bool isMovingLeft() const override { return Player() && Player()->HorizontalMoveDirectionVector.x < 0.0f; }
    bool isMovingRight() const override { return Player() && Player()->HorizontalMoveDirectionVector.x > 0.0f; }
    std::string TypeName() const override { return "EarlierPlayerLink"; }

private:
    PlayerScript* Player() const { return GetComponent<PlayerScript>(); }
};

PlayerScript* EarlierPlayer()
{
    GameObject* body = EarlierBody("EarlierPlayer");
    body->transform().SetPosition({0.0f, 0.5f, 0.0f});
    body->AddComponent<Engine::CharacterController>()->center = {0.0f, 1.0f, 0.0f};
    auto* player = body->AddComponent<PlayerScript>();
    Stage(body);
    // In the left lane while the runner passes, two to four seconds in.
    Wall(-4.6f, -3.0f, 22.0f, 42.0f);
    return player;
}

// The earlier player's moves; its restart puts it back at the start.
PrototypePilot* PlayerPilot(PlayerScript* player, float period)
{
    auto* pilot = GameObject::Create("Pilot")->AddComponent<PrototypePilot>();
    pilot->periodSeconds = period;
    Engine::ObjectRef<PlayerScript> ref(player);
    pilot->Add(0.3f, [ref] {
        if (ref) {
            ref->StartDoubleJump(60.0f);
        }
    });
    pilot->Tap(0.8f, KeyCode::RightArrow);
    pilot->Tap(1.4f, KeyCode::UpArrow);
    pilot->Tap(2.2f, KeyCode::LeftArrow);
    pilot->Tap(2.7f, KeyCode::LeftArrow);  // into the wall: back to the middle
    pilot->Tap(3.9f, KeyCode::DownArrow);
    pilot->Tap(4.6f, KeyCode::UpArrow);
    pilot->Tap(4.8f, KeyCode::UpArrow);  // the double jump's second
    pilot->Tap(6.0f, KeyCode::RightArrow);
    pilot->Tap(7.0f, KeyCode::DownArrow);
    pilot->onRestart = [ref] {
        if (GameAttribute* run = GameAttribute::instance) {
            run->GameResult = GameAttribute::Result::Null;
            run->PlayerLife = run->PlayerInitialLife;
        }
        if (ref) {
            ref->Reset();
        }
    };
    return pilot;
}

}  // namespace

void BuildPlayer() { PlayerPilot(EarlierPlayer(), 8.0f); }

void BuildOldest()
{
    GameObject* body = EarlierBody("OldestPlayer");
    auto* box = body->AddComponent<Engine::BoxCollider>();
    box->center = {0.0f, 1.0f, 0.0f};
    box->size = {1.0f, 2.0f, 1.0f};
    auto* player = body->AddComponent<PlayerScriptOld>();
    // The scene's tuning: a hop like the earlier player's, not the 45-unit
    // leap of the values at creation.
    player->jumpAmount = kJumpAmount;
    player->yGravity = kGravity;
    Stage(body);
    // Between the middle and the right lane as the runner comes back, about two seconds in.
    Wall(1.5f, 2.1f, 26.0f, 46.0f);

    auto* pilot = GameObject::Create("Pilot")->AddComponent<PrototypePilot>();
    pilot->periodSeconds = 8.0f;
    Engine::ObjectRef<PlayerScriptOld> ref(player);
    pilot->Add(0.1f, [ref] {
        if (ref) {
            ref->AllowMouseInput = true;
        }
    });
    pilot->Drag(0.8f, {80.0f, 0.0f});
    pilot->Tap(1.2f, KeyCode::UpArrow);
    pilot->Tap(2.0f, KeyCode::LeftArrow);  // towards the middle: the wall sends it back
    pilot->Tap(3.5f, KeyCode::LeftArrow);
    pilot->Drag(4.0f, {0.0f, 80.0f});
    pilot->Drag(4.7f, {0.0f, 80.0f});
    pilot->Tap(5.5f, KeyCode::LeftArrow);
    pilot->Tap(6.5f, KeyCode::RightArrow);
    pilot->onRestart = [ref] {
        if (ref) {
            ref->Reset();
            ref->AllowMouseInput = true;
            ref->transform().SetPosition({0.0f, 0.0f, 0.0f});
        }
    };
}

void BuildChaser()
{
    PlayerScript* player = EarlierPlayer();
    player->gameObject()->AddComponent<EarlierPlayerLink>();

    // Shorter than the runner, so the camera sees over it.
    GameObject* constable = GameObject::Create("Constable");
    Block("Look", {0.2f, 0.35f, 0.85f, 1.0f}, {1.1f, 1.1f, 0.8f}, &constable->transform());
    constable->AddComponent<Engine::Animator>()->LoadController("EarlierChaser");
    auto* chaser = constable->AddComponent<BruntelControllerScript>();

    PrototypePilot* pilot = PlayerPilot(player, 10.0f);
    Engine::ObjectRef<BruntelControllerScript> ref(chaser);
    const auto hit = [ref] {
        if (ref) {
            ref->ShowBruntel();
        }
    };
    pilot->Add(0.5f, hit);  // closes in for five seconds
    pilot->Add(6.5f, hit);  // falling back: closes in again
    pilot->Add(7.5f, hit);  // a second hit while close: caught
    const auto restartRun = pilot->onRestart;
    pilot->onRestart = [restartRun, ref] {
        restartRun();
        if (ref) {
            ref->Reset();
        }
    };
}

}  // namespace EarlierRunPrototype
