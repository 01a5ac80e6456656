#pragma once
// What a leaderboard row and a challenger row share: a name with its suffix,
// the player's game data ("gd"), the equipped items ("eq") and a picture slot
// that the screens fill. The sub-records are made over the row's own objects
// on first access and kept, so they see the row as it is.
// Main thread. Failure: missing members read 0 or nothing; an outfit the
// wardrobe does not know gives no outfit.

#include "server/GameData.h"
#include "server/ItemsEquipped.h"

#include "framework/core/BaseModel.h"
#include "platform/render/Textures.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class PlayerRow : public Core::BaseModel {
public:
    using Record = std::shared_ptr<Core::BaseModel>;

    PlayerRow() = default;
    explicit PlayerRow(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> PlayerName() const;
    std::int32_t PlayerNameSuffix() const;
    // "Runner", or "Runner#12" with a suffix.
    std::string FullName() const;
    Core::DocRef GameDataDoc() const;
    const Orvel::Api::GameData& GameData() const;
    Core::DocRef ItemsEquipped() const;
    const Orvel::Api::ItemsEquipped& Equipped() const;
    // The wardrobe's outfit of "eq" "out", or null.
    Record ItemOutfit() const;

    // The avatar once downloaded; not part of the document.
    Engine::TextureRef DownloadTexture;

protected:
    // A new row document: "nm", the score again under `scoreKey` when it is
    // not empty, a "gd" of just "pts" and an "eq" of the outfit and the board.
    static Core::Json RowDocument(std::string_view name, std::int32_t score, std::optional<std::string_view> outfitId,
                                  std::optional<std::string_view> frisbeeId, std::string_view scoreKey = {});

private:
    mutable std::optional<Orvel::Api::GameData> gameData_;
    mutable std::optional<Orvel::Api::ItemsEquipped> equipped_;
};

}  // namespace Orvel::Api
