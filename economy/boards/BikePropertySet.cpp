/*
 * Turns one board's property list into display text and ride figures. Three caches build on each
 * other, list to descriptions to joined text; once filled they stay, so a later change to the
 * document does not reach them. The figures scan the list by type on each call.
 */
#include "economy/boards/BikePropertySet.h"

#include "profile/GameConfig.h"

const std::vector<std::shared_ptr<BikeProperty>>& BikePropertySet::Props() const
{
    if (!props_) {
        auto list = GetModelListFromArray(BikePropJSONFields::Properties,
                                          [](Orvel::Core::DocRef doc) { return std::make_shared<BikeProperty>(doc); });
        // A missing array is stored as an empty list, so it counts as built and is not read again.
        props_ = list ? std::move(*list) : std::vector<std::shared_ptr<BikeProperty>>{};
    }
    return *props_;
}

const std::vector<std::string>& BikePropertySet::PropDesc() const
{
    if (!desc_) {
        desc_.emplace();
        for (const auto& prop : Props()) {
            desc_->push_back(prop->Description());
        }
    }
    return *desc_;
}

const std::string& BikePropertySet::PropertyDisplay() const
{
    if (!display_) {
        std::string text;
        const auto& lines = PropDesc();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += (i == 0 ? "" : "\n") + lines[i];
        }
        display_ = std::move(text);
    }
    return *display_;
}

float BikePropertySet::FirstValue(std::string_view type) const
{
    for (const auto& prop : Props()) {
        // An entry without a type is an empty optional and matches nothing.
        if (prop->Property() == type) {
            return prop->Value();
        }
    }
    return 0.0f;
}

float BikePropertySet::DurationIncreaseFactor() const
{
    // With the header's 15 seconds, a val of 0.2 adds 3.
    return FirstValue(BikePropertyTypes::Duration) * GameConfig::BikeBaseDuration;
}

float BikePropertySet::RecoverSpeedFactor() const
{
    return FirstValue(BikePropertyTypes::CoolDown) * GameConfig::CoolDownTime;
}

float BikePropertySet::SpeedIncreaseFactor() const { return FirstValue(BikePropertyTypes::Speed); }
