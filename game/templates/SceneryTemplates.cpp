/*
 * Builds the static shapes along both edges of a floor piece and switches between its street set
 * and its room set. DressFloor attaches an EnvironmentDress and has BuildDress make one or both
 * sets, each with a left and a right side. The side builders place houses, trees or furniture at
 * fixed z slots, using the variant to rotate kinds and colours. Later, enabling the piece picks
 * the set to show, and the same step updates the flags on the street's buildings; disabling the
 * piece clears them.
 */
#include "game/templates/SceneryTemplates.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "run/controller/GameManager.h"
#include "world/FloorItemScript.h"

#include <array>
#include <cstddef>
#include <span>

namespace SceneryTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;

// The floor piece is 14 wide and 70 long, centred on its origin; the dress
// runs the same length so neighbouring pieces join edge to edge.
constexpr float kHalfLength = 35.0f;
constexpr float kTrackHalfWidth = 7.0f;
// Long flat pieces need vertices along z for the world's bend, but every
// vertex costs in the software renderer: one every 7 m is enough to follow it.
constexpr int kLongSegments = 10;
constexpr float kSideGroundWidth = 36.0f;

// One slot along a side: z is measured from the piece's centre, and kind is a starting number that
// variant and side shift before it selects what stands there.
struct Placement {
    float z;
    int kind;
};

// Makes one coloured primitive in the parent's frame and returns its renderer, so callers can go
// on to set a texture, queue or lighting. Segments subdivide the long shapes; rotation is left
// untouched when euler is zero.
Engine::MeshRenderer* Show(GameObject& parent, PrimitiveType type, std::string name, Vector3 at, Vector3 scale,
                           Color colour, int segments = 1, Vector3 euler = {})
{
    GameObject* mesh = Engine::CreatePrimitive(type, std::move(name), &parent.transform(), segments);
    mesh->transform().SetLocalPosition(at);
    mesh->transform().SetLocalScale(scale);
    if (euler.x != 0.0f || euler.y != 0.0f || euler.z != 0.0f) {
        mesh->transform().SetLocalRotation(Engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    }
    auto* r = mesh->GetComponent<Engine::MeshRenderer>();
    r->color = colour;
    return r;
}

// Wraps the index round the palette, so looks may run past its end: 7 in five colours gives entry
// 2. The palette must not be empty, as its size is the divisor.
Color Pick(std::span<const Color> palette, int i)
{
    return palette[static_cast<std::size_t>(i) % palette.size()];
}

// ------------------------------------------------------------------ street

constexpr std::array<Color, 5> kHouseColours = {{
    {0.93f, 0.62f, 0.48f},
    {0.98f, 0.90f, 0.62f},
    {0.66f, 0.82f, 0.92f},
    {0.86f, 0.86f, 0.84f},
    {0.74f, 0.90f, 0.70f},
}};
constexpr std::array<Color, 3> kRoofColours = {{
    {0.62f, 0.22f, 0.18f},
    {0.30f, 0.32f, 0.38f},
    {0.52f, 0.30f, 0.20f},
}};

// Here and in the builders below, s is -1 for the left side and 1 for the right, so multiplying a
// distance by it mirrors the layout. The house centre lies 14.5 from the middle and its front at
// 10, just inside the pavement's outer edge at 10.2.
void StreetHouse(GameObject& side, float s, float z, int variant)
{
    const float depth = 9.0f;
    // Heights cycle through 7, 9 and 11; variant 4 gives 9.
    const float height = 7.0f + static_cast<float>(variant % 3) * 2.0f;
    const float length = 14.0f;
    const float x = s * (kTrackHalfWidth + 3.0f + depth * 0.5f);
    // Each house is a building of its own, numbered by its look, so the
    // track can tell which buildings stand beside a piece in play.
    GameObject* building = GameObject::Create("Building", &side.transform());
    building->AddComponent<BuildingScript>()->BuildingTemplateIndex = variant;
    Engine::MeshRenderer* body = Show(*building, PrimitiveType::Cube, "House", {x, height * 0.5f, z},
                                      {depth, height, length}, Pick(kHouseColours, variant), 2);
    body->SetTexture("Textures/facade");
    // The roof is 3.2 tall, so raising its centre by 1.6 rests it on the walls. It overhangs them
    // by 0.4 at front and back and 0.3 at each end.
    Show(*building, PrimitiveType::Prism, "Roof", {x, height + 1.6f, z}, {depth + 0.8f, 3.2f, length + 0.6f},
         Pick(kRoofColours, variant), 2);
}

void StreetTree(GameObject& side, float s, float z, int variant)
{
    const float x = s * (kTrackHalfWidth + 1.8f);
    const float crown = 4.5f + static_cast<float>(variant % 2);
    // The trunk ends at height 2, where the crown's base begins whichever crown height is chosen.
    Show(side, PrimitiveType::Cube, "Trunk", {x, 1.0f, z}, {0.5f, 2.0f, 0.5f}, {0.42f, 0.28f, 0.16f});
    Show(side, PrimitiveType::Pyramid, "Crown", {x, 2.0f + crown * 0.5f, z}, {2.8f, crown, 2.8f},
         {0.16f, 0.46f, 0.20f}, 1, {0.0f, 45.0f, 0.0f});
}

void StreetLamp(GameObject& side, float s, float z)
{
    const float x = s * (kTrackHalfWidth + 0.9f);
    Show(side, PrimitiveType::Cube, "Pole", {x, 2.5f, z}, {0.18f, 5.0f, 0.18f}, {0.28f, 0.28f, 0.30f});
    // The lamp is shifted towards the track: it runs from the pole's centre at 7.9 to 6.9, just
    // over the track's edge.
    Show(side, PrimitiveType::Cube, "Lamp", {x - s * 0.5f, 4.95f, z}, {1.0f, 0.2f, 0.35f}, {1.0f, 0.95f, 0.72f});
}

void BuildStreetSide(GameObject& dress, float s, int variant)
{
    GameObject* side = GameObject::Create(s < 0.0f ? "Left" : "Right", &dress.transform());
    const float groundX = s * (kTrackHalfWidth + kSideGroundWidth * 0.5f);
    // The grass lies 0.02 below the pavement that overlaps it, and the pavement's later queue
    // draws it on top despite that tiny gap.
    Show(*side, PrimitiveType::Plane, "Grass", {groundX, -0.02f, 0.0f}, {kSideGroundWidth, 1.0f, 70.0f},
         {0.40f, 0.64f, 0.30f}, kLongSegments);
    // A pavement strip between the wall and the houses gives the street its edge.
    Show(*side, PrimitiveType::Plane, "Pavement", {s * (kTrackHalfWidth + 1.6f), 0.0f, 0.0f}, {3.2f, 1.0f, 70.0f},
         {0.72f, 0.70f, 0.66f}, kLongSegments)
        ->queue = Engine::RenderQueue::kGround + 10;
    Show(*side, PrimitiveType::Cube, "Wall", {s * (kTrackHalfWidth + 0.2f), 0.45f, 0.0f}, {0.4f, 0.9f, 70.0f},
         {0.60f, 0.58f, 0.55f}, kLongSegments);
    // Offsets the right side by one, so the two sides of a piece don't mirror each other.
    const int shift = s < 0.0f ? 0 : 1;
    // Houses are 14 long, so these centres keep them apart and inside the piece: the first spans
    // -31 to -17, the last 20 to 34.
    const std::array<Placement, 4> along = {{{-24.0f, 0}, {-8.0f, 1}, {10.0f, 0}, {27.0f, 2}}};
    for (std::size_t i = 0; i < along.size(); ++i) {
        // Kind 0 is a house, 1 a house with a tree before it, 2 a tree alone. Variant 0 gives 0,
        // 1, 0, 2 on the left and 1, 2, 1, 0 on the right.
        const int kind = (along[i].kind + variant + shift) % 3;
        // Looks are not unique within a piece: at variant 0 the second slot on the left and the
        // first on the right both get 1, so those two houses share a BuildingTemplateIndex.
        const int look = variant * 3 + static_cast<int>(i) + shift;
        if (kind == 0 || kind == 1) {
            StreetHouse(*side, s, along[i].z, look);
        }
        if (kind != 0) {
            StreetTree(*side, s, along[i].z + 4.0f, look);
        }
    }
    // The lamp's z steps through -34, -31, -28 and -25 with the variant.
    StreetLamp(*side, s, -kHalfLength + 1.0f + static_cast<float>(variant % 4) * 3.0f);
}

// ------------------------------------------------------------------ indoors

constexpr std::array<Color, 4> kSofaColours = {{
    {0.30f, 0.46f, 0.72f},
    {0.74f, 0.30f, 0.30f},
    {0.40f, 0.62f, 0.46f},
    {0.62f, 0.48f, 0.70f},
}};
constexpr std::array<Color, 5> kToyColours = {{
    {0.92f, 0.26f, 0.22f},
    {0.24f, 0.52f, 0.92f},
    {0.98f, 0.80f, 0.18f},
    {0.30f, 0.74f, 0.36f},
    {0.96f, 0.56f, 0.16f},
}};
constexpr Color kWood{0.50f, 0.32f, 0.18f};

void Sofa(GameObject& side, float s, float z, int variant)
{
    const Color c = Pick(kSofaColours, variant);
    const Color dark{c.r * 0.75f, c.g * 0.75f, c.b * 0.75f};
    const float x = s * (kTrackHalfWidth + 5.5f);
    Show(side, PrimitiveType::Cube, "Seat", {x, 0.9f, z}, {4.5f, 1.8f, 10.0f}, c, 2);
    // Adding s * 2 moves the back away from the track, so the seat faces the runner.
    Show(side, PrimitiveType::Cube, "Back", {x + s * 2.0f, 2.6f, z}, {1.2f, 2.6f, 10.0f}, dark, 2);
    for (float end : {-5.0f, 5.0f}) {
        Show(side, PrimitiveType::Cube, "Arm", {x, 1.5f, z + end}, {4.5f, 3.0f, 1.0f}, dark);
    }
}

void Table(GameObject& side, float s, float z)
{
    const float x = s * (kTrackHalfWidth + 4.5f);
    Show(side, PrimitiveType::Cube, "Top", {x, 4.0f, z}, {6.0f, 0.4f, 7.0f}, {0.62f, 0.42f, 0.24f});
    // Only the legs towards the track can be seen.
    for (float dz : {-3.0f, 3.0f}) {
        Show(side, PrimitiveType::Cube, "Leg", {x - s * 2.6f, 1.9f, z + dz}, {0.4f, 3.8f, 0.4f}, kWood);
    }
    Show(side, PrimitiveType::Cube, "Cup", {x, 4.7f, z - 1.0f}, {0.9f, 1.0f, 0.9f}, {0.95f, 0.95f, 0.92f});
}

void Shelf(GameObject& side, float s, float z, int variant)
{
    const float x = s * (kTrackHalfWidth + 6.0f);
    Show(side, PrimitiveType::Cube, "Shelf", {x, 4.0f, z}, {2.4f, 8.0f, 8.0f}, kWood, 2);
    // Rows of books facing the track.
    for (int row = 0; row < 3; ++row) {
        // The books' front stands at 11.7 and the shelf's at 11.8, so they show 0.1 proud of the
        // solid box instead of vanishing inside it.
        Show(side, PrimitiveType::Cube, "Books", {x - s * 0.9f, 1.4f + static_cast<float>(row) * 2.4f, z},
             {0.8f, 1.7f, 7.0f}, Pick(kToyColours, variant + row), 2);
    }
}

void ToyBlocks(GameObject& side, float s, float z, int variant)
{
    const float x = s * (kTrackHalfWidth + 3.0f);
    Show(side, PrimitiveType::Cube, "Block", {x, 0.9f, z}, {1.8f, 1.8f, 1.8f}, Pick(kToyColours, variant), 1,
         {0.0f, 20.0f, 0.0f});
    Show(side, PrimitiveType::Cube, "Block", {x, 0.9f, z + 2.4f}, {1.8f, 1.8f, 1.8f}, Pick(kToyColours, variant + 1),
         1, {0.0f, -10.0f, 0.0f});
    // The pyramid's base is at 2.6 - 0.8 = 1.8, the top of the cubes, and its z is midway between
    // them, so it rests on both.
    Show(side, PrimitiveType::Pyramid, "Block", {x, 2.6f, z + 1.2f}, {1.8f, 1.6f, 1.8f},
         Pick(kToyColours, variant + 2));
}

void BuildRoomSide(GameObject& dress, float s, int variant)
{
    GameObject* side = GameObject::Create(s < 0.0f ? "Left" : "Right", &dress.transform());
    const float wallX = s * 20.0f;
    // The boards fill the gap from the track's edge at 7 to the wall at 20, a width of 13.
    const float floorWidth = 20.0f - kTrackHalfWidth;
    Show(*side, PrimitiveType::Plane, "Boards", {s * (kTrackHalfWidth + floorWidth * 0.5f), -0.02f, 0.0f},
         {floorWidth, 1.0f, 70.0f}, {0.70f, 0.50f, 0.30f}, kLongSegments);
    // A rug edge along the track, so the lanes sit on something.
    Show(*side, PrimitiveType::Plane, "Rug", {s * (kTrackHalfWidth + 1.5f), 0.0f, 0.0f}, {3.0f, 1.0f, 70.0f},
         Pick(kSofaColours, variant + 1), kLongSegments)
        ->queue = Engine::RenderQueue::kGround + 10;
    Show(*side, PrimitiveType::Cube, "Skirting", {s * (kTrackHalfWidth + 0.2f), 0.35f, 0.0f}, {0.4f, 0.7f, 70.0f},
         {0.94f, 0.92f, 0.88f}, kLongSegments);
    // The room's wall: a plane stood on its edge, facing the track.
    Engine::MeshRenderer* wall = Show(*side, PrimitiveType::Plane, "Wall", {wallX, 9.0f, 0.0f}, {18.0f, 1.0f, 70.0f},
                                      {0.90f, 0.80f, 0.62f}, kLongSegments, {0.0f, 0.0f, s * 90.0f});
    wall->doubleSided = true;
    Show(*side, PrimitiveType::Cube, "WallSkirting", {wallX - s * 0.2f, 0.5f, 0.0f}, {0.4f, 1.0f, 70.0f},
         {0.94f, 0.92f, 0.88f}, kLongSegments);
    // A window in the wall, with its frame.
    const float windowZ = -12.0f + static_cast<float>(variant % 3) * 10.0f;
    // The frame sits 0.05 in front of the wall and the glass 0.1, so the three parallel surfaces
    // don't coincide. The glass is one unit smaller each way, which leaves a rim of 0.5.
    Engine::MeshRenderer* frame = Show(*side, PrimitiveType::Quad, "WindowFrame", {wallX - s * 0.05f, 8.0f, windowZ},
                                       {8.0f, 7.0f, 1.0f}, {0.97f, 0.97f, 0.95f}, 1, {0.0f, s * 90.0f, 0.0f});
    frame->doubleSided = true;
    Engine::MeshRenderer* glass = Show(*side, PrimitiveType::Quad, "Window", {wallX - s * 0.1f, 8.0f, windowZ},
                                       {7.0f, 6.0f, 1.0f}, {0.62f, 0.82f, 0.98f}, 1, {0.0f, s * 90.0f, 0.0f});
    glass->doubleSided = true;
    // Unlit, so the pane keeps its full sky colour whatever the light does.
    glass->lit = false;

    const int shift = s < 0.0f ? 0 : 1;
    const std::array<Placement, 3> along = {{{-22.0f, 0}, {0.0f, 1}, {22.0f, 2}}};
    for (std::size_t i = 0; i < along.size(); ++i) {
        const int look = variant + static_cast<int>(i) + shift;
        // Three slots share four kinds, so each side leaves one out. Variant 0 gives sofa, shelf,
        // table on the left and shelf, table, blocks on the right.
        switch ((along[i].kind + variant + shift) % 4) {
        case 0: Sofa(*side, s, along[i].z, look); break;
        case 1: Shelf(*side, s, along[i].z, look); break;
        case 2: Table(*side, s, along[i].z); break;
        default: ToyBlocks(*side, s, along[i].z, look); break;
        }
    }
}

GameObject* BuildDress(GameObject& floor, std::string_view environment, int variant)
{
    GameObject* dress = GameObject::Create(std::string(environment), &floor.transform());
    dress->SetLayer(floor.layer());
    const bool outside = environment == kOutsideEnv;
    for (float s : {-1.0f, 1.0f}) {
        if (outside) {
            BuildStreetSide(*dress, s, variant);
        } else {
            BuildRoomSide(*dress, s, variant);
        }
    }
    return dress;
}

}  // namespace

// Returns a copy of the run's current setting. OnEnable asks again each time, so a change of
// EnvType reaches a piece when it is next enabled, not while it is in play.
std::string EnvironmentDress::CurrentEnvironment()
{
    const GameManager* manager = GameManager::instance;
    return manager && !manager->EnvType.empty() ? manager->EnvType : std::string(kHouseEnv);
}

// Either reference may be empty, as on a piece built for one environment, and is then skipped.
// Both sets are switched before the buildings are read, because activeInHierarchy depends on the
// result. Passing true includes inactive children, so buildings in the set just hidden get their
// flag cleared too.
void EnvironmentDress::Show(std::string_view environment)
{
    const bool isOutside = environment == kOutsideEnv;
    if (GameObject* h = house.get()) {
        h->SetActive(!isOutside);
    }
    if (GameObject* o = outside.get()) {
        o->SetActive(isOutside);
    }
    // A building is placed while the dress it stands in shows.
    for (BuildingScript* building : GetComponentsInChildren<BuildingScript>(true)) {
        building->isBuildingActive = building->gameObject()->activeInHierarchy();
    }
}

void EnvironmentDress::OnEnable()
{
    Show(fixedEnvironment ? *fixedEnvironment : CurrentEnvironment());
}

void EnvironmentDress::OnDisable()
{
    // Cleared directly, without asking the hierarchy, and with inactive children included, so no
    // flag stays set whichever set was showing.
    for (BuildingScript* building : GetComponentsInChildren<BuildingScript>(true)) {
        building->isBuildingActive = false;
    }
}

void DressFloor(GameObject& floor, int variant, std::optional<std::string_view> only)
{
    // On an active floor OnEnable may already run here, before either set exists; Show copes with
    // the empty references, and the call at the end does the real work.
    auto* dress = floor.AddComponent<EnvironmentDress>();
    if (only) {
        // Reduces an unknown name to kHouseEnv, so the stored name agrees with the set built below
        // and Show never hides the piece's one set at enable.
        dress->fixedEnvironment = std::string(*only == kOutsideEnv ? kOutsideEnv : kHouseEnv);
    }
    // Without `only` both conditions hold and both sets are built; with it exactly one does.
    if (!only || *only != kOutsideEnv) {
        dress->house = BuildDress(floor, kHouseEnv, variant);
    }
    if (!only || *only == kOutsideEnv) {
        dress->outside = BuildDress(floor, kOutsideEnv, variant);
    }
    // The piece may be built active: settle the look now, not at the next enable.
    dress->Show(dress->fixedEnvironment ? *dress->fixedEnvironment : EnvironmentDress::CurrentEnvironment());
}

}  // namespace SceneryTemplates
