/*
 * Gives the track templates the components that the generator works with, and the generator the
 * names of those templates. Decorators turn a template's spec into a TrackItem, whose kind comes
 * from a name table, and add contact and movement parts that point back at it. Configure then
 * passes the floor names and the reuse checker to a LevelDesigner.
 */
#include "game/TrackWiring.h"

#include "game/ItemContact.h"
#include "game/templates/TrackTemplates.h"
#include "platform/engine/GameObject.h"
#include "run/LevelDesigner.h"
#include "run/LevelItemTypes.h"
#include "run/MoveItem.h"
#include "run/TrackFloor.h"

#include <array>
#include <utility>

namespace TrackWiring {
namespace {

using Kind = TrackItem::ItemType;
using L = LevelItemTypes;

// Many names may share one kind, as the five foods do, so a kind cannot be turned back into a
// name. Change the size along with the rows: a row too many does not compile, and a row too few
// leaves an entry with an empty name.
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

}  // namespace

// Compares whole names, case included, from the top of the table, so a name listed twice would get
// the kind of its first row.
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
    TrackTemplates::SetItemDecorator([](Engine::GameObject& go, const TrackTemplates::ItemSpec& spec) {
        // Added first, because the mover and the contact both keep a pointer to this item.
        auto* item = go.AddComponent<TrackItem>();
        item->itemType = KindOf(spec.name);
        item->DistanceZ = spec.length;
        item->DistanceY = spec.height;
        if (spec.moving) {
            go.AddComponent<MoveItem>()->item = item;
        }
        go.AddComponent<ItemContact>()->item = item;
    });
    TrackTemplates::SetFloorDecorator(
        [](Engine::GameObject& go, const TrackTemplates::FloorSpec&) { go.AddComponent<TrackFloor>(); });
    // Comes after both decorators are set, so they are in place before anything is built from the
    // registered templates.
    TrackTemplates::RegisterTrackTemplates();
}

std::vector<std::string> FloorTemplateNames()
{
    std::vector<std::string> names;
    // Keeps the order of the specs, since a floor is known by its position; sorting or filtering
    // here would change which floor a pattern number means.
    for (const TrackTemplates::FloorSpec& floor : TrackTemplates::FloorSpecs()) {
        names.emplace_back(floor.name);
    }
    return names;
}

void Configure(LevelDesigner& designer)
{
    designer.FloorTemplateList = FloorTemplateNames();
    designer.FloorReuseCheckerTemplate = std::string(TrackTemplates::kFloorReuseChecker);
}

}  // namespace TrackWiring
