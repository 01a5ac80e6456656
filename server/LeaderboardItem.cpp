/*
 * Reads a leaderboard row, tells whether it belongs to a given player, and builds a row for the
 * local player from the profile.
 */
#include "server/LeaderboardItem.h"

#include "server/PlayerSchema.h"

#include "profile/PlayerProfile.h"

namespace Orvel::Api {

std::int32_t LeaderboardItem::Rank() const { return GetInt(Schema::LeaderboardRow::Rank); }

// Comes from the nested game data, unlike a challenger's score, which sits on the row itself.
std::int32_t LeaderboardItem::Score() const { return GameDataDoc() ? GameData().TotalScore() : 0; }

std::optional<std::string> LeaderboardItem::FacebookId() const { return GetString(Schema::Player::FacebookId); }

bool LeaderboardItem::IsPlayer(std::string_view playerId) const
{
    // Rows of others may carry a placeholder id, an empty one included.
    if (playerId.empty()) {
        return false;
    }
    const std::optional<std::string> id = Id();
    // A row without an id matches nobody; otherwise the whole text must be equal.
    return id && *id == playerId;
}

bool LeaderboardItem::IsCurrentPlayer() const { return IsPlayer(PlayerProfile::PlayerId()); }

std::string LeaderboardItem::ToString() const
{
    // A missing sub-document prints as "null" instead of being dumped.
    const auto dump = [](const Core::DocRef& doc) { return doc ? doc.Dump() : std::string("null"); };
    return "[LeaderboardItem: Name=" + PlayerName().value_or("") + ", GameDataDoc=" + dump(GameDataDoc()) +
           ", ItemsEquipped=" + dump(ItemsEquipped()) + "]";
}

std::shared_ptr<LeaderboardItem> LeaderboardItem::GetPlayer(std::string_view name, std::int32_t score,
                                                            std::optional<std::string_view> outfitId,
                                                            std::optional<std::string_view> frisbeeId)
{
    // No separate score member is named here, so the score goes only into "gd", where Score()
    // looks.
    return std::make_shared<LeaderboardItem>(Core::DocRef::Make(RowDocument(name, score, outfitId, frisbeeId)));
}

std::shared_ptr<LeaderboardItem> LeaderboardItem::GetCurrentPlayer()
{
    // These locals own the text that GetPlayer sees through views.
    const std::optional<std::string> outfit = PlayerProfile::CurrentOutfitId();
    const std::optional<std::string> board = PlayerProfile::CurrentBoardId();
    return GetPlayer(PlayerProfile::FullName(), PlayerProfile::MaxDistance(), outfit, board);
}

}  // namespace Orvel::Api
