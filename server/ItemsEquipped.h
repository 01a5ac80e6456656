#pragma once
// The equipped sub-document ("eq"): the worn outfit and the board in use, by
// game-element id. A record over the object inside its document; over no
// object it reads nothing and ignores writes.
// Main thread. Failure: none; a missing or non-text id reads as nothing.

#include "framework/core/BaseModel.h"
#include "server/PlayerSchema.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class ItemsEquipped : public Core::BaseModel {
public:
    using Fields = Schema::Player::ItemsEquippedFields;
    ItemsEquipped() = default;
    explicit ItemsEquipped(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Character() const { return GetString(Fields::Outfit); }
    void SetCharacter(std::optional<std::string_view> id) { SetText(Fields::Outfit, id); }
    std::optional<std::string> BoardId() const { return GetString(Fields::Board); }
    void SetBoardId(std::optional<std::string_view> id) { SetText(Fields::Board, id); }

private:
    // The profile has no outfit before the first choice: that goes out as null.
    void SetText(std::string_view key, std::optional<std::string_view> id)
    {
        Set(key, id ? Core::Json(std::string(*id)) : Core::Json(nullptr));
    }
};

}  // namespace Orvel::Api
