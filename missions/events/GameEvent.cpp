#include "missions/events/GameEvent.h"

#include "missions/events/EventTypes.h"
#include "profile/GameElementManager.h"

namespace Orvel::QuormKodran::Missions {

namespace {

// The picture of the element the event names; none when no element has the id.
std::optional<std::string> ElementImageOf(const std::optional<std::string>& id)
{
    if (!id || id->empty()) {
        return std::nullopt;
    }
    const auto element = GameElementManager::GetGameElementById(*id);
    if (!element) {
        return std::nullopt;
    }
    return element->ElementImage();
}

constexpr std::string_view kBoxIcon = "challengeBox";
constexpr std::string_view kMultiplierIcon = "MultiplierIcon";

}  // namespace

const std::shared_ptr<EventData>& GameEvent::Data() const
{
    if (!_evtData) {
        // The handle points into the event's own document, so a payload read
        // later still sees the same object; none reads as an empty one.
        Orvel::Core::DocRef payload = Get<Orvel::Core::DocRef>("dt");
        _evtData = std::make_shared<EventData>(payload ? std::move(payload) : Orvel::Core::DocRef::MakeEmpty());
    }
    return _evtData;
}

std::string GameEvent::Icon() const
{
    if (IsType(EventTypes::Tryout)) {
        // An item the catalogue does not know has no picture: the box stands in
        // rather than an empty sprite.
        return ElementImageOf(Data()->Id()).value_or(std::string(kBoxIcon));
    }
    if (IsType(EventTypes::Multiplier)) {
        return ElementImageOf(Data()->Id()).value_or(std::string(kMultiplierIcon));
    }
    return std::string(kBoxIcon);
}

std::string GameEvent::EventTypeText() const
{
    if (IsType(EventTypes::Multiplier)) {
        return "Multiplier\nEVENT";
    }
    if (IsType(EventTypes::RewardMultiplier) || IsType(EventTypes::Mystery)) {
        return "Mystery\nEVENT";
    }
    if (IsType(EventTypes::Tryout)) {
        return "Tryout\nEVENT";
    }
    return "EVENT";
}

}  // namespace Orvel::QuormKodran::Missions
