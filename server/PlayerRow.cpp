/*
 * Reads the shared parts of a row out of its document and builds new row documents of the same
 * shape. Both directions use the Schema::Player keys, so the getters can read back what
 * RowDocument wrote. Such a row carries no suffix, so its full name is the bare name.
 */
#include "server/PlayerRow.h"

#include "server/PlayerSchema.h"

#include "profile/ProfileServices.h"

namespace Orvel::Api {

std::optional<std::string> PlayerRow::PlayerName() const { return GetString(Schema::Player::PlayerName); }

std::int32_t PlayerRow::PlayerNameSuffix() const { return GetInt(Schema::Player::PlayerNameSuffix); }

std::string PlayerRow::FullName() const
{
    return Schema::Player::FormatName(PlayerName().value_or(""), PlayerNameSuffix());
}

Core::DocRef PlayerRow::GameDataDoc() const { return Get<Core::DocRef>(Schema::Player::GameData); }

const GameData& PlayerRow::GameData() const
{
    if (!gameData_) {
        gameData_.emplace(GameDataDoc());
    }
    return *gameData_;
}

Core::DocRef PlayerRow::ItemsEquipped() const { return Get<Core::DocRef>(Schema::Player::ItemsEquipped); }

const ItemsEquipped& PlayerRow::Equipped() const
{
    if (!equipped_) {
        equipped_.emplace(ItemsEquipped());
    }
    return *equipped_;
}

PlayerRow::Record PlayerRow::ItemOutfit() const
{
    const auto& lookup = ProfileServices::Get().outfitById;
    const std::optional<std::string> id = Equipped().Character();
    // Both are needed: the wardrobe hook may be unset, and a row may name no outfit.
    if (!lookup || !id) {
        return nullptr;
    }
    return lookup(*id);
}

Core::Json PlayerRow::RowDocument(std::string_view name, std::int32_t score, std::optional<std::string_view> outfitId,
                                  std::optional<std::string_view> frisbeeId, std::string_view scoreKey)
{
    // A missing id is written as an explicit null, so "out" and "brd" are present in the new row
    // either way.
    const auto text = [](std::optional<std::string_view> id) {
        return id ? Core::Json(std::string(*id)) : Core::Json(nullptr);
    };
    Core::Json row = Core::Json::object();
    row[std::string(Schema::Player::PlayerName)] = std::string(name);
    // Score 500 with key "sc" puts 500 under "sc" and again under "gd" "pts"; with an empty key
    // just the second is written.
    if (!scoreKey.empty()) {
        row[std::string(scoreKey)] = score;
    }
    Core::Json gd = Core::Json::object();
    gd[std::string(Schema::Player::GameDataFields::TotalScore)] = score;
    Core::Json eq = Core::Json::object();
    eq[std::string(Schema::Player::ItemsEquippedFields::Outfit)] = text(outfitId);
    eq[std::string(Schema::Player::ItemsEquippedFields::Board)] = text(frisbeeId);
    row[std::string(Schema::Player::GameData)] = std::move(gd);
    row[std::string(Schema::Player::ItemsEquipped)] = std::move(eq);
    return row;
}

}  // namespace Orvel::Api
