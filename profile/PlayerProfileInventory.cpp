/*
 * Keeps the ids of what the player owns in one saved list, shared by characters, boards, features
 * and purchases alike. Additions pass through AddToUnlockedItems, which also runs the check for
 * the collector award, and ownership questions are answered by searching the same list. Catalogue
 * hooks from ProfileServices turn ids into models and names; where a hook is unset, the lookups
 * give null or the names already saved. Ad watch counts are stored apart, under one key per id.
 */
#include "profile/PlayerProfile.h"

#include "profile/GameConfig.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"

#include <algorithm>

using ProfileDetail::S;

namespace {

constexpr std::string_view kUnlockedItems = "unlocked_items";

// The id is part of the key, so "IAD-001" counts under "IAD-001_AD_CNT" and ids do not share a
// count.
std::string AdCountKey(std::string_view id) { return std::string(id) + "_AD_CNT"; }

}  // namespace

std::vector<std::string> PlayerProfile::UnlockedItems()
{
    return S().GetStringArray(kUnlockedItems).value_or(std::vector<std::string>{});
}

bool PlayerProfile::IsPurchased(std::string_view id)
{
    // A save without the list owns nothing, so the result is then false.
    const auto items = S().GetStringArray(kUnlockedItems);
    return items && std::find(items->begin(), items->end(), id) != items->end();
}

bool PlayerProfile::AddToUnlockedItems(std::string_view id)
{
    auto items = UnlockedItems();
    // An id already owned is neither added nor written again, which keeps the list free of
    // duplicates from here.
    if (std::find(items.begin(), items.end(), id) == items.end()) {
        items.emplace_back(id);
        S().SetStringArray(kUnlockedItems, items);
    }
    // Runs even when the id was already owned, so a repeated unlock can still bring a due award.
    CompletionCheck();
    return true;
}

void PlayerProfile::CompletionCheck()
{
    if (!GotEverything() && GotAllOutfits()) {
        // Set before the award and the message go out: a handler that unlocks another item comes
        // back into this check and must find it closed.
        SetGotEverything(true);
        ProfileServices::UnlockAchievement(GameConfig::CollectorUnlockId);
        Orvel::MessageBroker::Publish(Orvel::Messages::GotEverything);
    }
}

bool PlayerProfile::AddFeatureToInventory(std::string_view id)
{
    AddToUnlockedItems(id);
    return true;
}

bool PlayerProfile::UnlockCharacter(std::string_view id)
{
    AddToUnlockedItems(id);
    return true;
}

void PlayerProfile::UnlockAllCharacters()
{
    if (const auto& all = ProfileServices::Get().allOutfits) {
        for (const auto& outfit : all()) {
            if (const auto id = outfit ? outfit->GetString("Id") : std::nullopt) {
                UnlockCharacter(*id);
            }
        }
    }
}

void PlayerProfile::UnlockAllFrisbees()
{
    if (const auto& all = ProfileServices::Get().allBoards) {
        for (const auto& board : all()) {
            if (const auto id = board ? board->GetString("Id") : std::nullopt) {
                // Boards go through the character call because unlocking only adds an id to the
                // shared list.
                UnlockCharacter(*id);
            }
        }
    }
}

std::int32_t PlayerProfile::UnlockedItemCount(std::string_view type)
{
    std::int32_t n = 0;
    for (const auto& id : UnlockedItems()) {
        const auto element = GameElementManager::GetGameElementById(id);
        // An owned id that has no game element counts as 0 rather than ending the count.
        n += element && element->Type() == type ? 1 : 0;
    }
    return n;
}

std::int32_t PlayerProfile::TotalOutfitssOwned() { return UnlockedItemCount("character"); }

// Starts from the names already saved and adds those of owned ids containing idMark, so a name
// once listed stays even if its id no longer resolves.
std::vector<std::string> PlayerProfile::OwnedNames(std::string_view listKey, std::string_view idMark, bool boards)
{
    auto names = S().GetStringArray(listKey).value_or(std::vector<std::string>{});
    const auto& services = ProfileServices::Get();
    const auto& lookup = boards ? services.boardById : services.outfitById;
    if (!lookup) {
        return names;
    }
    for (const auto& id : UnlockedItems()) {
        if (id.find(idMark) == std::string::npos) {
            continue;
        }
        // An owned id the catalogue does not know has no name to list.
        const auto item = lookup(id);
        const auto name = item ? item->GetString("Name") : std::nullopt;
        if (name && std::find(names.begin(), names.end(), *name) == names.end()) {
            names.push_back(*name);
            // Saved after each new name; a pass that finds none writes nothing.
            S().SetStringArray(listKey, names);
        }
    }
    return names;
}

std::vector<std::string> PlayerProfile::CharactersOwned() { return OwnedNames("owned_avatars", "IGC", false); }
std::vector<std::string> PlayerProfile::BoardsOwned() { return OwnedNames("owned_boards", "IGF", true); }

std::shared_ptr<Orvel::Core::BaseModel> PlayerProfile::CurrentOutfit()
{
    const auto& lookup = ProfileServices::Get().outfitById;
    const auto id = CurrentOutfitId();
    return lookup && id ? lookup(*id) : nullptr;
}

std::shared_ptr<Orvel::Core::BaseModel> PlayerProfile::CurrentBoard()
{
    const auto& lookup = ProfileServices::Get().boardById;
    const auto id = CurrentBoardId();
    return lookup && id ? lookup(*id) : nullptr;
}

bool PlayerProfile::IsCoinsDoublerEnabled() { return IsPurchased("IAD-001"); }
bool PlayerProfile::IsAdsDisabled() { return IsPurchased("IAD-002"); }

std::int32_t PlayerProfile::GetAdWatchCount(std::string_view id) { return S().GetInt(AdCountKey(id)); }
void PlayerProfile::SetAdWatchCount(std::string_view id, std::int32_t value) { S().SetInt(AdCountKey(id), value); }
void PlayerProfile::UpdateAdWatchCount(std::string_view id, std::int32_t delta)
{
    SetAdWatchCount(id, GetAdWatchCount(id) + delta);
}
