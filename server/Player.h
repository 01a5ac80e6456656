#pragma once
// The player's server document: identity, name, wallet, game data, owned and
// equipped items. The record wraps the document without copying it; its
// sub-records are made over the objects inside it on first access and kept,
// so writing through them changes this document. Before an update the
// profile's values are copied in (CopyFromProfile): the client's copy wins.
// Main thread. Failure: a missing sub-document gives a sub-record over
// nothing, whose reads are 0 or empty and whose writes are dropped.

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseModel.h"
#include "server/GameData.h"
#include "server/IPlayerInfo.h"
#include "server/ItemOwned.h"
#include "server/ItemsEquipped.h"
#include "server/PlayerSchema.h"
#include "server/Wallet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Api {

class Player : public Core::BaseModel, public IPlayerInfo {
public:
    using Keys = Schema::Player;
    using ItemsOwnedCollection = BaseCollection<ItemOwned>;

    Player() = default;
    explicit Player(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    // The document carries no "id": this reads nothing; the player's server
    // id is PlayerId.
    std::optional<std::string> Id() const override { return BaseModel::Id(); }
    std::optional<std::string> Name() const override { return PlayerName(); }
    std::optional<std::string> FacebookId() const override { return GetString(Keys::FacebookId); }
    // The public picture address of "fbid"; empty when there is none.
    std::string AvatarURL() const override;
    Core::DocRef GameDataDoc() const override { return Get<Core::DocRef>(Keys::GameData); }
    Core::DocRef ItemsEquippedDoc() const override { return Get<Core::DocRef>(Keys::ItemsEquipped); }

    std::optional<std::string> PlayerId() const { return GetString(Keys::PlayerId); }
    std::optional<std::string> PlayerName() const { return GetString(Keys::PlayerName); }
    void SetPlayerName(std::string_view name) { Set(Keys::PlayerName, std::string(name)); }
    std::int32_t PlayerNameSuffix() const { return GetInt(Keys::PlayerNameSuffix); }
    // "Name#suffix", or the name alone when the suffix is 0.
    std::string FullName() const;
    std::optional<std::string> DeviceId() const { return GetString(Keys::DeviceId); }
    std::optional<std::string> DeviceType() const { return GetString(Keys::DeviceType); }
    std::optional<std::string> Email() const { return GetString(Keys::Email); }
    std::optional<std::string> FacebookToken() const { return GetString(Keys::FacebookToken); }
    std::vector<std::string> PhoneNumbers() const { return GetStringList(Keys::PhoneNumbers); }
    std::vector<std::string> ItemsUnlocked() const { return GetStringList(Keys::ItemsUnlocked); }

    Core::DocRef WalletDoc() const { return Get<Core::DocRef>(Keys::Wallet); }
    // The sub-records; inside this class their type names need Api::.
    Api::Wallet& Wallet() const;
    Api::GameData& GameData() const;
    Api::ItemsEquipped& Equipped() const;
    ItemsOwnedCollection& ItemsOwned() const;

    // Kept lists, read from "uc" and "fu" once; adding changes only the kept
    // list, never the document, and neither list goes to the server.
    const std::vector<std::string>& UnlockedContent() const;
    const std::vector<std::string>& GameFeaturesUnlocked() const;
    void AddUnlockedContent(std::string_view id);
    void AddGameFeatureUnlocked(std::string_view id);

    // Writes the profile's name, wallet, game data and equipment into this
    // document and rebuilds ItemsOwned over a fresh array of the unlocked
    // items (each never expiring), which it returns for sending; the
    // document's own "io" keeps its old value.
    Core::ArrayRef CopyFromProfile();

    std::string ToString() const override { return "[Player: " + record_.Dump() + "]"; }

private:
    mutable std::optional<Api::Wallet> wallet_;
    mutable std::optional<Api::GameData> gameData_;
    mutable std::optional<Api::ItemsEquipped> equipped_;
    mutable std::shared_ptr<ItemsOwnedCollection> itemsOwned_;
    mutable std::optional<std::vector<std::string>> unlockedContent_;
    mutable std::optional<std::vector<std::string>> featuresUnlocked_;
};

}  // namespace Orvel::Api
