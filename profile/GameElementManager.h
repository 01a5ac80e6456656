#pragma once
// The game-element catalogue, the configuration document
// "jsons/gameelement" with its elements under "gameelement", kept in
// document order. Look-ups by id are ordinal and give nothing for an
// unknown id. Thread: loading is the configuration's (any thread); the
// grants and rents that use it run on the main thread.

#include "profile/GameElement.h"

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameElementManager : public Orvel::Core::BaseConfig<GameElementManager, GameElement> {
public:
    static constexpr std::string_view FILE_NAME = "jsons/gameelement";
    static constexpr std::string_view ROOT_FIELD_NAME = "gameelement";

    GameElementManager() = default;
    std::string_view ResourceName() const override { return FILE_NAME; }
    std::string_view RootKey() const override { return ROOT_FIELD_NAME; }

    // A collection over the same root array, built on first use and kept.
    BaseCollection<GameElement>& Elements();

    static ItemListPtr GameElements();
    static std::shared_ptr<GameElement> GetGameElementById(std::string_view id);
    static std::vector<std::shared_ptr<GameElement>> GetGameElementsByIds(const std::vector<std::string>& ids);
    static std::vector<std::shared_ptr<GameElement>> GetGameElementsByCurrencyType(std::string_view currencyType);
    static std::vector<std::shared_ptr<GameElement>> GetGameElementWithCollectibleCurrency(
        std::string_view collectibleId);
    static std::int32_t GameElementTypeCount(std::string_view type);
    static bool AcceptGift(std::string_view id, std::int32_t value);
    static bool AcceptGift(const std::shared_ptr<GameElement>& element, std::int32_t value);
    static bool AddToUnlockedContent(std::string_view id);
    static bool AddToUnlockedContent(const std::shared_ptr<GameElement>& element);
    // How many of the given ids name a catalogue element of that type.
    static std::int32_t GetCountOfType(const std::vector<std::string>& gameElementIds, std::string_view type);

private:
    std::unique_ptr<BaseCollection<GameElement>> elements_;
};
