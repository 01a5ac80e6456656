/*
 * Turns entries of the server's player and friend lists into records and picks a picture address
 * for them, leaving the building of Facebook addresses to Player.
 */
#include "server/PlayerInfo.h"

#include "server/Player.h"

namespace Orvel::Api {

std::string PlayerInfo::AvatarURL() const
{
    // An address under "av" wins; an empty one counts as missing, so the Facebook id is tried
    // next.
    const std::string given = GetString(Schema::PlayerInfo::AvatarURL).value_or("");
    if (!given.empty()) {
        return given;
    }
    const std::string facebookId = FacebookId().value_or("");
    if (facebookId.empty()) {
        return {};
    }
    // The player document already knows how a Facebook id becomes a safe
    // picture address.
    Core::Json doc = Core::Json::object();
    doc[std::string(Schema::Player::FacebookId)] = facebookId;
    return Player(Core::DocRef::Make(std::move(doc))).AvatarURL();
}

std::vector<std::shared_ptr<PlayerInfo>> PlayerInfo::GetPlayerItemsFromArray(const Core::ArrayRef& array)
{
    // When the helper yields no list, callers get an empty vector and can loop without a check.
    return Core::GetModelListFromArray(array, [](Core::DocRef doc) { return std::make_shared<PlayerInfo>(doc); })
        .value_or(std::vector<std::shared_ptr<PlayerInfo>>{});
}

std::vector<std::shared_ptr<Friend>> Friend::GetFriendsFromArray(const Core::ArrayRef& array)
{
    return Core::GetModelListFromArray(array, [](Core::DocRef doc) { return std::make_shared<Friend>(doc); })
        .value_or(std::vector<std::shared_ptr<Friend>>{});
}

}  // namespace Orvel::Api
