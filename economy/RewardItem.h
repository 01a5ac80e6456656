#pragma once
// One reward entry {tp, ge, qt}: a game element and how many of it. Read
// over objects of documents that others load (challenge "rwd" lists, new
// daily-mission and achievement templates); never written back here. Main
// thread. A missing key reads as the model default (none, none, 0).

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseModel.h"
#include "framework/core/Schema.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RewardItem : public Orvel::Core::BaseModel {
public:
    using Keys = Orvel::Schema::RewardItem;

    explicit RewardItem(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    // The kind tag is carried as data; the element's own type decides a grant.
    std::optional<std::string> RewardType() const { return GetString(Keys::RewardType); }
    std::optional<std::string> GameElementId() const { return GetString(Keys::GameElementId); }
    std::int32_t Quantity() const { return GetInt(Keys::Quantity); }

    // {"tp": "", "ge": "", "qt": 0}, a new object each call.
    static Engine::Json GetEmptyRewardItemDocument();
    static std::shared_ptr<RewardItem> GetRewardItemFromDoc(Orvel::Core::DocRef object);
    // One entry per object element, in order, other elements skipped;
    // nothing for a missing array.
    static std::optional<std::vector<std::shared_ptr<RewardItem>>> GetRewardItemFromDoc(Orvel::Core::ArrayRef array);

    std::string ToString() const override;
};

// The entries of one reward list, in document order.
class RewardItemCollection : public BaseCollection<RewardItem> {
public:
    explicit RewardItemCollection(Orvel::Core::ArrayRef raw);
};
