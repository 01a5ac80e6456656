#include "game/templates/HeroTemplate.h"

#include "economy/boards/PlayerBoard.h"

#include "economy/wardrobe/PlayerOutfit.h"
#include "game/templates/OutfitLooks.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/camera/CameraFollowScript.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/chase/EvaderController.h"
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
    bool ponytail = false;
    float legLength = 0.84f;
    float torsoHeight = 0.74f;
};

// The renderers and props a figure hands to its PlayerOutfit.
struct FigureParts {
    OutfitPartRenderer top, pants, shoes, hair, accessories;
    GameObject* prop = nullptr;
    GameObject* additionalProp = nullptr;
    GameObject* propFX = nullptr;
    GameObject* muzzleFX = nullptr;
    GameObject* banana = nullptr;
    GameObject* glass = nullptr;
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

Engine::MeshRenderer* RendererOf(GameObject* shape) { return shape->GetComponent<Engine::MeshRenderer>(); }

void SetShapeMesh(GameObject& shape, std::shared_ptr<const Engine::Mesh> mesh)
{
    shape.GetComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
}

// A hand-held thing, hidden until an outfit shows it.
GameObject* Held(GameObject& parent, std::string name, Vector3 at, PrimitiveType type, Vector3 scale, Color colour)
{
    GameObject* held = Shape(parent, type, std::move(name), at, scale, colour);
    held->SetActive(false);
    return held;
}

// Builds the figure under root; the hip joints sit at Body's origin, so the
// feet touch the ground when Body stands at its rest height of 1. Each cloth
// part is a renderer PlayerOutfit swaps, shaped by the figure's proportions.
FigureParts BuildFigure(GameObject& root, const Look& look)
{
    FigureParts parts;
    GameObject* body = Joint("Body", root, {0.0f, 1.0f, 0.0f});
    const float torsoHeight = look.torsoHeight;
    GameObject* torso = Shape(*body, PrimitiveType::Cube, "Torso", {0.0f, torsoHeight * 0.5f, 0.0f},
                              {look.torsoWidth, torsoHeight, look.torsoDepth}, look.top);
    SetShapeMesh(*torso, OutfitLooks::DefaultMesh(OutfitLooks::Shape::Tee));
    parts.top.meshed.emplace_back(RendererOf(torso));
    Shape(*body, PrimitiveType::Cube, "Belt", {0.0f, 0.02f, 0.0f},
          {look.torsoWidth * 1.02f, 0.1f, look.torsoDepth * 1.02f}, Darker(look.trousers, 0.6f));
    if (look.pack.a > 0.0f) {
        Shape(*body, PrimitiveType::Cube, "Backpack", {0.0f, 0.42f, -look.torsoDepth * 0.5f - 0.08f},
              {look.torsoWidth * 0.72f, 0.44f, 0.16f}, look.pack);
    }
    // Props that only some outfits show: a pouch at the belt, and the
    // sparkle of a prop.
    parts.additionalProp = Held(*body, "AdditionalProp", {look.torsoWidth * 0.5f, 0.05f, 0.1f}, PrimitiveType::Cube,
                                {0.14f, 0.16f, 0.12f}, {0.42f, 0.30f, 0.16f});

    GameObject* head = Joint("Head", *body, {0.0f, torsoHeight + 0.04f, 0.0f});
    const float hs = look.headSize;
    // Where a dizzy hero's stars circle, just over the crown.
    Joint(std::string(kHeadFX), *head, {0.0f, hs * 1.15f, 0.0f});
    Shape(*head, PrimitiveType::Sphere, "Face", {0.0f, hs * 0.5f, 0.0f}, {hs, hs, hs}, look.skin);
    // The back of the head is what the follow camera sees.
    GameObject* hair = Shape(*head, PrimitiveType::Sphere, "Hair", {0.0f, hs * 0.52f, -hs * 0.08f},
                             {hs * 1.06f, hs * 0.94f, hs * 0.98f}, look.hair);
    if (look.ponytail) {
        SetShapeMesh(*hair, OutfitLooks::DefaultMesh(OutfitLooks::Shape::Ponytail));
    }
    parts.hair.meshed.emplace_back(RendererOf(hair));
    for (float side : {-1.0f, 1.0f}) {
        Shape(*head, PrimitiveType::Sphere, side < 0 ? "EyeL" : "EyeR", {side * hs * 0.2f, hs * 0.56f, hs * 0.44f},
              {hs * 0.13f, hs * 0.16f, hs * 0.1f}, {0.08f, 0.08f, 0.1f});
    }
    // Head gear is made in head sizes, so one cap fits every head.
    GameObject* gear = Shape(*head, PrimitiveType::Sphere, "Accessory", {}, {hs, hs, hs},
                             look.cap.a > 0.0f ? look.cap : look.hair);
    SetShapeMesh(*gear, OutfitLooks::DefaultMesh(OutfitLooks::Shape::Cap));
    RendererOf(gear)->SetEnabled(look.cap.a > 0.0f);
    parts.accessories.meshed.emplace_back(RendererOf(gear));

    const float armLength = 0.6f;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = Joint(side < 0 ? "ArmL" : "ArmR", *body, {side * look.shoulderWidth, torsoHeight - 0.1f, 0.0f});
        GameObject* sleeve = Shape(*arm, PrimitiveType::Cube, "Sleeve", {0.0f, -0.14f, 0.0f},
                                   {look.limb * 1.1f, 0.3f, look.limb * 1.1f}, look.top);
        parts.top.tinted.emplace_back(RendererOf(sleeve));
        Shape(*arm, PrimitiveType::Cube, "Forearm", {0.0f, -0.42f, 0.0f}, {look.limb * 0.9f, 0.3f, look.limb * 0.9f},
              look.skin);
        Shape(*arm, PrimitiveType::Sphere, "Hand", {0.0f, -armLength, 0.0f}, {look.limb * 1.2f, look.limb * 1.2f, look.limb * 1.2f},
              look.skin);
        if (side > 0) {
            // The outfit's prop in the right hand, drawn as the look says.
            GameObject* prop = Held(*arm, "OutfitProp", {0.0f, -armLength, 0.0f}, PrimitiveType::Sphere,
                                    {1.0f, 1.0f, 1.0f}, {1, 1, 1});
            // Empty until a look puts its prop in the hand.
            prop->GetComponent<Engine::MeshFilter>()->SetMesh(nullptr);
            parts.prop = prop;
            parts.propFX = Held(*arm, "OutfitPropFX", {0.0f, -armLength + 0.3f, 0.2f}, PrimitiveType::Sphere,
                                {0.16f, 0.16f, 0.16f}, {1.0f, 0.95f, 0.6f});
            parts.muzzleFX = Held(*arm, "PropFX", {0.0f, -armLength, 0.4f}, PrimitiveType::Sphere,
                                  {0.14f, 0.14f, 0.14f}, {1.0f, 0.8f, 0.3f});
        } else {
            parts.banana = Held(*arm, "Banana", {0.0f, -armLength, 0.12f}, PrimitiveType::Cylinder,
                                {0.08f, 0.3f, 0.08f}, {0.98f, 0.88f, 0.22f});
            parts.glass = Held(*arm, "Glass", {0.0f, -armLength + 0.08f, 0.1f}, PrimitiveType::Cylinder,
                               {0.14f, 0.2f, 0.14f}, {0.62f, 0.88f, 0.96f});
        }
    }

    const float legLength = look.legLength;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* leg = Joint(side < 0 ? "LegL" : "LegR", *body, {side * look.torsoWidth * 0.26f, 0.0f, 0.0f});
        // Bare legs under shorts.
        Shape(*leg, PrimitiveType::Cube, "Shin", {0.0f, -legLength * 0.5f, 0.0f},
              {look.limb * 0.9f, legLength, look.limb * 0.9f}, look.skin);
        GameObject* trouser = Shape(*leg, PrimitiveType::Cube, "Trouser", {0.0f, -legLength * 0.5f, 0.0f},
                                    {look.limb * 1.15f, legLength, look.limb * 1.15f}, look.trousers);
        parts.pants.meshed.emplace_back(RendererOf(trouser));
        GameObject* shoe = Shape(*leg, PrimitiveType::Cube, "Shoe", {0.0f, -legLength - 0.06f, 0.05f},
                                 {look.limb * 1.3f, 0.12f, 0.3f}, look.shoes);
        parts.shoes.meshed.emplace_back(RendererOf(shoe));
    }
    return parts;
}

// Hands the figure's parts to a new PlayerOutfit; the object should be
// inactive so the component wakes with them set.
PlayerOutfit* AddOutfit(GameObject& model, const FigureParts& parts)
{
    auto* outfit = model.AddComponent<PlayerOutfit>();
    outfit->TopRenderer = parts.top;
    outfit->PantRenderer = parts.pants;
    outfit->ShoesRenderer = parts.shoes;
    outfit->HairRenderer = parts.hair;
    outfit->AccessoriesRenderer = parts.accessories;
    outfit->OutfitProp = parts.prop;
    outfit->PropMesh = parts.prop ? RendererOf(parts.prop) : nullptr;
    outfit->AdditionalProp = parts.additionalProp;
    outfit->OutfitPropFX = parts.propFX;
    outfit->PropFX = parts.muzzleFX;
    outfit->Banana = parts.banana;
    outfit->Glass = parts.glass;
    return outfit;
}

// A dog on its own rig: a long low body, so it can run at the hero's heels
// without hiding the hero from the follow camera.
FigureParts BuildDog(GameObject& root, Engine::ObjectRef<Engine::MeshRenderer>& coatRenderer)
{
    FigureParts parts;
    const Color coat{0.62f, 0.40f, 0.20f};
    const Color dark{0.34f, 0.21f, 0.11f};
    const Color light{0.90f, 0.78f, 0.60f};
    GameObject* body = Joint("Body", root, {0.0f, 1.0f, 0.0f});
    coatRenderer = RendererOf(Shape(*body, PrimitiveType::Cube, "Torso", {0.0f, 0.0f, 0.0f}, {0.40f, 0.36f, 0.92f}, coat));
    Shape(*body, PrimitiveType::Cube, "Belly", {0.0f, -0.12f, 0.02f}, {0.34f, 0.14f, 0.7f}, light);
    Shape(*body, PrimitiveType::Cube, "Collar", {0.0f, 0.1f, 0.4f}, {0.36f, 0.12f, 0.1f}, {0.85f, 0.12f, 0.12f});

    GameObject* head = Joint("Head", *body, {0.0f, 0.2f, 0.46f});
    Shape(*head, PrimitiveType::Cube, "Skull", {0.0f, 0.08f, 0.06f}, {0.34f, 0.32f, 0.32f}, coat);
    // Head gear in head sizes, the skull standing for a head.
    GameObject* gear = Shape(*head, PrimitiveType::Sphere, "Accessory", {0.0f, -0.09f, 0.06f}, {0.34f, 0.34f, 0.34f}, dark);
    RendererOf(gear)->SetEnabled(false);
    parts.accessories.meshed.emplace_back(RendererOf(gear));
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
    return parts;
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
    // Items come into view beyond the farthest the evader ever draws ahead
    // (its wait gap, plus a jump or slide it finishes first): what the
    // evader has dropped must not be put out of sight again by the view rule.
    HeroTrigger(hero, "CoinRotation", {0.0f, 8.0f, EvaderController::kWaitGap + 20.0f}, {16.0f, 20.0f, 4.0f})
        ->AddComponent<CoinRotation>();
    HeroTrigger(hero, "BottomItemCheck", {0.0f, -1.0f, 0.0f}, {1.0f, 2.0f, 1.0f})->AddComponent<BottomItemCheck>();
}

// How the stripes run over a deck: one down the middle, a pair along the
// rails, or bands across it.
enum class Stripes { Centre, Rails, Bands };

// One board's paint on the shared deck shape.
struct BoardLook {
    std::string_view name;
    Color deck;
    Color stripe;
    Color nose;
    Color glow;
    Stripes stripes;
};

constexpr BoardLook kHeroBoardLook{kBoard, {0.18f, 0.78f, 0.84f}, {0.99f, 0.85f, 0.2f}, {0.14f, 0.6f, 0.68f},
                                   {0.5f, 0.95f, 1.0f}, Stripes::Centre};

// The catalogue's boards, by the template name each one's record names.
constexpr BoardLook kBoardLooks[] = {
    {"Board_IGF-009", {0.56f, 0.36f, 0.18f}, {0.36f, 0.21f, 0.09f}, {0.44f, 0.27f, 0.12f}, {0.96f, 0.78f, 0.48f},
     Stripes::Rails},  // wooden
    {"Board_IGF-001", {0.76f, 0.82f, 0.42f}, {0.40f, 0.54f, 0.18f}, {0.52f, 0.64f, 0.24f}, {0.86f, 1.0f, 0.6f},
     Stripes::Bands},  // bamboo
    {"Board_IGF-002", {0.97f, 0.97f, 0.93f}, {0.10f, 0.46f, 0.88f}, {0.10f, 0.46f, 0.88f}, {0.45f, 0.9f, 1.0f},
     Stripes::Centre},  // surf
    {"Board_IGF-003", {0.86f, 0.14f, 0.08f}, {1.0f, 0.66f, 0.1f}, {0.98f, 0.86f, 0.2f}, {1.0f, 0.56f, 0.2f},
     Stripes::Rails},  // flame
    {"Board_IGF-004", {0.62f, 0.80f, 0.98f}, {0.98f, 0.98f, 1.0f}, {0.86f, 0.92f, 1.0f}, {0.95f, 0.97f, 1.0f},
     Stripes::Bands},  // cloud
    {"Board_IGF-005", {0.72f, 0.74f, 0.78f}, {0.86f, 0.12f, 0.12f}, {0.86f, 0.12f, 0.12f}, {1.0f, 0.5f, 0.16f},
     Stripes::Centre},  // rocket
    {"Board_IGF-006", {0.98f, 0.86f, 0.22f}, {0.46f, 0.30f, 0.1f}, {0.40f, 0.50f, 0.16f}, {1.0f, 0.95f, 0.6f},
     Stripes::Bands},  // banana
    {"Board_IGF-007", {0.16f, 0.18f, 0.22f}, {0.30f, 0.86f, 0.56f}, {0.40f, 0.42f, 0.48f}, {0.5f, 1.0f, 0.7f},
     Stripes::Rails},  // binocular
    {"Board_IGF-008", {0.38f, 0.18f, 0.64f}, {1.0f, 0.90f, 0.16f}, {1.0f, 0.90f, 0.16f}, {0.78f, 0.6f, 1.0f},
     Stripes::Centre},  // thunder
};

GameObject* MakeBoard(const BoardLook& look)
{
    GameObject* board = GameObject::Create(std::string(look.name));
    GameObject* deck = Joint(std::string(kBoardDeck), *board, {0.0f, 0.12f, 0.0f});
    Shape(*deck, PrimitiveType::Cube, "Top", {0.0f, 0.0f, 0.0f}, {0.62f, 0.08f, 1.5f}, look.deck);
    // Stripes sit just proud of the top so they never fight it for the pixels.
    switch (look.stripes) {
    case Stripes::Centre:
        Shape(*deck, PrimitiveType::Cube, "Stripe", {0.0f, 0.045f, 0.0f}, {0.16f, 0.02f, 1.3f}, look.stripe);
        break;
    case Stripes::Rails:
        for (float side : {-1.0f, 1.0f}) {
            Shape(*deck, PrimitiveType::Cube, side < 0 ? "StripeL" : "StripeR", {side * 0.2f, 0.045f, 0.0f},
                  {0.08f, 0.02f, 1.3f}, look.stripe);
        }
        break;
    case Stripes::Bands:
        for (float z : {-0.45f, 0.0f, 0.45f}) {
            Shape(*deck, PrimitiveType::Cube, "Band", {0.0f, 0.045f, z}, {0.58f, 0.02f, 0.12f}, look.stripe);
        }
        break;
    }
    Shape(*deck, PrimitiveType::Cube, "Nose", {0.0f, 0.03f, 0.78f}, {0.5f, 0.07f, 0.14f}, look.nose);
    Shape(*deck, PrimitiveType::Sphere, "Glow", {0.0f, -0.08f, 0.0f}, {0.5f, 0.06f, 1.1f}, look.glow);
    auto* animator = board->AddComponent<Engine::Animator>();
    animator->LoadController("Board");
    board->AddComponent<FrisbeeControllerScript>()->animator = animator;
    return board;
}

// The board hangs under the figure, hidden until a ride or the board screen
// shows it; its effects hang under the board.
void AddBoard(GameObject& figure, Engine::Animator& animator)
{
    GameObject* holder = Engine::Instantiate(kBoard);
    if (!holder) {
        return;
    }
    holder->SetName(std::string(kBoardHolder));
    holder->transform().SetParent(&figure.transform(), false);
    holder->SetActive(false);
    auto* board = figure.AddComponent<PlayerBoard>();
    board->playerAnimator = &animator;
    board->BoardObject = holder;
    board->EffectHolder = holder;
    board->frisbeeController = holder->GetComponent<FrisbeeControllerScript>();
}

// The roster's figures: each character's own proportions on the shared rig.
// Mira slim with a ponytail, Tobo stocky, Zef tall, Grakkle the chaser.
struct Character {
    std::string_view runTemplate;       // empty: the character never plays
    std::string_view followerTemplate;  // empty: it never runs as a follower here
    std::string_view menuTemplate;
    Look figure;
};

const Character kMira{"Hero_Mira", "Runner_Mira", "Look_Mira",
                      {0.30f, 0.44f, 0.28f, 0.14f, 0.44f, {0.20f, 0.70f, 0.40f}, {0.22f, 0.22f, 0.30f},
                       {0.90f, 0.70f, 0.56f}, {0.96f, 0.96f, 0.94f}, {0.85f, 0.38f, 0.12f}, {0, 0, 0, 0},
                       {0, 0, 0, 0}, true, 0.86f, 0.72f}};
const Character kTobo{"Hero_Tobo", "Runner_Tobo", "Look_Tobo",
                      {0.44f, 0.70f, 0.46f, 0.22f, 0.50f, {0.96f, 0.76f, 0.16f}, {0.30f, 0.22f, 0.16f},
                       {0.72f, 0.52f, 0.36f}, {0.30f, 0.20f, 0.14f}, {0.14f, 0.10f, 0.08f},
                       {0.16f, 0.36f, 0.80f, 1.0f}, {0, 0, 0, 0}, false, 0.74f, 0.70f}};
const Character kZef{"Hero_Zef", "Runner_Zef", "Look_Zef",
                     {0.34f, 0.50f, 0.30f, 0.15f, 0.42f, {0.55f, 0.20f, 0.70f}, {0.14f, 0.14f, 0.16f},
                      {0.56f, 0.40f, 0.30f}, {0.96f, 0.96f, 0.94f}, {0.10f, 0.10f, 0.12f}, {0, 0, 0, 0},
                      {0, 0, 0, 0}, false, 1.0f, 0.84f}};
const Character kGrakkle{"Hero_Grakkle", "", "Look_Grakkle", kChaserLook};

// Parts are handed over while the model sleeps, so its look component
// wakes with them.
template <class Finish>
GameObject* MakeFigure(std::string_view name, const Look& look, std::string_view controller, Finish finish)
{
    GameObject* model = GameObject::Create(std::string(name));
    model->SetActive(false);
    const FigureParts parts = BuildFigure(*model, look);
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->LoadController(controller);
    PlayerOutfit* outfit = AddOutfit(*model, parts);
    outfit->playerAnimator = animator;
    finish(*model, *animator);
    model->SetActive(true);
    return model;
}

GameObject* MakeRunner(std::string_view name, const Look& look)
{
    return MakeFigure(name, look, "Hero", [&](GameObject& hero, Engine::Animator& animator) {
        hero.SetTag("Player");  // how the track generator finds whom to lay track ahead of
        AddBoard(hero, animator);
        auto* body = hero.AddComponent<Engine::CharacterController>();
        body->center = {0.0f, 1.0f, 0.0f};
        auto* controller = hero.AddComponent<PlayerControllerScript>();
        controller->characterController = body;
        controller->playerAnimator = &animator;
        // The figure turns into a lane change and tumbles in a knock-back; the
        // avatar itself must keep facing down the track, since its axes steer
        // the run.
        Engine::Transform* figure = hero.transform().Find("Body");
        controller->PlayerModel = figure ? figure->gameObject() : nullptr;
        Engine::Transform* headFX = hero.transform().Find("Body/Head/" + std::string(kHeadFX));
        controller->HeadFXParent = headFX ? headFX->gameObject() : nullptr;
        AddItemTriggers(hero, *controller);
    });
}

GameObject* MakeMenuLook(std::string_view name, const Look& look)
{
    // The store's figure rides the board being looked at.
    return MakeFigure(name, look, "Hero", [](GameObject& model, Engine::Animator& animator) { AddBoard(model, animator); });
}

GameObject* MakeFollower(std::string_view name, const Look& look)
{
    return MakeFigure(name, look, "Chaser", [](GameObject& model, Engine::Animator& animator) {
        model.AddComponent<PlayerAnimation>()->thisAnimator = &animator;
    });
}

GameObject* MakeDogNamed(std::string_view name, std::string_view controller)
{
    GameObject* dog = GameObject::Create(std::string(name));
    dog->SetActive(false);
    Engine::ObjectRef<Engine::MeshRenderer> coat;
    const FigureParts parts = BuildDog(*dog, coat);
    auto* animator = dog->AddComponent<Engine::Animator>();
    animator->LoadController(controller);
    PlayerOutfit* outfit = AddOutfit(*dog, parts);
    outfit->playerAnimator = animator;
    outfit->OutfitMesh = coat;
    if (controller == "Dog") {
        dog->AddComponent<PlayerAnimation>()->thisAnimator = animator;
    }
    dog->SetActive(true);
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
    const auto Register = [](std::string name, Engine::Templates::Factory factory) {
        Engine::Templates::Register(std::move(name), std::move(factory));
    };
    Register(std::string(kBoard), [] { return MakeBoard(kHeroBoardLook); });
    for (const BoardLook& look : kBoardLooks) {
        Register(std::string(look.name), [&look] { return MakeBoard(look); });
    }
    Register(std::string(kHero), [] { return MakeRunner(kHero, kHeroFigure); });
    Register(std::string(kHeroLook), [] { return MakeMenuLook(kHeroLook, kHeroFigure); });
    Register(std::string(kChaser), [] { return MakeFollower(kChaser, kChaserLook); });
    Register(std::string(kDog), [] { return MakeDogNamed(kDog, "Dog"); });
    Register("Runner_Kodran", [] { return MakeFollower("Runner_Kodran", kHeroFigure); });
    Register("Look_Rusk", [] { return MakeDogNamed("Look_Rusk", "Dog"); });
    for (const Character* c : {&kMira, &kTobo, &kZef, &kGrakkle}) {
        Register(std::string(c->runTemplate), [c] { return MakeRunner(c->runTemplate, c->figure); });
        Register(std::string(c->menuTemplate), [c] { return MakeMenuLook(c->menuTemplate, c->figure); });
        if (!c->followerTemplate.empty()) {
            Register(std::string(c->followerTemplate), [c] { return MakeFollower(c->followerTemplate, c->figure); });
        }
    }
    Register(std::string(kFollowCamera), MakeFollowCamera);
}

std::string_view FollowerTemplateFor(std::string_view outfitId)
{
    return outfitId == RunnerScript::kDogOutfit ? kDog : kChaser;
}

}  // namespace HeroTemplate
