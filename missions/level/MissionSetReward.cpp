/*
 * Parses item quantities from document text and builds a reward's item list on demand, so repeated
 * calls hand out the same item objects.
 */
#include "missions/level/MissionSetReward.h"

#include <charconv>

namespace Orvel::QuormKodran::Missions {

std::int32_t MissionSetRewardItem::Quantity() const
{
    // Documents write the quantity as text; a number there is taken as well.
    const std::string text = GetAsString(MissionRewardsFields::RewardItemFields::Quantity).value_or("");
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12" gives 12, while "12x", "+5", empty text or a value beyond 32
    // bits gives 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

const std::vector<std::shared_ptr<MissionSetRewardItem>>& MissionSetReward::Items() const
{
    if (!items_) {
        auto built = GetModelListFromArray(MissionRewardsFields::Items, [](Orvel::Core::DocRef doc) {
            return std::make_shared<MissionSetRewardItem>(std::move(doc));
        });
        items_ = built ? std::move(*built) : std::vector<std::shared_ptr<MissionSetRewardItem>>{};
    }
    return *items_;
}

}  // namespace Orvel::QuormKodran::Missions
