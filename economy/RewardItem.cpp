/*
 * Wraps JSON documents as reward models, one at a time, as a list or as a collection, and supplies
 * a blank document with the same keys. The list and the collection make one RewardItem for an
 * element they are given.
 */
#include "economy/RewardItem.h"

Engine::Json RewardItem::GetEmptyRewardItemDocument()
{
    Engine::Json doc = Engine::Json::object();
    doc[std::string(Keys::RewardType)] = "";
    doc[std::string(Keys::GameElementId)] = "";
    doc[std::string(Keys::Quantity)] = 0;
    return doc;
}

std::shared_ptr<RewardItem> RewardItem::GetRewardItemFromDoc(Orvel::Core::DocRef object)
{
    return std::make_shared<RewardItem>(std::move(object));
}

// The optional is passed on as the list helper returns it, so callers must check it before use.
std::optional<std::vector<std::shared_ptr<RewardItem>>> RewardItem::GetRewardItemFromDoc(Orvel::Core::ArrayRef array)
{
    return Orvel::Core::GetModelListFromArray(array, [](Orvel::Core::DocRef element) {
        return std::make_shared<RewardItem>(std::move(element));
    });
}

std::string RewardItem::ToString() const
{
    // A missing type or id prints as empty text, so the line keeps its shape.
    return "[RewardItem: RewardType=" + RewardType().value_or("") + ", GameElementId=" + GameElementId().value_or("") +
           ", Quantity=" + std::to_string(Quantity()) + "]";
}

RewardItemCollection::RewardItemCollection(Orvel::Core::ArrayRef raw)
    : BaseCollection<RewardItem>(std::move(raw), [](Orvel::Core::DocRef doc) {
          return std::make_shared<RewardItem>(std::move(doc));
      })
{
}
