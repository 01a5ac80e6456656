#pragma once
// Another player as the server's player and friend lists describe them: id,
// name, Facebook id, picture address ("av", else the public picture of the
// Facebook id), game data and equipped items. The game never asks for these
// lists; the records are here so their replies have a reader.
// Main thread. Failure: missing members read nothing; elements of a list
// that are not objects are skipped.

#include "server/IPlayerInfo.h"

#include "framework/core/BaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Api {

namespace Schema {
struct PlayerInfo {
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view AvatarURL = "av";
    static constexpr std::string_view FacebookId = "fbid";
    static constexpr std::string_view PlayerName = "nm";
    static constexpr std::string_view ItemsEquipped = "eq";
    static constexpr std::string_view GameData = "gd";
};
}  // namespace Schema

class PlayerInfo : public Core::BaseModel, public IPlayerInfo {
public:
    PlayerInfo() = default;
    explicit PlayerInfo(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Id() const override { return GetString(Schema::PlayerInfo::Id); }
    std::optional<std::string> Name() const override { return GetString(Schema::PlayerInfo::PlayerName); }
    std::optional<std::string> FacebookId() const override { return GetString(Schema::PlayerInfo::FacebookId); }
    std::string AvatarURL() const override;
    Core::DocRef GameDataDoc() const override { return Get<Core::DocRef>(Schema::PlayerInfo::GameData); }
    Core::DocRef ItemsEquippedDoc() const override { return Get<Core::DocRef>(Schema::PlayerInfo::ItemsEquipped); }

    static std::vector<std::shared_ptr<PlayerInfo>> GetPlayerItemsFromArray(const Core::ArrayRef& array);
};

class Friend : public PlayerInfo {
public:
    Friend() = default;
    explicit Friend(Core::DocRef doc) : PlayerInfo(std::move(doc)) {}

    static std::vector<std::shared_ptr<Friend>> GetFriendsFromArray(const Core::ArrayRef& array);
};

}  // namespace Orvel::Api
