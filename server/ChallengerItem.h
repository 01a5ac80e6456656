#pragma once
// One challenger: a player whose score ("sc") the run offers to beat, with
// the address of their picture ("pc"). The local player's own row has the
// same shape, for runs without challengers.
// Main thread. Failure: missing members read 0 or nothing.

#include "server/PlayerRow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class ChallengerItem : public PlayerRow {
public:
    ChallengerItem() = default;
    explicit ChallengerItem(Core::DocRef doc) : PlayerRow(std::move(doc)) {}

    std::int32_t Score() const;
    std::optional<std::string> FBAvatarURL() const;

    // "nm", "sc", a "gd" of just "pts" (the same score) and "eq".
    static std::shared_ptr<ChallengerItem> GetPlayer(std::string_view name, std::int32_t score,
                                                     std::optional<std::string_view> outfitId,
                                                     std::optional<std::string_view> frisbeeId);
    // From the profile's full name, best distance, outfit and board.
    static std::shared_ptr<ChallengerItem> GetCurrentPlayer();
};

}  // namespace Orvel::Api
