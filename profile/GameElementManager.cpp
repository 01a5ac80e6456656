/*
 * Finds catalogue elements by id, type or price, and turns a gift into a change of the player's
 * profile. The static look-ups walk the item list from the start, so their cost grows with the
 * catalogue, and a null list gives an empty, zero or null answer. AcceptGift picks the profile
 * call by the element's type, while AddToUnlockedContent hands the id to a service hook that must
 * be set beforehand.
 */
#include "profile/GameElementManager.h"

#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

BaseCollection<GameElement>& GameElementManager::Elements()
{
    if (!elements_) {
        // This collection makes its own GameElement objects, so compare its elements with those of
        // GameElements() by id and not by pointer.
        elements_ = std::make_unique<BaseCollection<GameElement>>(
            GetRaw().ArrayAt(ROOT_FIELD_NAME),
            [](Orvel::Core::DocRef doc) { return std::make_shared<GameElement>(std::move(doc)); });
    }
    return *elements_;
}

GameElementManager::ItemListPtr GameElementManager::GameElements() { return Instance()->Items(); }

std::shared_ptr<GameElement> GameElementManager::GetGameElementById(std::string_view id)
{
    if (const auto list = GameElements()) {
        for (const auto& e : *list) {
            if (e->Id() == id) {
                return e;
            }
        }
    }
    return nullptr;
}

// The result matches ids position by position: an unknown id leaves a null at its index and a
// repeated id appears twice, so test each pointer before use.
std::vector<std::shared_ptr<GameElement>> GameElementManager::GetGameElementsByIds(
    const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<GameElement>> out;
    out.reserve(ids.size());
    for (const auto& id : ids) {
        out.push_back(GetGameElementById(id));
    }
    return out;
}

std::vector<std::shared_ptr<GameElement>> GameElementManager::GetGameElementsByCurrencyType(
    std::string_view currencyType)
{
    std::vector<std::shared_ptr<GameElement>> out;
    if (const auto list = GameElements()) {
        for (const auto& e : *list) {
            if (e->Currency().CanBePurchasedUsingCurrency(currencyType)) {
                out.push_back(e);
            }
        }
    }
    return out;
}

std::vector<std::shared_ptr<GameElement>> GameElementManager::GetGameElementWithCollectibleCurrency(
    std::string_view collectibleId)
{
    std::vector<std::shared_ptr<GameElement>> out;
    if (const auto list = GameElements()) {
        for (const auto& e : *list) {
            // Only the element's first "collectible" entry is compared; a second one paid with
            // another collectible is not found.
            const auto entry = e->Currency().GetCurrencyByCurrencyType(GameElementCurrencyType::Collectible);
            if (entry && entry->CollectibleTypeId() == collectibleId) {
                out.push_back(e);
            }
        }
    }
    return out;
}

std::int32_t GameElementManager::GameElementTypeCount(std::string_view type)
{
    std::int32_t n = 0;
    if (const auto list = GameElements()) {
        for (const auto& e : *list) {
            n += e->Type() == type ? 1 : 0;
        }
    }
    return n;
}

bool GameElementManager::AcceptGift(std::string_view id, std::int32_t value)
{
    const auto element = GetGameElementById(id);
    return element && AcceptGift(element, value);
}

// Counted types pass value on as given, without a range check; an outfit or game feature ignores
// it and is added by id. A type with no branch, such as "color", changes nothing and returns
// false.
bool GameElementManager::AcceptGift(const std::shared_ptr<GameElement>& element, std::int32_t value)
{
    const auto type = element ? element->Type() : std::nullopt;
    if (!type) {
        return false;
    }
    if (*type == GameElementType::Outfit || *type == GameElementType::GameFeature) {
        PlayerProfile::AddFeatureToInventory(element->Id().value_or(""));
    } else if (*type == GameElementType::Coin) {
        PlayerProfile::UpdateCoins(value);
    } else if (*type == GameElementType::Mirsel) {
        PlayerProfile::UpdateMirsels(value);
    } else if (*type == GameElementType::HeadStart) {
        PlayerProfile::UpdateHeadStarts(value);
    } else if (*type == GameElementType::ScoreBoost) {
        PlayerProfile::UpdateScoreBoosts(value);
    } else if (*type == GameElementType::Frisbee) {
        PlayerProfile::UpdateBoards(value);
    } else {
        return false;
    }
    return true;
}

bool GameElementManager::AddToUnlockedContent(std::string_view id) { return AddToUnlockedContent(GetGameElementById(id)); }

bool GameElementManager::AddToUnlockedContent(const std::shared_ptr<GameElement>& element)
{
    const auto& add = ProfileServices::Get().addUnlockedContent;
    if (!element || !add) {
        return false;
    }
    // The second argument tells the hook whether this is a game feature, and the hook's own answer
    // is returned.
    return add(element->Id().value_or(""), element->Type() == GameElementType::GameFeature);
}

// Repeated ids count each time: {"a", "a", "b"} gives 2 if "a" has the type and "b" is unknown.
std::int32_t GameElementManager::GetCountOfType(const std::vector<std::string>& gameElementIds, std::string_view type)
{
    std::int32_t n = 0;
    for (const auto& id : gameElementIds) {
        const auto element = GetGameElementById(id);
        n += element && element->Type() == type ? 1 : 0;
    }
    return n;
}
