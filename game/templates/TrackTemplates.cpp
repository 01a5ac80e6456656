#include "game/templates/TrackTemplates.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "game/templates/SceneryTemplates.h"
#include "run/track/LevelItemTypes.h"
#include "world/MaterialOffsetMovementScript.h"
#include "world/RotateScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace TrackTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using L = LevelItemTypes;

constexpr Color kYellow{0.98f, 0.80f, 0.16f};
constexpr Color kBlue{0.20f, 0.42f, 0.85f};
constexpr Color kBrown{0.55f, 0.34f, 0.18f};
constexpr Color kGreen{0.25f, 0.70f, 0.30f};
constexpr Color kPurple{0.55f, 0.30f, 0.75f};
constexpr Color kRed{0.88f, 0.20f, 0.18f};
constexpr Color kOrange{0.98f, 0.55f, 0.12f};
constexpr Color kGrey{0.55f, 0.57f, 0.60f};
constexpr Color kGold{1.00f, 0.84f, 0.10f};
constexpr Color kWhite{0.95f, 0.95f, 0.95f};
constexpr Color kPink{0.98f, 0.50f, 0.70f};
constexpr Color kCyan{0.30f, 0.85f, 0.90f};

// A train fills most of a 4-unit lane so that a side bump is a real risk;
// jumps top out at 4, so a 3.6 roof is reached only by ramp.
constexpr float kTrainW = 3.2f;
constexpr float kTrainH = 3.6f;
constexpr float kCarWidth = 2.6f;

// clang-format off
constexpr std::array<ItemSpec, 37> kItems = {{
    // name, shape, passage, moving, width, length (DistanceZ), height (DistanceY), bottom, colour
    {L::RollUnder,         Shape::RollBar,     Passage::Roll,       false, 3.6f,  1.0f,  3.2f, 1.3f, kRed},
    {L::Coin,              Shape::Pickup,      Passage::Free,       false, 1.0f,  1.0f,  0.5f, 0.0f, kGold},
    {L::YellowTrain,       Shape::Block,       Passage::Blocked,    false, kTrainW, 20.0f, kTrainH, 0.0f, kYellow},
    {L::Ramp,              Shape::Ramp,        Passage::Climb,      false, kTrainW, 10.0f, kTrainH, 0.0f, kGrey},
    {L::MovingGoodsTrain,  Shape::Block,       Passage::Blocked,    true,  kTrainW, 30.0f, kTrainH, 0.0f, kBrown},
    {L::GoodsTrain,        Shape::Block,       Passage::Blocked,    false, kTrainW, 30.0f, kTrainH, 0.0f, kBrown},
    {L::BlueTrain,         Shape::Block,       Passage::Blocked,    false, kTrainW, 20.0f, kTrainH, 0.0f, kBlue},
    {L::MovingBlueTrain,   Shape::Block,       Passage::Blocked,    true,  kTrainW, 20.0f, kTrainH, 0.0f, kBlue},
    {L::Signal,            Shape::Block,       Passage::Blocked,    false, kTrainW, 1.0f,  3.4f, 0.0f, kRed},
    {L::Magnet,            Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kRed},
    {L::JetPack,           Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kGrey},
    {L::MysteryBox,        Shape::Crate,       Passage::Free,       false, 1.2f,  1.2f,  1.2f, 0.0f, kPurple},
    {L::Mirsel,            Shape::Pickup,      Passage::Free,       false, 1.2f,  1.2f,  0.6f, 0.0f, kCyan},
    {L::Alphabet,          Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kOrange},
    {L::JumpingObstacle,   Shape::Hurdle,      Passage::Jump,       false, 3.2f,  1.0f,  1.2f, 0.0f, kOrange},
    {L::MovingYellowTrain, Shape::Block,       Passage::Blocked,    true,  kTrainW, 20.0f, kTrainH, 0.0f, kYellow},
    {L::RollJumpObstacle,  Shape::RollJumpBar, Passage::RollOrJump, false, 3.2f,  1.0f,  1.7f, 1.1f, kWhite},
    {L::CoinCurve,         Shape::Holder,      Passage::Free,       false, 0.5f,  0.5f,  0.25f, 0.0f, kGold},
    {L::ScoreBooster,      Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kGreen},
    {L::HeadStart,         Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kOrange},
    {L::DoubleScore,       Shape::Pickup,      Passage::Free,       false, 1.4f,  1.4f,  0.7f, 0.0f, kYellow},
    {L::Pickup,            Shape::Holder,      Passage::Free,       false, 1.0f,  1.0f,  0.5f, 0.0f, kWhite},
    {L::Frisbee,           Shape::Pickup,      Passage::Free,       false, 1.6f,  1.6f,  0.8f, 0.0f, kCyan},
    {L::MovingCarPurple,   Shape::Block,       Passage::Blocked,    true,  kCarWidth, 5.0f, 2.2f, 0.0f, kPurple},
    {L::MovingCarGreen,    Shape::Block,       Passage::Blocked,    true,  kCarWidth, 5.0f, 2.2f, 0.0f, kGreen},
    {L::StaticCarGreen,    Shape::Block,       Passage::Blocked,    false, kCarWidth, 5.0f, 2.2f, 0.0f, kGreen},
    {L::StaticCarPurple,   Shape::Block,       Passage::Blocked,    false, kCarWidth, 5.0f, 2.2f, 0.0f, kPurple},
    // Spans all three lanes so a step starts whichever lane the runner is in.
    {L::TutorialEntry,     Shape::Marker,      Passage::Free,       false, 12.0f, 0.5f,  4.0f, 0.0f, kWhite},
    // A mission slot may carry a drop item that counts as a hit.
    {L::LevelItem,         Shape::Holder,      Passage::Blocked,    false, 1.0f,  1.0f,  0.5f, 0.0f, kWhite},
    {L::CheeseItem,        Shape::Pickup,      Passage::Free,       false, 1.2f,  1.2f,  0.6f, 0.0f, kYellow},
    {L::Jellyitem,         Shape::Pickup,      Passage::Free,       false, 1.2f,  1.2f,  0.6f, 0.0f, kPink},
    {L::Lollipop,          Shape::Pickup,      Passage::Free,       false, 1.0f,  1.0f,  0.5f, 0.0f, kPink},
    {L::Pastry,            Shape::Pickup,      Passage::Free,       false, 1.0f,  1.0f,  0.5f, 0.0f, kOrange},
    {L::Watermelon,        Shape::Pickup,      Passage::Free,       false, 1.2f,  1.2f,  0.6f, 0.0f, kGreen},
    {L::TNT,               Shape::Crate,       Passage::Blocked,    false, 1.0f,  1.0f,  1.0f, 0.0f, kRed},
    {L::Cone,              Shape::Crate,       Passage::Blocked,    false, 0.8f,  0.8f,  1.2f, 0.0f, kOrange},
    {L::Cactus,            Shape::Crate,       Passage::Blocked,    false, 1.0f,  1.0f,  2.0f, 0.0f, kGreen},
}};

// Ballast shades: each piece a little off the next, so the eye reads motion.
constexpr std::array<FloorSpec, 8> kFloors = {{
    {"FloorPrefabA", {0.46f, 0.43f, 0.40f}, {0.30f, 0.28f, 0.26f}},
    {"FloorPrefabB", {0.48f, 0.44f, 0.39f}, {0.33f, 0.26f, 0.20f}},
    {"FloorPrefabC", {0.44f, 0.44f, 0.41f}, {0.24f, 0.30f, 0.24f}},
    {"FloorPrefabD", {0.45f, 0.44f, 0.44f}, {0.26f, 0.26f, 0.34f}},
    {"FloorPrefabE", {0.49f, 0.45f, 0.40f}, {0.36f, 0.30f, 0.22f}},
    {"FloorPrefabF", {0.43f, 0.43f, 0.43f}, {0.22f, 0.24f, 0.28f}},
    {"FloorPrefabG", {0.47f, 0.42f, 0.40f}, {0.32f, 0.22f, 0.22f}},
    {"FloorPrefabH", {0.45f, 0.45f, 0.42f}, {0.50f, 0.45f, 0.20f}},
}};
// clang-format on

ItemDecorator& ItemDecoratorSlot()
{
    static ItemDecorator decorator;
    return decorator;
}

FloorDecorator& FloorDecoratorSlot()
{
    static FloorDecorator decorator;
    return decorator;
}

bool IsCentred(Shape shape) { return shape == Shape::Pickup || shape == Shape::Holder; }

GameObject* Part(GameObject& owner, std::string name, int layer)
{
    GameObject* part = GameObject::Create(std::move(name), &owner.transform());
    part->SetLayer(layer);
    return part;
}

// A solid, untagged box on its own child, given by its lower and upper
// corners in the owner's frame.
void SolidPart(GameObject& owner, std::string name, Vector3 lo, Vector3 hi)
{
    GameObject* part = Part(owner, std::move(name), kItemLayer);
    part->transform().SetLocalPosition((lo + hi) * 0.5f);
    part->AddComponent<Engine::BoxCollider>()->size = hi - lo;
}

// Where a collectable's shapes go: under its coin-mesh holder.
GameObject& MeshOwner(GameObject& root, const ItemSpec& s)
{
    if (!IsCollectable(s.name)) {
        return root;
    }
    return *Part(root, std::string(kCoinMeshName), root.layer());
}

Engine::MeshRenderer* Show(GameObject& owner, Engine::PrimitiveType type, Vector3 centre, Vector3 scale, Color colour,
                           std::string name = "Mesh", int lengthSegments = 1)
{
    GameObject* mesh = Engine::CreatePrimitive(type, std::move(name), &owner.transform(), lengthSegments);
    mesh->SetLayer(owner.layer());
    mesh->transform().SetLocalPosition(centre);
    mesh->transform().SetLocalScale(scale);
    auto* r = mesh->GetComponent<Engine::MeshRenderer>();
    r->color = colour;
    return r;
}

Color Darker(Color c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

constexpr Color kGlass{0.12f, 0.16f, 0.22f};
constexpr Color kLampLight{1.0f, 0.95f, 0.70f};
constexpr Color kSteel{0.22f, 0.22f, 0.24f};
constexpr Color kSleeper{0.36f, 0.25f, 0.17f};
constexpr Color kRail{0.80f, 0.81f, 0.86f};

bool IsPassengerTrain(std::string_view name)
{
    return name == L::YellowTrain || name == L::BlueTrain || name == L::MovingYellowTrain ||
           name == L::MovingBlueTrain;
}

bool IsCar(std::string_view name)
{
    return name == L::MovingCarGreen || name == L::MovingCarPurple || name == L::StaticCarGreen ||
           name == L::StaticCarPurple;
}

// Details on a face are small boxes standing proud of it, never flat
// pictures on it: triangles are drawn back to front by their middles, and
// a flat detail on a big face would come and go with the view.
void Stud(GameObject& root, Vector3 centre, Vector3 size, Color colour, std::string name, bool lit = false)
{
    Show(root, Engine::PrimitiveType::Cube, centre, size, colour, std::move(name))->lit = lit;
}

// The face a runner meets: a cab set back behind its windscreen, two lamps
// below. Passenger trains wear a row of windows along both flanks, goods
// wagons plain sides and a door on their front.
void ShowTrain(GameObject& root, const ItemSpec& s)
{
    const float w = s.width;
    const float h = s.height;
    const float len = s.length;
    const float base = 0.45f;
    const bool passenger = IsPassengerTrain(s.name);
    const float waist = passenger ? h * 0.5f : h * 0.8f;
    const float recess = 0.4f;
    const int segments = std::max(1, static_cast<int>(len / 7.0f));
    Show(root, Engine::PrimitiveType::Cube, {0.0f, base * 0.5f, len * 0.5f}, {w * 0.8f, base, len - 0.6f}, kSteel,
         "Underframe", segments);
    Show(root, Engine::PrimitiveType::Cube, {0.0f, (base + waist) * 0.5f, len * 0.5f}, {w, waist - base, len},
         s.colour, "Mesh", segments);
    Engine::MeshRenderer* upper =
        Show(root, Engine::PrimitiveType::Cube, {0.0f, (waist + h) * 0.5f, (len + recess) * 0.5f},
             {w, h - waist, len - recess}, s.colour, "Upper", segments);
    Show(root, Engine::PrimitiveType::Cube, {0.0f, h + 0.08f, len * 0.5f}, {w * 0.84f, 0.16f, len * 0.97f},
         Darker(s.colour), "Roof", segments);
    if (passenger) {
        upper->SetTexture("Textures/train_side");
        Stud(root, {0.0f, (waist + h) * 0.5f - 0.1f, recess * 0.5f}, {w * 0.8f, (h - waist) * 0.7f, recess}, kGlass,
             "Windscreen");
    } else {
        Stud(root, {0.0f, (base + waist) * 0.5f + 0.2f, -0.05f}, {w * 0.45f, (waist - base) * 0.7f, 0.1f},
             Darker(s.colour, 0.6f), "Door", true);
        Stud(root, {0.0f, (waist + h) * 0.5f, recess * 0.5f}, {w * 0.7f, (h - waist) * 0.6f, recess}, kGlass,
             "Windscreen");
    }
    for (float x : {-w * 0.34f, w * 0.34f}) {
        Stud(root, {x, base + 0.45f, -0.08f}, {0.45f, 0.32f, 0.16f}, kLampLight, "Lamp");
    }
}

// Low body, a glass cabin set back from the bonnet, lamps in front.
void ShowCar(GameObject& root, const ItemSpec& s)
{
    const float w = s.width;
    const float h = s.height;
    const float len = s.length;
    const float waist = h * 0.55f;
    Show(root, Engine::PrimitiveType::Cube, {0.0f, waist * 0.5f + 0.1f, len * 0.5f}, {w, waist, len}, s.colour);
    Show(root, Engine::PrimitiveType::Cube, {0.0f, waist + (h - waist) * 0.5f, len * 0.58f},
         {w * 0.86f, h - waist, len * 0.55f}, kGlass, "Cabin");
    Show(root, Engine::PrimitiveType::Cube, {0.0f, h + 0.04f, len * 0.58f}, {w * 0.8f, 0.08f, len * 0.5f},
         s.colour, "Roof");
    for (float x : {-w * 0.32f, w * 0.32f}) {
        Stud(root, {x, waist * 0.6f, -0.08f}, {0.45f, 0.3f, 0.16f}, kLampLight, "Lamp");
    }
}

// Picture widths a second.
constexpr float kSignalStripeSpeed = 0.5f;

// A signal standing in the lane: two posts and a lit head across the top.
void ShowSignal(GameObject& root, const ItemSpec& s)
{
    const float w = s.width;
    const float h = s.height;
    for (float x : {-w * 0.42f, w * 0.42f}) {
        Show(root, Engine::PrimitiveType::Cube, {x, h * 0.5f, 0.5f}, {0.25f, h, 0.25f}, kSteel, "Post");
    }
    Show(root, Engine::PrimitiveType::Cube, {0.0f, h - 0.7f, 0.5f}, {w, 1.4f, 0.5f}, {0.10f, 0.10f, 0.11f}, "Head");
    Stud(root, {-w * 0.2f, h - 0.7f, 0.15f}, {0.7f, 0.7f, 0.2f}, s.colour, "Red");
    Stud(root, {w * 0.2f, h - 0.7f, 0.15f}, {0.7f, 0.7f, 0.2f}, {0.25f, 0.30f, 0.25f}, "Green", true);
    Engine::MeshRenderer* bar = Show(root, Engine::PrimitiveType::Cube, {0.0f, h * 0.35f, 0.5f},
                                     {w * 0.84f, 0.5f, 0.3f}, Color{0.95f, 0.95f, 0.95f}, "Bar");
    bar->SetTexture("Textures/stripes");
    // The warning stripes crawl sideways, so a signal reads as live from afar.
    bar->gameObject()->AddComponent<MaterialOffsetMovementScript>()->m_xSpeed = kSignalStripeSpeed;
}

// Body, crash trigger on the front face, a solid band along the front top
// edge (a jump that comes up just short), and solid sides for side bumps.
void BuildBlock(GameObject& root, const ItemSpec& s)
{
    const float w = s.width;
    const float h = s.height;
    const float len = s.length;
    const float front = std::min(0.5f, len * 0.5f);
    const float band = std::min(0.8f, h * 0.25f);
    const float side = 0.2f;
    SolidPart(root, "Body", {-w * 0.5f + side, 0.0f, front}, {w * 0.5f - side, h, len});
    // The crash trigger sits on the root itself: the player's contact takes
    // the item behaviour from the collider's own object.
    const Vector3 lo{-w * 0.5f, 0.0f, 0.0f};
    const Vector3 hi{w * 0.5f, h - band, std::min(len, front + 0.3f)};
    auto* crash = root.AddComponent<Engine::BoxCollider>();
    crash->center = (lo + hi) * 0.5f;
    crash->size = hi - lo;
    crash->isTrigger = true;
    SolidPart(root, std::string(kTopColliderName), {-w * 0.5f, h - band, 0.0f}, {w * 0.5f, h, front});
    SolidPart(root, std::string(kSideColliderName), {-w * 0.5f, 0.0f, front}, {-w * 0.5f + side, h, len});
    SolidPart(root, std::string(kSideColliderName), {w * 0.5f - side, 0.0f, front}, {w * 0.5f, h, len});

    if (IsCar(s.name)) {
        ShowCar(root, s);
    } else if (s.name == L::Signal) {
        ShowSignal(root, s);
    } else {
        ShowTrain(root, s);
    }
}

void BuildRamp(GameObject& root, const ItemSpec& s)
{
    // Touching a ramp does nothing, but every item answers to the tag.
    auto* volume = root.AddComponent<Engine::BoxCollider>();
    volume->center = {0.0f, s.height * 0.5f, s.length * 0.5f};
    volume->size = {s.width, s.height, s.length};
    volume->isTrigger = true;
    // One plank from the floor at the front up to the roof height at the back.
    const float pitch = std::atan2(s.height, s.length);
    const float plank = std::sqrt(s.length * s.length + s.height * s.height);
    GameObject* part = Part(root, "RampSurface", kItemLayer);
    part->transform().SetLocalPosition({0.0f, s.height * 0.5f, s.length * 0.5f});
    part->transform().SetLocalEulerAngles({-pitch * 180.0f / 3.14159265f, 0.0f, 0.0f});
    auto* box = part->AddComponent<Engine::BoxCollider>();
    box->size = {s.width, 0.1f, plank};
    Show(root, Engine::PrimitiveType::Ramp, {0.0f, s.height * 0.5f, s.length * 0.5f}, {s.width, s.height, s.length},
         s.colour, "Mesh", 2);
}

void BuildBar(GameObject& root, const ItemSpec& s)
{
    const Vector3 lo{-s.width * 0.5f, s.bottom, 0.0f};
    const Vector3 hi{s.width * 0.5f, s.height, s.length};
    root.AddComponent<Engine::BoxCollider>();
    auto* box = root.GetComponent<Engine::BoxCollider>();
    box->center = (lo + hi) * 0.5f;
    box->size = hi - lo;
    box->isTrigger = true;
    // The board is what reads as "jump" or "roll": red and white bands on
    // dark posts at the lane's edges, which carry no collider.
    const float z = s.length * 0.5f;
    const float boardDepth = 0.25f;
    float boardLo = s.bottom;
    float postTop = s.bottom;
    if (s.shape == Shape::Hurdle) {
        boardLo = s.height * 0.45f;
        postTop = boardLo;
    } else if (s.shape == Shape::RollBar) {
        // A tall gate: a dark panel over a striped lower edge at roll height.
        const float band = 0.6f;
        Show(root, Engine::PrimitiveType::Cube, {0.0f, (s.bottom + band + s.height) * 0.5f, z},
             {s.width, s.height - s.bottom - band, boardDepth}, Darker(s.colour, 0.45f), "Panel");
        boardLo = s.bottom;
        postTop = s.height;
        Show(root, Engine::PrimitiveType::Cube, {0.0f, boardLo + band * 0.5f, z}, {s.width, band, boardDepth + 0.02f},
             Color::white(), "Bar")
            ->SetTexture("Textures/stripes");
    }
    if (s.shape != Shape::RollBar) {
        Show(root, Engine::PrimitiveType::Cube, {0.0f, (boardLo + s.height) * 0.5f, z},
             {s.width, s.height - boardLo, boardDepth}, Color::white(), "Bar")
            ->SetTexture("Textures/stripes");
    }
    if (postTop > 0.0f) {
        for (float x : {-s.width * 0.5f + 0.1f, s.width * 0.5f - 0.1f}) {
            Show(root, Engine::PrimitiveType::Cube, {x, postTop * 0.5f, z}, {0.2f, postTop, 0.2f}, kSteel, "Post");
        }
    }
}

void BuildStanding(GameObject& root, const ItemSpec& s, bool visible)
{
    auto* box = root.AddComponent<Engine::BoxCollider>();
    box->center = {0.0f, (s.bottom + s.height) * 0.5f, s.length * 0.5f};
    box->size = {s.width, s.height - s.bottom, s.length};
    box->isTrigger = true;
    if (visible) {
        Show(MeshOwner(root, s), Engine::PrimitiveType::Cube, box->center, box->size, s.colour);
    }
}

void BuildCentred(GameObject& root, const ItemSpec& s)
{
    if (s.shape == Shape::Holder) {
        // What the generator hangs under it is what the runner sees.
        auto* box = root.AddComponent<Engine::BoxCollider>();
        box->size = {s.width, s.width, s.width};
        box->isTrigger = true;
        return;
    }
    auto* sphere = root.AddComponent<Engine::SphereCollider>();
    sphere->radius = s.width * 0.5f;
    sphere->isTrigger = true;
    GameObject& owner = MeshOwner(root, s);
    if (s.name == L::Coin) {
        // A flat disc standing up, facing the runner, with a raised face.
        Show(owner, Engine::PrimitiveType::Coin, {}, {s.width * 0.9f, s.width * 0.9f, s.width * 0.9f}, s.colour);
    } else if (IsCollectable(s.name)) {
        Show(owner, Engine::PrimitiveType::Sphere, {}, {s.width, s.width, s.width}, s.colour);
    } else {
        // Power-ups: a large token in the power-up's colour with a white heart.
        Show(owner, Engine::PrimitiveType::Coin, {}, {s.width, s.width, s.width * 1.5f}, s.colour);
        for (float face : {-1.0f, 1.0f}) {
            Show(owner, Engine::PrimitiveType::Coin, {0.0f, 0.0f, face * s.width * 0.12f},
                 {s.width * 0.5f, s.width * 0.5f, s.width * 0.5f}, Color::white(), "Emblem");
        }
    }
    const bool spins = s.name == L::Coin || (!IsCollectable(s.name) && s.name != L::Alphabet);
    if (spins) {
        RotateScript::Attach(root);
    }
    if (s.name == L::Alphabet) {
        // The letter's mesh goes here when a word mission hands one out.
        GameObject* letter = Part(root, std::string(kAlphabetMeshName), kItemLayer);
        letter->transform().SetLocalPosition({0.0f, 0.0f, -s.width * 0.5f - 0.05f});
    }
}

GameObject* BuildItem(const ItemSpec& s)
{
    GameObject* root = GameObject::Create(std::string(s.name));
    root->SetLayer(kItemLayer);
    root->SetTag(std::string(kItemTag));
    switch (s.shape) {
    case Shape::Block:
        BuildBlock(*root, s);
        break;
    case Shape::Ramp:
        BuildRamp(*root, s);
        break;
    case Shape::Hurdle:
    case Shape::RollBar:
    case Shape::RollJumpBar:
        BuildBar(*root, s);
        break;
    case Shape::Crate:
        BuildStanding(*root, s, true);
        break;
    case Shape::Marker:
        BuildStanding(*root, s, false);
        break;
    case Shape::Pickup:
    case Shape::Holder:
        BuildCentred(*root, s);
        break;
    }
    if (const auto& decorate = ItemDecoratorSlot()) {
        decorate(*root, s);
    }
    return root;
}

GameObject* BuildFloor(const FloorSpec& f, std::optional<std::string_view> environment = std::nullopt)
{
    GameObject* root = GameObject::Create(std::string(f.name));
    root->SetLayer(kFloorLayer);
    root->SetTag(std::string(kFloorTag));
    auto* ground = root->AddComponent<Engine::BoxCollider>();
    ground->center = {0.0f, -kFloorThickness * 0.5f, 0.0f};
    ground->size = {kFloorWidth, kFloorThickness, kFloorLength};
    Show(*root, Engine::PrimitiveType::Plane, {}, {kFloorWidth, 1.0f, kFloorLength}, f.ground, "Ground", 20);
    // Sleepers and rails lie on the ballast: drawn after it in the ground
    // pass, so a big ground triangle sorted nearer never covers half a rail.
    // The pitch divides the piece's length, so pieces join without a seam.
    for (float lane : {-4.0f, 0.0f, 4.0f}) {
        Show(*root, Engine::PrimitiveType::Rungs, {lane, 0.02f, 0.0f}, {2.5f, 1.0f, kFloorLength}, kSleeper,
             "Sleepers", 35)
            ->queue = Engine::RenderQueue::kGround + 10;
        for (float side : {-0.72f, 0.72f}) {
            Show(*root, Engine::PrimitiveType::Plane, {lane + side, 0.06f, 0.0f}, {0.2f, 1.0f, kFloorLength}, kRail,
                 "Rail", 10)
                ->queue = Engine::RenderQueue::kGround + 20;
        }
    }
    const auto index = static_cast<int>(&f - kFloors.data());
    SceneryTemplates::DressFloor(*root, index, environment);
    if (const auto& decorate = FloorDecoratorSlot()) {
        decorate(*root, f);
    }
    return root;
}

}  // namespace

std::span<const ItemSpec> ItemSpecs() { return kItems; }

bool IsCollectable(std::string_view name)
{
    for (std::string_view n : {L::Coin, L::CheeseItem, L::Jellyitem, L::Lollipop, L::Pastry, L::Watermelon, L::TNT,
                               L::Cone, L::Cactus}) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

const ItemSpec* FindItemSpec(std::string_view name)
{
    const auto it = std::find_if(kItems.begin(), kItems.end(), [name](const ItemSpec& s) { return s.name == name; });
    return it == kItems.end() ? nullptr : &*it;
}

Vector3 FootprintMin(const ItemSpec& s)
{
    if (IsCentred(s.shape)) {
        const float r = s.width * 0.5f;
        return {-r, -r, -r};
    }
    return {-s.width * 0.5f, s.bottom, 0.0f};
}

Vector3 FootprintMax(const ItemSpec& s)
{
    if (IsCentred(s.shape)) {
        const float r = s.width * 0.5f;
        return {r, r, r};
    }
    return {s.width * 0.5f, s.height, s.length};
}

std::span<const FloorSpec> FloorSpecs() { return kFloors; }

void SetItemDecorator(ItemDecorator decorator) { ItemDecoratorSlot() = std::move(decorator); }

void SetFloorDecorator(FloorDecorator decorator) { FloorDecoratorSlot() = std::move(decorator); }

void RegisterTrackTemplates()
{
    Engine::LayerMask::SetLayerName(kItemLayer, std::string(kItemLayerName));
    Engine::LayerMask::SetLayerName(kFloorLayer, std::string(kFloorLayerName));
    for (const ItemSpec& spec : kItems) {
        Engine::Templates::Register(std::string(spec.name), [&spec] { return BuildItem(spec); });
    }
    for (const FloorSpec& floor : kFloors) {
        Engine::Templates::Register(std::string(floor.name), [&floor] { return BuildFloor(floor); });
        // An environment's own copies ("HouseEnv_FloorPrefabA") carry only its dress.
        for (std::string_view env : {SceneryTemplates::kHouseEnv, SceneryTemplates::kOutsideEnv}) {
            Engine::Templates::Register(std::string(env) + "_" + std::string(floor.name),
                                        [&floor, env] { return BuildFloor(floor, env); });
        }
    }
    // The generator's pass marker: a bare object that its script turns into
    // the "player reached me" flag.
    Engine::Templates::Register(std::string(kFloorReuseChecker),
                                [] { return GameObject::Create(std::string(kFloorReuseChecker)); });
}

}  // namespace TrackTemplates
