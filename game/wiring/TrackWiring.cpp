/*
 * Turns plain track templates into playable ones and supplies the pool and the level designer with
 * their names. RegisterDecoratedTemplates sets the decorators that add the game's components to
 * each item and floor, then registers those templates and the two hit effects. AddObjectPool lists
 * the item templates by name, and Configure gives the designer the floor names and the live pool.
 * The pieces find each other by name, so an item's name has to match in the specs and in the kind
 * table, and an effect's name in its registration, the items and the effect pool.
 */
#include "game/wiring/TrackWiring.h"

#include "game/templates/TrackTemplates.h"
#include "platform/engine/GameObject.h"
#include "run/track/LevelDesigner.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/MoveItem.h"
#include "run/track/TrackFloor.h"
#include "world/EffectPoolScript.h"
#include "world/FloorItemScript.h"
#include "world/ItemScript.h"
#include "world/ObjectPool.h"
#include "world/RotateScript.h"
#include "run/RunServices.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <utility>

namespace TrackWiring {
namespace {

using Kind = TrackItem::ItemType;
using L = LevelItemTypes;

// The size is written out, so it must change with the list: an entry too many does not compile,
// and an entry too few leaves an empty name at the end that an empty template name would match.
// Several names may share a kind, but a name listed twice would only ever give its first kind.
constexpr std::array<std::pair<std::string_view, Kind>, 37> kKinds = {{
    {L::RollUnder, Kind::Roll_Obstacle},
    {L::Coin, Kind::Coin},
    {L::YellowTrain, Kind::StaticTrain},
    {L::Ramp, Kind::Ramp},
    {L::MovingGoodsTrain, Kind::Moving_Obstacle},
    {L::GoodsTrain, Kind::StaticTrain},
    {L::BlueTrain, Kind::StaticTrain},
    {L::MovingBlueTrain, Kind::Moving_Obstacle},
    {L::Signal, Kind::Signal},
    {L::Magnet, Kind::Magnet},
    {L::JetPack, Kind::JetPack},
    {L::MysteryBox, Kind::MysteryBox},
    {L::Mirsel, Kind::Mirsel},
    {L::Alphabet, Kind::DailyMissionItem},
    {L::JumpingObstacle, Kind::Obstacle},
    {L::MovingYellowTrain, Kind::Moving_Obstacle},
    {L::RollJumpObstacle, Kind::Roll_Obstacle},
    {L::CoinCurve, Kind::CoinCurve},
    {L::ScoreBooster, Kind::ScoreBooster},
    {L::HeadStart, Kind::HeadStart},
    {L::DoubleScore, Kind::ScoreMultiply},
    {L::Pickup, Kind::Pickup},
    {L::Frisbee, Kind::Board},
    {L::MovingCarGreen, Kind::Moving_Obstacle},
    {L::MovingCarPurple, Kind::Moving_Obstacle},
    {L::StaticCarGreen, Kind::Obstacle},
    {L::StaticCarPurple, Kind::Obstacle},
    {L::TutorialEntry, Kind::TutorialEntry},
    {L::LevelItem, Kind::LevelItem},
    {L::CheeseItem, Kind::FoodItem},
    {L::Jellyitem, Kind::FoodItem},
    {L::Lollipop, Kind::FoodItem},
    {L::Pastry, Kind::FoodItem},
    {L::Watermelon, Kind::FoodItem},
    {L::TNT, Kind::DropItem},
    {L::Cone, Kind::DropItem},
    {L::Cactus, Kind::DropItem},
}};

// The values an item template carries for its kind. Power-ups last as long
// as a base upgrade level does, in case the upgrade configuration has none.
void SetTemplateValues(ItemScript& item, const TrackTemplates::ItemSpec& spec)
{
    // Works on the item's kind, so itemType has to be set before this is called. Kinds without a
    // case keep the component's own defaults for score, sound and effect.
    switch (item.itemType) {
    case Kind::Coin:
        item.ScoreAddAmount = 1.0f;
        item.SoundFileName = "coin";
        break;
    case Kind::FoodItem:
    case Kind::DropItem:
        item.ScoreAddAmount = 1.0f;
        item.SoundFileName = "Eating";
        break;
    case Kind::Magnet:
        item.EffectDuration = 10.0f;
        break;
    case Kind::Sprint:
        item.EffectDuration = 5.0f;
        item.EffectValue = 40.0f;
        break;
    case Kind::DoubleJump:
        item.EffectDuration = 10.0f;
        break;
    case Kind::ScoreMultiply:
        item.EffectDuration = 10.0f;
        item.EffectValue = 2.0f;
        break;
    case Kind::JetPack:
        item.EffectDuration = 8.0f;
        break;
    default:
        break;
    }
    // Set for every kind, coins and food included; it is not by itself a sign that an item hurts.
    item.ReduceLifeAmount = 1;
    // A drop item knows its own code: only the TNT goes off when it is hit.
    std::string_view dropCode;
    // The three drop items share one kind, so the template's name is what tells them apart here.
    if (spec.name == L::TNT) {
        dropCode = "t";
    } else if (spec.name == L::Cone) {
        dropCode = "co";
    } else if (spec.name == L::Cactus) {
        dropCode = "ca";
    }
    // Other items keep the dropItemType they were created with.
    if (!dropCode.empty()) {
        item.dropItemType = std::string(dropCode);
    }
    item.ItemHitEffectTemplate = std::string(item.itemType == Kind::Coin ? kCoinHitEffect : kPowerupHitEffect);
}

// Shrinks a hit sparkle to nothing over its first moments, so it reads as a
// glint rather than a ball hanging over the hero.
class SparkleFade : public Engine::Component {
public:
    static constexpr float kSeconds = 0.35f;
    // Starting the age again at each enable lets an effect that was switched off and reused play
    // from full size; applying at once keeps the shrunken size of its last use from showing.
    void OnEnable() override { age_ = 0.0f; Apply(); }
    void Update() override
    {
        age_ += Engine::Time::deltaTime;
        Apply();
    }
    std::string TypeName() const override { return "SparkleFade"; }

private:
    void Apply()
    {
        // Falls from 1 to 0 over kSeconds and is held at 0 after that, so the scale never turns
        // negative. Halfway, left is 0.5 and s is 0.5 * 1.3 = 0.65, so a speck with a base of 0.2
        // is then 0.13 wide; the size drops slowly at first and faster towards the end.
        const float left = std::max(0.0f, 1.0f - age_ / kSeconds);
        // Bursts out a little, then shrinks away.
        const float s = left * (1.0f + 0.6f * (1.0f - left));
        // The scale is set outright on each direct child, not multiplied into its old one, so
        // repeated frames do not add up. The children's positions are left alone.
        for (Engine::Transform* child : transform().children()) {
            child->SetLocalScale({s * base_, s * base_, s * base_});
        }
    }
    float age_ = 0.0f;

public:
    float base_ = 0.2f;
};

// A small glint beside the hero's head: a few unlit specks, see-through, that
// spread and shrink away; its EffectDestroy hands it back.
Engine::GameObject* MakeHitEffect(std::string_view name, Engine::Color colour, float size)
{
    // The effect's look is all in its children, because the fade scales those and not the root.
    Engine::GameObject* root = Engine::GameObject::Create(std::string(name));
    constexpr std::array<Engine::Vector3, 5> kSpecks = {{
        {0.0f, 0.0f, 0.0f}, {0.35f, 0.2f, 0.0f}, {-0.3f, 0.25f, 0.1f}, {0.15f, -0.25f, 0.1f}, {-0.2f, -0.2f, -0.1f}}};
    for (const Engine::Vector3& at : kSpecks) {
        Engine::GameObject* speck =
            Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Speck", &root->transform());
        speck->transform().SetLocalPosition(at);
        speck->transform().SetLocalRotation(Engine::Quaternion::Euler(45.0f, 45.0f, 0.0f));
        auto* renderer = speck->GetComponent<Engine::MeshRenderer>();
        renderer->color = colour;
        // Without light and fog the specks keep the given colour wherever on the track they
        // appear.
        renderer->lit = false;
        renderer->fogged = false;
    }
    // The size is set after the component is added; each Apply reads it afresh, so the next update
    // or enable uses it in place of the default.
    root->AddComponent<SparkleFade>()->base_ = size;
    root->AddComponent<EffectDestroy>();
    return root;
}

// Looks at direct children only and returns the first match, or null when there is none.
Engine::GameObject* Child(Engine::GameObject& go, std::string_view name)
{
    for (Engine::Transform* child : go.transform().children()) {
        if (child->gameObject()->name() == name) {
            return child->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

// A name missing from the table gives Null, not an error, so a new template needs its entry there
// to behave as anything.
TrackItem::ItemType KindOf(std::string_view templateName)
{
    for (const auto& [name, kind] : kKinds) {
        if (name == templateName) {
            return kind;
        }
    }
    return Kind::Null;
}

void RegisterDecoratedTemplates()
{
    // Both decorators are put in place before RegisterTrackTemplates is called below.
    TrackTemplates::SetItemDecorator([](Engine::GameObject& go, const TrackTemplates::ItemSpec& spec) {
        auto* item = go.AddComponent<ItemScript>();
        // Has to come before SetTemplateValues, which picks its values by this kind.
        item->itemType = KindOf(spec.name);
        item->DistanceZ = spec.length;
        item->DistanceY = spec.height;
        SetTemplateValues(*item, spec);
        // Both fields stay null for an item that has no child of that name.
        item->CoinMesh = Child(go, TrackTemplates::kCoinMeshName);
        item->AlphabetMesh = Child(go, TrackTemplates::kAlphabetMeshName);
        // Coins and power-ups carry a spin; the item starts it near the player.
        if (go.GetComponentInChildren<RotateScript>(true)) {
            item->ItemAnimation = "Spin";
        }
        // The mover is given the item script on the same object, so it must be added after that
        // script.
        if (spec.moving) {
            go.AddComponent<MoveItem>()->item = item;
        }
    });
    TrackTemplates::SetFloorDecorator(
        [](Engine::GameObject& go, const TrackTemplates::FloorSpec&) { go.AddComponent<FloorItemScript>(); });
    TrackTemplates::RegisterTrackTemplates();
    // What is registered is a function that builds the effect, so no effect object is made here.
    // The name is the same constant that items and the effect pool store.
    Engine::Templates::Register(std::string(kCoinHitEffect),
                                [] { return MakeHitEffect(kCoinHitEffect, {1.0f, 0.92f, 0.45f, 0.7f}, 0.14f); });
    Engine::Templates::Register(std::string(kPowerupHitEffect),
                                [] { return MakeHitEffect(kPowerupHitEffect, {0.7f, 0.95f, 1.0f, 0.7f}, 0.2f); });
}

void AddEffectPool(Engine::GameObject& owner)
{
    auto* pool = owner.AddComponent<EffectPoolScript>();
    pool->CoinEffectTemplate = std::string(kCoinHitEffect);
    pool->PowerupEffectTemplate = std::string(kPowerupHitEffect);
}

ObjectPool* AddObjectPool(Engine::GameObject& owner)
{
    // The owner is switched off while the pool is added and its list filled, so the pool does not
    // wake with an empty list. Its earlier state is then put back, so an owner that was inactive
    // stays inactive.
    const bool wasActive = owner.activeSelf();
    owner.SetActive(false);
    auto* pool = owner.AddComponent<ObjectPool>();
    // The items are the scene's list; the floors come from the environments.
    for (const TrackTemplates::ItemSpec& spec : TrackTemplates::ItemSpecs()) {
        pool->objectTemplates.push_back({std::string(spec.name), std::string(spec.name), 0});
    }
    owner.SetActive(wasActive);
    // The slot looks up the live pool at each call instead of keeping this one, so it does nothing
    // when no pool exists and follows a later scene's pool.
    RunServices::Get().loadPoolForEnvironment = [](std::string_view env) {
        if (ObjectPool* live = ObjectPool::instance) {
            live->LoadPoolForEnvironment(env);
        }
    };
    return pool;
}

// Keeps the order of the floor specs and copies each name into a string of its own.
std::vector<std::string> FloorTemplateNames()
{
    std::vector<std::string> names;
    for (const TrackTemplates::FloorSpec& floor : TrackTemplates::FloorSpecs()) {
        names.emplace_back(floor.name);
    }
    return names;
}

void Configure(LevelDesigner& designer)
{
    designer.FloorTemplateList = FloorTemplateNames();
    designer.FloorReuseCheckerTemplate = std::string(TrackTemplates::kFloorReuseChecker);
    // A pool has to be live by now for the designer to receive it, so AddObjectPool belongs before
    // this call; without one, only the template names are set.
    if (ObjectPool* pool = ObjectPool::instance) {
        designer.SetObjectPool(pool);
    }
}

}  // namespace TrackWiring
