#pragma once
// The challengers reply's result: "challengers", an object whose member
// values are challenger rows (the member names mean nothing). The rows are
// read once and handed out lowest score first, equal scores in reply order.
// Main thread. Failure: a "challengers" that is not an object, and members
// that are not objects, give no rows.

#include "server/ChallengerItem.h"

#include "framework/core/BaseModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvel::Api {

class ChallengerCollection : public Core::BaseModel {
public:
    using Items = std::vector<std::shared_ptr<ChallengerItem>>;

    ChallengerCollection() = default;
    explicit ChallengerCollection(Core::DocRef result) : BaseModel(std::move(result)) {}

    Core::DocRef ChallengeDictionary() const;
    // Sorted by ascending score on every read.
    const Items& ChallengerList() const;

private:
    mutable std::optional<Core::DocRef> dictionary_;
    mutable std::optional<Items> list_;
};

}  // namespace Orvel::Api
