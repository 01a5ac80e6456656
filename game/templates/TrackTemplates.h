#pragma once
// The object templates of the track: one per track item template name (the
// templates of every LevelDesignItem and of the mission drop items), the
// eight floor pieces "FloorPrefabA" .. "FloorPrefabH" and the floor-reuse
// marker. Each is plain shapes with colliders sized by the table below; the
// items' behaviour is attached afterwards through the item decorator.
// Main thread; registering twice replaces the factories.
//
// Item frame: an item's origin is its front end, at floor level in the
// middle of its column; it stretches along +z for its length (DistanceZ) and
// its top stands at DistanceY, so coins laid on it ride its roof.

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <span>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace TrackTemplates {

// Layers the track names; the player's casts look for items on "Item".
inline constexpr int kItemLayer = 8;
inline constexpr int kFloorLayer = 9;
inline constexpr std::string_view kItemLayerName = "Item";
inline constexpr std::string_view kFloorLayerName = "Floor";
// Every collider the player's trigger should act on carries this tag; solid
// parts do not, so running along a roof is not a contact.
inline constexpr std::string_view kItemTag = "Item";
inline constexpr std::string_view kFloorTag = "Floor";
// Child names the player's controller tells obstacle parts apart by.
inline constexpr std::string_view kSideColliderName = "SideCollider";
inline constexpr std::string_view kTopColliderName = "TopCollider";
// The visible model of a collectable (coins, food and drop items): a holder
// at the item's origin, so the item can hide it and put it back in place.
inline constexpr std::string_view kCoinMeshName = "CoinMesh";
inline constexpr std::string_view kAlphabetMeshName = "AlphabetMesh";

inline constexpr float kFloorLength = 70.0f;
inline constexpr float kFloorWidth = 14.0f;
inline constexpr float kFloorThickness = 1.0f;
inline constexpr std::string_view kFloorReuseChecker = "FloorReuseChecker";

enum class Shape {
    Block,       // solid body, crash trigger in front, side and top parts
    Ramp,        // solid slope up to a train's roof
    Hurdle,      // low crash trigger: jump it
    RollBar,     // high bar, crash trigger unless rolling
    RollJumpBar, // bar at waist height: roll under or jump over
    Pickup,      // trigger sphere to collect
    Crate,       // trigger box to collect (or to bump, for drop obstacles)
    Holder,      // a slot that carries what the generator puts on it
    Marker,      // invisible full-width trigger (tutorial steps)
};

// How a runner gets past the item in its lane.
enum class Passage { Free, Blocked, Jump, Roll, RollOrJump, Climb };

struct ItemSpec {
    std::string_view name;
    Shape shape;
    Passage passage;
    bool moving;
    float width;   // across the lane; a pickup's diameter
    float length;  // DistanceZ
    float height;  // DistanceY, the top
    float bottom;  // underside of a bar; 0 for everything standing on the floor
    Engine::Color colour;
};

// The table every item template is built from, one row per template name.
std::span<const ItemSpec> ItemSpecs();
// Coins, food and drop items: what the player collects by touching.
bool IsCollectable(std::string_view name);
// Nothing for a name that is not an item template.
const ItemSpec* FindItemSpec(std::string_view name);
// The world box that an item's colliders fill when it stands at the origin.
Engine::Vector3 FootprintMin(const ItemSpec& spec);
Engine::Vector3 FootprintMax(const ItemSpec& spec);

struct FloorSpec {
    std::string_view name;
    Engine::Color ground;
    Engine::Color edge;
};
std::span<const FloorSpec> FloorSpecs();

// Runs on every item object a template builds, after its shapes: where the
// item behaviour is attached. Empty by default.
using ItemDecorator = std::function<void(Engine::GameObject&, const ItemSpec&)>;
void SetItemDecorator(ItemDecorator decorator);
// The same for floor pieces.
using FloorDecorator = std::function<void(Engine::GameObject&, const FloorSpec&)>;
void SetFloorDecorator(FloorDecorator decorator);

// Names the layers and registers every template above.
void RegisterTrackTemplates();

}  // namespace TrackTemplates
