/*
 * Reads the challenger rows out of one reply: ChallengerList() fetches the object through
 * ChallengeDictionary(), wraps its members once, then sorts the kept list.
 */
#include "server/ChallengerCollection.h"

#include "wire/ApiSchema.h"

#include <algorithm>

namespace Orvel::Api {

Core::DocRef ChallengerCollection::ChallengeDictionary() const
{
    // A missing object is remembered too, as an empty reference, so the lookup happens once.
    if (!dictionary_) {
        dictionary_ = Get<Core::DocRef>(Schema::APIResponse::ResultFields::Challengers);
    }
    return *dictionary_;
}

const ChallengerCollection::Items& ChallengerCollection::ChallengerList() const
{
    if (!list_) {
        list_.emplace();
        const Core::DocRef dictionary = ChallengeDictionary();
        if (dictionary) {
            for (auto& [name, value] : *dictionary.map()) {
                if (value.is_object()) {
                    list_->push_back(std::make_shared<ChallengerItem>(Core::DocRef::Inside(dictionary.root(), value)));
                }
            }
        }
    }
    // Stable, so that scores 30, 10, 30 give 10, 30, 30 with the two 30s in reply order.
    std::stable_sort(list_->begin(), list_->end(),
                     [](const auto& a, const auto& b) { return a->Score() < b->Score(); });
    return *list_;
}

}  // namespace Orvel::Api
