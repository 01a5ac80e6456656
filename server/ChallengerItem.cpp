/*
 * Reads a challenger's score and picture from the row's own members, and builds such a row for the
 * local player from the profile.
 */
#include "server/ChallengerItem.h"

#include "server/PlayerSchema.h"

#include "profile/PlayerProfile.h"

namespace Orvel::Api {

std::int32_t ChallengerItem::Score() const { return GetInt(Schema::Player::Score); }

std::optional<std::string> ChallengerItem::FBAvatarURL() const { return GetString(Schema::Player::FBPicture); }

std::shared_ptr<ChallengerItem> ChallengerItem::GetPlayer(std::string_view name, std::int32_t score,
                                                          std::optional<std::string_view> outfitId,
                                                          std::optional<std::string_view> frisbeeId)
{
    // The last argument names a top-level member for the score: 500 is stored under "sc", where
    // Score() reads it, as well as in "gd".
    return std::make_shared<ChallengerItem>(
        Core::DocRef::Make(RowDocument(name, score, outfitId, frisbeeId, Schema::Player::Score)));
}

std::shared_ptr<ChallengerItem> ChallengerItem::GetCurrentPlayer()
{
    // GetPlayer takes views, and these locals keep the text alive during the call.
    const std::optional<std::string> outfit = PlayerProfile::CurrentOutfitId();
    const std::optional<std::string> board = PlayerProfile::CurrentBoardId();
    return GetPlayer(PlayerProfile::FullName(), PlayerProfile::MaxDistance(), outfit, board);
}

}  // namespace Orvel::Api
