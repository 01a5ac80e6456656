#include "game/templates/HeroTemplate.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/camera/CameraFollowScript.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/chase/PlayerAnimation.h"
#include "run/player/PlayerControllerScript.h"
#include "run/chase/RunnerScript.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"
#include "world/BottomItemCheck.h"
#include "world/CoinRotation.h"
#include "world/Magnet.h"

#include <string>

namespace HeroTemplate {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;

// Proportions and colours of one figure on the shared rig.
struct Look {
    float shoulderWidth;  // half the distance between the shoulder joints
    float torsoWidth;
    float torsoDepth;
    float limb;  // thickness of arms and legs
    float headSize;
    Color top;
    Color trousers;
    Color skin;
    Color shoes;
    Color hair;
    Color cap;   // alpha 0: no cap
    Color pack;  // alpha 0: no backpack
};

constexpr Look kHeroFigure{
    0.36f, 0.56f, 0.34f, 0.17f, 0.46f,
    {0.93f, 0.33f, 0.16f},  // orange-red top
    {0.20f, 0.30f, 0.62f},  // blue trousers
    {0.96f, 0.76f, 0.60f},
    {0.96f, 0.96f, 0.94f},
    {0.36f, 0.22f, 0.12f},
    {0.80f, 0.10f, 0.10f},  // red cap
    {0.98f, 0.78f, 0.18f},  // yellow backpack, what the camera sees most of
};

constexpr Look kChaserLook{
    0.50f, 0.84f, 0.52f, 0.26f, 0.52f,
    {0.16f, 0.17f, 0.22f},
    {0.10f, 0.10f, 0.13f},
    {0.45f, 0.36f, 0.32f},
    {0.06f, 0.06f, 0.07f},
    {0.12f, 0.10f, 0.09f},
    {0.06f, 0.06f, 0.08f, 1.0f},  // a dark cap pulled low
    {0.0f, 0.0f, 0.0f, 0.0f},
};

GameObject* Joint(std::string name, GameObject& parent, Vector3 at)
{
    GameObject* joint = GameObject::Create(std::move(name), &parent.transform());
    joint->transform().SetLocalPosition(at);
    return joint;
}

GameObject* Shape(GameObject& parent, PrimitiveType type, std::string name, Vector3 at, Vector3 scale, Color colour)
{
    GameObject* mesh = Engine::CreatePrimitive(type, std::move(name), &parent.transform());
    mesh->transform().SetLocalPosition(at);
    mesh->transform().SetLocalScale(scale);
    mesh->GetComponent<Engine::MeshRenderer>()->color = colour;
    return mesh;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Builds the figure under root; the hip joints sit at Body's origin, so the
// feet touch the ground when Body stands at its rest height of 1.
void BuildFigure(GameObject& root, const Look& look)
{
    GameObject* body = Joint("Body", root, {0.0f, 1.0f, 0.0f});
    const float torsoHeight = 0.74f;
    Shape(*body, PrimitiveType::Cube, "Torso", {0.0f, torsoHeight * 0.5f, 0.0f},
          {look.torsoWidth, torsoHeight, look.torsoDepth}, look.top);
    Shape(*body, PrimitiveType::Cube, "Belt", {0.0f, 0.02f, 0.0f},
          {look.torsoWidth * 1.02f, 0.1f, look.torsoDepth * 1.02f}, Darker(look.trousers, 0.6f));
    if (look.pack.a > 0.0f) {
        Shape(*body, PrimitiveType::Cube, "Backpack", {0.0f, 0.42f, -look.torsoDepth * 0.5f - 0.08f},
              {look.torsoWidth * 0.72f, 0.44f, 0.16f}, look.pack);
    }

    GameObject* head = Joint("Head", *body, {0.0f, torsoHeight + 0.04f, 0.0f});
    const float hs = look.headSize;
    Shape(*head, PrimitiveType::Sphere, "Face", {0.0f, hs * 0.5f, 0.0f}, {hs, hs, hs}, look.skin);
    // The back of the head is what the follow camera sees.
    Shape(*head, PrimitiveType::Sphere, "Hair", {0.0f, hs * 0.52f, -hs * 0.08f}, {hs * 1.06f, hs * 0.94f, hs * 0.98f},
          look.hair);
    for (float side : {-1.0f, 1.0f}) {
        Shape(*head, PrimitiveType::Sphere, side < 0 ? "EyeL" : "EyeR", {side * hs * 0.2f, hs * 0.56f, hs * 0.44f},
              {hs * 0.13f, hs * 0.16f, hs * 0.1f}, {0.08f, 0.08f, 0.1f});
    }
    if (look.cap.a > 0.0f) {
        // A dome over the crown rather than a flat disc: the camera looks
        // down on the head, and a dome keeps covering it from every angle.
        Shape(*head, PrimitiveType::Sphere, "Cap", {0.0f, hs * 0.74f, 0.0f}, {hs * 1.08f, hs * 0.6f, hs * 1.08f},
              look.cap);
        Shape(*head, PrimitiveType::Cube, "Brim", {0.0f, hs * 0.62f, hs * 0.5f}, {hs * 0.8f, hs * 0.06f, hs * 0.5f},
              Darker(look.cap, 0.85f));
    }

    const float armLength = 0.6f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = Joint(side < 0 ? "ArmL" : "ArmR", *body, {side * look.shoulderWidth, torsoHeight - 0.1f, 0.0f});
        Shape(*arm, PrimitiveType::Cube, "Sleeve", {0.0f, -0.14f, 0.0f}, {look.limb * 1.1f, 0.3f, look.limb * 1.1f},
              look.top);
        Shape(*arm, PrimitiveType::Cube, "Forearm", {0.0f, -0.42f, 0.0f}, {look.limb * 0.9f, 0.3f, look.limb * 0.9f},
              look.skin);
        Shape(*arm, PrimitiveType::Sphere, "Hand", {0.0f, -armLength, 0.0f}, {look.limb * 1.2f, look.limb * 1.2f, look.limb * 1.2f},
              look.skin);
    }

    const float legLength = 0.84f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* leg = Joint(side < 0 ? "LegL" : "LegR", *body, {side * look.torsoWidth * 0.26f, 0.0f, 0.0f});
        Shape(*leg, PrimitiveType::Cube, "Trouser", {0.0f, -legLength * 0.5f, 0.0f},
              {look.limb * 1.15f, legLength, look.limb * 1.15f}, look.trousers);
        Shape(*leg, PrimitiveType::Cube, "Shoe", {0.0f, -legLength - 0.06f, 0.05f}, {look.limb * 1.3f, 0.12f, 0.3f},
              look.shoes);
    }
}

// A dog on its own rig: a long low body, so it can run at the hero's heels
// without hiding the hero from the follow camera.
void BuildDog(GameObject& root)
{
    const Color coat{0.62f, 0.40f, 0.20f};
    const Color dark{0.34f, 0.21f, 0.11f};
    const Color light{0.90f, 0.78f, 0.60f};
    GameObject* body = Joint("Body", root, {0.0f, 1.0f, 0.0f});
    Shape(*body, PrimitiveType::Cube, "Torso", {0.0f, 0.0f, 0.0f}, {0.40f, 0.36f, 0.92f}, coat);
    Shape(*body, PrimitiveType::Cube, "Belly", {0.0f, -0.12f, 0.02f}, {0.34f, 0.14f, 0.7f}, light);
    Shape(*body, PrimitiveType::Cube, "Collar", {0.0f, 0.1f, 0.4f}, {0.36f, 0.12f, 0.1f}, {0.85f, 0.12f, 0.12f});

    GameObject* head = Joint("Head", *body, {0.0f, 0.2f, 0.46f});
    Shape(*head, PrimitiveType::Cube, "Skull", {0.0f, 0.08f, 0.06f}, {0.34f, 0.32f, 0.32f}, coat);
    Shape(*head, PrimitiveType::Cube, "Snout", {0.0f, 0.0f, 0.3f}, {0.2f, 0.16f, 0.28f}, light);
    Shape(*head, PrimitiveType::Sphere, "Nose", {0.0f, 0.06f, 0.45f}, {0.09f, 0.07f, 0.06f}, {0.05f, 0.05f, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        Shape(*head, PrimitiveType::Sphere, side < 0 ? "EyeL" : "EyeR", {side * 0.09f, 0.14f, 0.22f},
              {0.06f, 0.07f, 0.04f}, {0.06f, 0.05f, 0.05f});
        GameObject* ear = Shape(*head, PrimitiveType::Cube, side < 0 ? "EarL" : "EarR", {side * 0.15f, 0.18f, 0.0f},
                                {0.08f, 0.22f, 0.14f}, dark);
        ear->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, side * 20.0f));
    }

    GameObject* tail = Joint("Tail", *body, {0.0f, 0.12f, -0.46f});
    Shape(*tail, PrimitiveType::Cube, "Brush", {0.0f, 0.0f, -0.18f}, {0.08f, 0.08f, 0.38f}, dark);

    struct Hip {
        const char* name;
        Vector3 at;
    };
    for (const Hip& hip : {Hip{"LegFL", {-0.13f, -0.1f, 0.32f}}, Hip{"LegFR", {0.13f, -0.1f, 0.32f}},
                           Hip{"LegBL", {-0.13f, -0.1f, -0.32f}}, Hip{"LegBR", {0.13f, -0.1f, -0.32f}}}) {
        GameObject* leg = Joint(hip.name, *body, hip.at);
        Shape(*leg, PrimitiveType::Cube, "Leg", {0.0f, -0.22f, 0.0f}, {0.12f, 0.44f, 0.12f}, coat);
        Shape(*leg, PrimitiveType::Cube, "Paw", {0.0f, -0.47f, 0.03f}, {0.14f, 0.08f, 0.18f}, light);
    }
}

// A trigger that moves with the hero: a kinematic body makes it meet the
// track's items, which stand still.
GameObject* HeroTrigger(GameObject& hero, std::string name, Vector3 at, Vector3 size)
{
    GameObject* part = GameObject::Create(std::move(name), &hero.transform());
    part->transform().SetLocalPosition(at);
    auto* box = part->AddComponent<Engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    auto* body = part->AddComponent<Engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return part;
}

// The magnet's reach over all three lanes and ahead, items coming into view
// a little further on, and what passes under a jump.
void AddItemTriggers(GameObject& hero, PlayerControllerScript& controller)
{
    GameObject* reach = HeroTrigger(hero, "MagnetCollider", {0.0f, 2.0f, 6.0f}, {14.0f, 8.0f, 16.0f});
    reach->AddComponent<Magnet>();
    reach->SetActive(false);
    controller.MagnetCollider = reach;
    GameObject* look = Shape(hero, PrimitiveType::Sphere, "Magnet", {0.0f, 1.2f, 0.45f}, {0.3f, 0.3f, 0.3f},
                             {0.85f, 0.12f, 0.12f});
    look->SetActive(false);
    controller.Magnet = look;
    HeroTrigger(hero, "CoinRotation", {0.0f, 8.0f, 30.0f}, {16.0f, 20.0f, 4.0f})->AddComponent<CoinRotation>();
    HeroTrigger(hero, "BottomItemCheck", {0.0f, -1.0f, 0.0f}, {1.0f, 2.0f, 1.0f})->AddComponent<BottomItemCheck>();
}

GameObject* MakeBoard()
{
    GameObject* board = GameObject::Create(std::string(kBoard));
    GameObject* deck = Joint("Deck", *board, {0.0f, 0.12f, 0.0f});
    Shape(*deck, PrimitiveType::Cube, "Top", {0.0f, 0.0f, 0.0f}, {0.62f, 0.08f, 1.5f}, {0.18f, 0.78f, 0.84f});
    Shape(*deck, PrimitiveType::Cube, "Stripe", {0.0f, 0.045f, 0.0f}, {0.16f, 0.02f, 1.3f}, {0.99f, 0.85f, 0.2f});
    Shape(*deck, PrimitiveType::Cube, "Nose", {0.0f, 0.03f, 0.78f}, {0.5f, 0.07f, 0.14f}, {0.14f, 0.6f, 0.68f});
    Shape(*deck, PrimitiveType::Sphere, "Glow", {0.0f, -0.08f, 0.0f}, {0.5f, 0.06f, 1.1f}, {0.5f, 0.95f, 1.0f});
    auto* animator = board->AddComponent<Engine::Animator>();
    animator->LoadController("Board");
    board->AddComponent<FrisbeeControllerScript>()->animator = animator;
    return board;
}

GameObject* MakeHero()
{
    GameObject* hero = GameObject::Create(std::string(kHero));
    // The controller reads its references when it wakes, so it wakes last.
    hero->SetActive(false);
    hero->SetTag("Player");  // how the track generator finds whom to lay track ahead of
    BuildFigure(*hero, kHeroFigure);
    GameObject* board = Engine::Instantiate(kBoard);
    if (board) {
        board->SetName(std::string(kBoardHolder));
        board->transform().SetParent(&hero->transform(), false);
        board->SetActive(false);
    }
    auto* animator = hero->AddComponent<Engine::Animator>();
    animator->LoadController("Hero");
    auto* body = hero->AddComponent<Engine::CharacterController>();
    body->center = {0.0f, 1.0f, 0.0f};
    auto* controller = hero->AddComponent<PlayerControllerScript>();
    controller->characterController = body;
    controller->playerAnimator = animator;
    // The figure turns into a lane change and tumbles in a knock-back; the
    // avatar itself must keep facing down the track, since its axes steer
    // the run.
    Engine::Transform* figure = hero->transform().Find("Body");
    controller->PlayerModel = figure ? figure->gameObject() : nullptr;
    AddItemTriggers(*hero, *controller);
    hero->SetActive(true);
    return hero;
}

GameObject* MakeHeroLook()
{
    GameObject* hero = GameObject::Create(std::string(kHeroLook));
    BuildFigure(*hero, kHeroFigure);
    hero->AddComponent<Engine::Animator>()->LoadController("Hero");
    return hero;
}

GameObject* MakeChaser()
{
    GameObject* chaser = GameObject::Create(std::string(kChaser));
    BuildFigure(*chaser, kChaserLook);
    auto* animator = chaser->AddComponent<Engine::Animator>();
    animator->LoadController("Chaser");
    chaser->AddComponent<PlayerAnimation>()->thisAnimator = animator;
    return chaser;
}

GameObject* MakeDog()
{
    GameObject* dog = GameObject::Create(std::string(kDog));
    BuildDog(*dog);
    auto* animator = dog->AddComponent<Engine::Animator>();
    animator->LoadController("Dog");
    dog->AddComponent<PlayerAnimation>()->thisAnimator = animator;
    return dog;
}

GameObject* MakeFollowCamera()
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    cam->AddComponent<CameraFollowScript>();
    return cam;
}

}  // namespace

void RegisterHeroTemplate()
{
    Engine::Templates::Register(std::string(kBoard), MakeBoard);
    Engine::Templates::Register(std::string(kHero), MakeHero);
    Engine::Templates::Register(std::string(kHeroLook), MakeHeroLook);
    Engine::Templates::Register(std::string(kChaser), MakeChaser);
    Engine::Templates::Register(std::string(kDog), MakeDog);
    Engine::Templates::Register(std::string(kFollowCamera), MakeFollowCamera);
}

std::string_view FollowerTemplateFor(std::string_view outfitId)
{
    return outfitId == RunnerScript::kDogOutfit ? kDog : kChaser;
}

}  // namespace HeroTemplate
