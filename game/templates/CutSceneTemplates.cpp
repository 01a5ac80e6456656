#include "game/templates/CutSceneTemplates.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "game/wiring/OutfitDressing.h"
#include "game/wiring/WardrobeWiring.h"
#include "game/templates/HeroTemplate.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "profile/PlayerProfile.h"
#include "run/chase/EnemyType.h"
#include "run/controller/GameManager.h"
#include "run/RunLinks.h"
#include "run/chase/RunnerScript.h"
#include "run/cutscene/TimeEndChecker.h"
#include "run/cutscene/TimeLineMessenger.h"
#include "run/cutscene/TimeLineController.h"

#include <memory>
#include <string>

namespace CutSceneTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;

GameObject* Show(GameObject& parent, PrimitiveType type, std::string name, Vector3 at, Vector3 scale, Color colour,
                 float yaw = 0.0f)
{
    GameObject* mesh = Engine::CreatePrimitive(type, std::move(name), &parent.transform());
    mesh->transform().SetLocalPosition(at);
    mesh->transform().SetLocalScale(scale);
    mesh->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    mesh->GetComponent<Engine::MeshRenderer>()->color = colour;
    return mesh;
}

// A parked carriage: body, roof and a band of windows on both sides.
void Carriage(GameObject& set, std::string name, Vector3 at, float length, Color colour)
{
    GameObject* car = GameObject::Create(std::move(name), &set.transform());
    car->transform().SetLocalPosition(at);
    Show(*car, PrimitiveType::Cube, "Body", {0.0f, 1.9f, 0.0f}, {3.0f, 3.2f, length}, colour);
    Show(*car, PrimitiveType::Cube, "Roof", {0.0f, 3.6f, 0.0f}, {2.6f, 0.3f, length - 0.4f},
         {colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f});
    Show(*car, PrimitiveType::Cube, "Windows", {0.0f, 2.5f, 0.0f}, {3.04f, 0.8f, length - 1.6f}, {0.16f, 0.2f, 0.26f});
    Show(*car, PrimitiveType::Cube, "Underframe", {0.0f, 0.15f, 0.0f}, {2.4f, 0.3f, length - 1.0f}, {0.1f, 0.1f, 0.1f});
}

// The cutscene's own stretch of track: the run's lanes and rails, gravel
// beyond them, a parked carriage, a signal and some clutter by the lanes,
// so the characters stand somewhere instead of in the sky.
void BuildSet(GameObject& root)
{
    GameObject* set = GameObject::Create("Set", &root.transform());
    Show(*set, PrimitiveType::Plane, "Gravel", {0.0f, -0.02f, 5.0f}, {90.0f, 1.0f, 110.0f}, {0.52f, 0.50f, 0.44f});
    Show(*set, PrimitiveType::Plane, "Ground", {0.0f, 0.0f, 5.0f}, {14.0f, 1.0f, 80.0f}, {0.42f, 0.40f, 0.38f});
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        // Over the ground in its own pass: sorted with it, half of each strip would vanish.
        Show(*set, PrimitiveType::Plane, "Edge", {x, 0.01f, 5.0f}, {0.25f, 1.0f, 80.0f}, {0.30f, 0.28f, 0.26f})
            ->GetComponent<Engine::MeshRenderer>()
            ->queue = Engine::RenderQueue::kGround + 10;
    }
    // Each lane's pair of rails on sleepers.
    for (float lane : {-4.0f, 0.0f, 4.0f}) {
        for (float side : {-0.75f, 0.75f}) {
            Show(*set, PrimitiveType::Cube, "Rail", {lane + side, 0.08f, 5.0f}, {0.12f, 0.14f, 80.0f},
                 {0.62f, 0.62f, 0.66f});
        }
        for (float z = -34.0f; z <= 44.0f; z += 2.0f) {
            Show(*set, PrimitiveType::Cube, "Sleeper", {lane, 0.02f, z}, {2.2f, 0.04f, 0.4f}, {0.36f, 0.26f, 0.18f});
        }
    }
    Carriage(*set, "Carriage", {4.0f, 0.0f, -18.0f}, 18.0f, {0.20f, 0.42f, 0.85f});
    Carriage(*set, "Carriage", {-4.0f, 0.0f, 24.0f}, 18.0f, {0.98f, 0.80f, 0.16f});

    GameObject* signal = GameObject::Create("Signal", &set->transform());
    signal->transform().SetLocalPosition({-7.2f, 0.0f, -6.0f});
    Show(*signal, PrimitiveType::Cube, "Post", {0.0f, 1.6f, 0.0f}, {0.18f, 3.2f, 0.18f}, {0.25f, 0.25f, 0.27f});
    Show(*signal, PrimitiveType::Cube, "Box", {0.0f, 3.3f, 0.0f}, {0.5f, 0.9f, 0.4f}, {0.12f, 0.12f, 0.13f});
    Show(*signal, PrimitiveType::Sphere, "Red", {0.0f, 3.5f, 0.21f}, {0.24f, 0.24f, 0.1f}, {0.95f, 0.15f, 0.12f});
    Show(*signal, PrimitiveType::Sphere, "Green", {0.0f, 3.5f, -0.21f}, {0.24f, 0.24f, 0.1f}, {0.2f, 0.9f, 0.3f});

    Show(*set, PrimitiveType::Cube, "Crate", {7.6f, 0.5f, -3.0f}, {1.0f, 1.0f, 1.0f}, {0.55f, 0.34f, 0.18f}, 20.0f);
    Show(*set, PrimitiveType::Cube, "Crate", {7.9f, 1.3f, -3.2f}, {0.7f, 0.6f, 0.7f}, {0.62f, 0.40f, 0.22f}, -10.0f);
    Show(*set, PrimitiveType::Cube, "Barrier", {-7.4f, 0.5f, 4.0f}, {0.3f, 1.0f, 3.0f}, {0.95f, 0.95f, 0.95f});
    Show(*set, PrimitiveType::Cube, "Stripe", {-7.4f, 0.55f, 4.0f}, {0.32f, 0.25f, 3.02f}, {0.88f, 0.20f, 0.18f});
    for (float z : {-12.0f, 10.0f, 30.0f}) {
        GameObject* lamp = GameObject::Create("Lamp", &set->transform());
        lamp->transform().SetLocalPosition({8.5f, 0.0f, z});
        Show(*lamp, PrimitiveType::Cube, "Pole", {0.0f, 2.5f, 0.0f}, {0.16f, 5.0f, 0.16f}, {0.3f, 0.3f, 0.32f});
        Show(*lamp, PrimitiveType::Cube, "Arm", {-0.6f, 4.95f, 0.0f}, {1.3f, 0.12f, 0.16f}, {0.3f, 0.3f, 0.32f});
        Show(*lamp, PrimitiveType::Sphere, "Light", {-1.1f, 4.8f, 0.0f}, {0.3f, 0.2f, 0.3f}, {1.0f, 0.95f, 0.7f});
    }
}

struct Actor {
    GameObject* mover = nullptr;
    GameObject* figure = nullptr;
    Engine::Animator* pose = nullptr;
};

// A character of the cutscene under a mover of its own: the timeline's move
// track carries the mover along the set while the pose track animates the
// figure, each on its own animator.
Actor Cast(GameObject& root, std::string_view templateName, std::string name, Vector3 at, float yaw,
           Vector3 lookOffset = {})
{
    GameObject* mover = GameObject::Create(name + "Mover", &root.transform());
    mover->transform().SetLocalPosition(at);
    mover->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    mover->AddComponent<Engine::Animator>();
    GameObject* actor = Engine::Instantiate(templateName);
    if (!actor) {
        return {mover, nullptr, nullptr};
    }
    actor->SetName(std::move(name));
    actor->transform().SetParent(&mover->transform(), false);
    actor->transform().SetLocalPosition(lookOffset);
    return {mover, actor, actor->GetComponentInChildren<Engine::Animator>(true)};
}

// The enemies wear their own outfits, as they do in the run.
void DressEnemy(const Actor& enemy, bool dog)
{
    if (enemy.figure) {
        const char* outfitId = dog ? RunnerScript::kDogOutfit : RunnerScript::kDefaultOutfit;
        OutfitDressing::Dress(*enemy.figure, WardRobeManager::GetOutfitById(outfitId));
    }
}

bool DogMission()
{
    GameManager* manager = GameManager::instance;
    return manager && manager->CurrentMission &&
           manager->CurrentMission->MissionEnemyType() == EnemyType::Dog;
}

// The timelines name the figure clips of the human rig; a dog plays its own.
std::shared_ptr<const Engine::TimelineAsset> ForDog(const std::shared_ptr<const Engine::TimelineAsset>& asset)
{
    if (!asset) {
        return asset;
    }
    auto copy = std::make_shared<Engine::TimelineAsset>(*asset);
    for (Engine::TimelineTrack& track : copy->tracks) {
        if (track.name != "EnemyAnimationTrack") {
            continue;
        }
        for (Engine::TimelineClip& clip : track.clips) {
            if (clip.clip.empty()) {
                continue;
            }
            clip.clip = clip.clip == "Hero_Run" ? "Dog_Run" : clip.clip == "Hero_Jump" ? "Dog_Jump" : "Dog_Idle";
        }
    }
    return copy;
}

GameObject* MakeCutScene(const std::string& timeline, TimeLineType type, bool evaderAhead)
{
    GameObject* root = GameObject::Create(timeline);
    auto* director = root->AddComponent<Engine::PlayableDirector>();
    root->AddComponent<TimeLineMessenger>();
    BuildSet(*root);

    // The player's own character in the outfit the player wears.
    const auto worn = PlayerProfile::CurrentOutfit();
    const Actor hero = Cast(*root, WardrobeWiring::MenuTemplateFor(worn), "Hero", {0.0f, 0.0f, 0.0f}, 0.0f);
    if (hero.figure) {
        OutfitDressing::Dress(*hero.figure, worn);
    }
    director->SetGenericBinding("PlayerAnimationTrack", hero.pose);
    director->SetGenericBinding("PlayerMoveTrack", hero.mover->GetComponent<Engine::Animator>());
    // The chaser comes from behind; the evader stands ahead, facing the hero.
    const bool dog = !evaderAhead && DogMission();
    const Actor enemy = evaderAhead ? Cast(*root, HeroTemplate::kChaser, "Enemy", {0.0f, 0.0f, 6.0f}, 180.0f)
                        : dog ? Cast(*root, HeroTemplate::kDog, "Enemy", {0.0f, 0.0f, -5.0f}, 0.0f, RunnerScript::kDogOffset)
                              : Cast(*root, HeroTemplate::kChaser, "Enemy", {0.0f, 0.0f, -5.0f}, 0.0f);
    DressEnemy(enemy, dog);
    director->SetGenericBinding("EnemyAnimationTrack", enemy.pose);
    director->SetGenericBinding("EnemyMoveTrack", enemy.mover->GetComponent<Engine::Animator>());

    GameObject* cam = GameObject::Create("CutSceneCamera", &root->transform());
    cam->transform().SetLocalPosition({4.0f, 3.0f, 7.0f});
    cam->transform().LookAt(root->transform().TransformPoint({0.0f, 1.0f, 0.0f}));
    cam->AddComponent<Engine::Camera>()->depth = 10.0f;  // over the run's camera while it plays
    director->SetGenericBinding("CameraActivationTrack", cam);
    director->SetGenericBinding("CameraAnimationTrack", cam->AddComponent<Engine::Animator>());

    GameObject* end = GameObject::Create("End", &root->transform());
    end->AddComponent<TimeEndChecker>()->timeLineType = type;
    director->SetGenericBinding("EndTrack", end);

    if (Engine::Component* sound = RunLinks::sound.owner()) {
        director->SetGenericBinding("Sound FX Track", sound);
    }
    // The run bends its track about its own camera; the cutscene stands far
    // from that, where the bend would sink the set out of its camera's view.
    for (Engine::MeshRenderer* r : root->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        r->curved = false;
    }
    director->SetExtrapolationMode(Engine::DirectorWrapMode::None);
    const auto asset = Engine::TimelineAsset::Load(timeline);
    director->SetPlayableAsset(dog ? ForDog(asset) : asset);
    return root;
}

void Add(std::string timeline, TimeLineType type, bool evaderAhead)
{
    std::string path = std::string(TimeLineController::kPathPrefix) + timeline;
    Engine::Templates::Register(std::move(path), [timeline, type, evaderAhead] {
        return MakeCutScene(timeline, type, evaderAhead);
    });
}

}  // namespace

void RegisterCutSceneTemplates()
{
    for (std::string_view mission : kMissionTypes) {
        // "B" missions chase an evader; the others are chased.
        const bool evaderAhead = mission == "B";
        Add(TimeLineController::StartName(mission), TimeLineType::Start, evaderAhead);
        Add(TimeLineController::EndName(mission, true), TimeLineType::End, evaderAhead);
        Add(TimeLineController::EndName(mission, false), TimeLineType::End, evaderAhead);
    }
}

}  // namespace CutSceneTemplates
