#pragma once
// The texts and pictures an offer shows in the popup and on the home's
// button ("cf"), and its schedule filter ("sf"), which only scripts read.
// Records over the offer document, read on every access. Main thread.
// Failure: none; a missing key reads as the model default.

#include "framework/core/BaseModel.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>

class ComposableOfferFields : public Orvel::Core::BaseModel {
public:
    explicit ComposableOfferFields(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Title() const { return GetString("ti"); }
    std::optional<std::string> TimeLeftTitle() const { return GetString("tl"); }
    // Counted from the first time the home shows the offer.
    std::int32_t TotalValidityInSeconds() const { return GetInt("tm"); }
    std::optional<std::string> OfferLabel() const { return GetString("lbl"); }
    std::optional<std::string> Item1SpriteName() const { return GetString("it1"); }
    std::optional<std::string> CharacterSpriteName() const { return GetString("ch"); }
    std::optional<std::string> Item2SpriteName() const { return GetString("it2"); }
    std::optional<std::string> Description() const { return GetString("desc"); }
    std::optional<std::string> ButtonTitle() const { return GetString("btn"); }
};

// Each list is handed to the script as stored; the game never reads it.
class SpecialOfferScheduleFilter : public Orvel::Core::BaseModel {
public:
    explicit SpecialOfferScheduleFilter(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    Engine::Json Months() const { return List("mth"); }
    Engine::Json DaysOfWeek() const { return List("dow"); }
    Engine::Json WeeksOfMonth() const { return List("wom"); }
    Engine::Json DatesOfMonth() const { return List("dom"); }

private:
    Engine::Json List(std::string_view key) const;
};
