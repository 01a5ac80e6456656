#pragma once
// One row of a leaderboard page, with its 1-based rank on the page. The
// server gives the real identifier ("id") only on the requesting player's own
// row, so a row is the player's when its id is the player's id; the ids of
// other rows identify nobody and nothing here relies on them.
// Main thread. Failure: missing members read 0 or nothing.

#include "server/PlayerRow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

namespace Schema {
// Added by the client to each row of a page.
struct LeaderboardRow {
    static constexpr std::string_view Rank = "rank";
};
}  // namespace Schema

class LeaderboardItem : public PlayerRow {
public:
    LeaderboardItem() = default;
    explicit LeaderboardItem(Core::DocRef doc) : PlayerRow(std::move(doc)) {}

    std::int32_t Rank() const;
    // The row's "gd" "pts"; 0 when the row has no game data.
    std::int32_t Score() const;
    std::optional<std::string> FacebookId() const;

    // True only for the row of the player with this id; never for an empty id.
    bool IsPlayer(std::string_view playerId) const;
    // The same for the profile's player id.
    bool IsCurrentPlayer() const;

    std::string ToString() const override;

    // A row of the player's own: "nm", a "gd" of just "pts", and "eq".
    static std::shared_ptr<LeaderboardItem> GetPlayer(std::string_view name, std::int32_t score,
                                                      std::optional<std::string_view> outfitId,
                                                      std::optional<std::string_view> frisbeeId);
    // From the profile's full name, best distance, outfit and board.
    static std::shared_ptr<LeaderboardItem> GetCurrentPlayer();
};

}  // namespace Orvel::Api
