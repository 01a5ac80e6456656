/*
 * Derives a board's ride figures from the property set that shares its id. A board fetches its set
 * on first use and keeps the pointer; base figures come straight from the set, while the increase
 * factors come from its typed property list, two of them scaled by ride constants.
 */
#include "economy/BoardManager.h"

float BikePropertySet::FirstValue(std::string_view type) const
{
    const Orvel::Core::Json* props = Item(BikePropJSONFields::Properties);
    if (!props || !props->is_array()) {
        return 0.0f;
    }
    for (const auto& prop : *props) {
        const auto name = prop.is_object() ? prop.find("nm") : prop.end();
        if (name == prop.end() || !name->is_string() || name->get<std::string>() != type) {
            continue;
        }
        const auto val = prop.find("val");
        // The first entry with a matching name decides: if its "val" is missing or no number the
        // result is 0, and later entries of that type are not consulted.
        return val != prop.end() && val->is_number() ? val->get<float>() : 0.0f;
    }
    return 0.0f;
}

std::shared_ptr<BikePropertySet> Board::PropertySet() const
{
    if (!set_) {
        // A null result is not remembered as such, so the next call looks the set up again.
        set_ = BikePropertyManager::GetPropertySetForBike(Id().value_or(""));
    }
    return set_;
}

float Board::BaseDuration() const
{
    const auto set = PropertySet();
    return set ? set->BaseDuration() : 0.0f;
}

float Board::BaseSpeed() const
{
    const auto set = PropertySet();
    return set ? set->BaseSpeed() : 0.0f;
}

float Board::DurationIncreaseFactor() const
{
    const auto set = PropertySet();
    // The property is a share of the base ride: 0.2 gives 0.2 * 15 = 3.
    return set ? set->FirstValue(BikePropertyTypes::Duration) * BoardRideConfig::BikeBaseDuration : 0.0f;
}

float Board::RecoverSpeedFactor() const
{
    const auto set = PropertySet();
    return set ? set->FirstValue(BikePropertyTypes::CoolDown) * BoardRideConfig::CoolDownTime : 0.0f;
}

float Board::SpeedIncreaseFactor() const
{
    const auto set = PropertySet();
    return set ? set->FirstValue(BikePropertyTypes::Speed) : 0.0f;
}

std::shared_ptr<BikePropertySet> BikePropertyManager::GetPropertySetForBike(std::string_view boardId)
{
    return FindItemById(boardId);
}

std::shared_ptr<Board> BoardManager::GetBoardById(std::string_view boardId) { return FindItemById(boardId); }
