/*
 * Changes the player's stocks of currency, boosters, boxes and collectibles by signed amounts. For
 * all but collectibles, a negative delta is first added to a running spent total through
 * BookSpent; then the balance is read, moved with AddClamped and set. Collectibles keep no spent
 * total here and can unlock catalogue items instead. UpdatePlayerDetails sits on top and routes a
 * catalogue element to one of these updates by its type string. The Update methods do not check
 * that a balance covers a negative delta, so that is the caller's part, as AllowPlayOn shows.
 */
#include "profile/PlayerProfile.h"

#include "profile/GameConfig.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

using ProfileDetail::S;

namespace {

// Stocks and counters never wrap: a huge grant or a long career stops at the
// ends of the stored integer instead of turning into a negative balance.
std::int32_t AddClamped(std::int32_t value, std::int64_t delta)
{
    // The sum is formed in 64 bits so that it is exact before the limits apply: 2,147,483,000 plus
    // 1,000 gives 2,147,484,000, which is then cut to 2,147,483,647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Takes the same signed delta as the balance update and ignores gains, so callers can pass it on
// without testing the sign. A delta of -30 raises the spent total by 30.
void PlayerProfile::BookSpent(std::string_view spentKey, std::int32_t delta)
{
    if (delta < 0) {
        // Widened before the sign is turned: the lowest 32-bit value has no positive counterpart
        // in 32 bits, and negating it there would overflow.
        S().SetInt(spentKey, AddClamped(S().GetInt(spentKey), -static_cast<std::int64_t>(delta)));
    }
}

// With 100 coins and a delta of -30, coins_spent grows by 30, the mission hook receives 30, the
// balance becomes 70, and the message carries amount 70 and oldamount 100.
void PlayerProfile::UpdateCoins(std::int32_t delta)
{
    if (delta < 0) {
        BookSpent("coins_spent", delta);
        // Scripts spend from the splash screen on, before any run exists.
        if (const auto& book = ProfileServices::Get().onCoinsSpentInMission) {
            // Adding to 0 serves only to narrow the negated delta: -30 becomes 30, and the lowest
            // possible delta becomes 2,147,483,647.
            book(AddClamped(0, -static_cast<std::int64_t>(delta)));
        }
    }
    // Read before SetCoins, because the message below needs the balance from both sides of the
    // change.
    const std::int32_t old = Coins();
    const std::int32_t balance = AddClamped(old, delta);
    SetCoins(balance);
    // Asked again on every update: repeats are the hub's business.
    if (balance >= 1'000'000) {
        ProfileServices::UnlockAchievement(GameConfig::AchievementsMillionaireUnlockId);
    }
    // A separate test rather than an else branch, so one grant that lifts the balance from below a
    // million to a billion asks for both achievements.
    if (balance >= 1'000'000'000) {
        ProfileServices::UnlockAchievement(GameConfig::AchievementsBillionaireUnlockId);
    }
    Orvel::MessageBroker::Publish(Orvel::Messages::AppCoinsHudRefresh,
                                  Engine::Json{{"amount", balance}, {"oldamount", old}});
}

void PlayerProfile::UpdateMirsels(std::int32_t delta)
{
    BookSpent("mirsels_spent", delta);
    const std::int32_t balance = AddClamped(Mirsels(), delta);
    SetMirsels(balance);
    Orvel::MessageBroker::Publish(Orvel::Messages::AppMirselsHudRefresh, Engine::Json{{"amount", balance}});
}

// A delta of -3 takes three boards from the stock and adds 3 to boards_spent, but reports a single
// use to the hook. The stock itself is the value behind Frisbees().
void PlayerProfile::UpdateBoards(std::int32_t delta)
{
    if (delta < 0) {
        BookSpent("boards_spent", delta);
        // One ride, however many boards it took.
        if (const auto& book = ProfileServices::Get().onFrisbeesUsed) {
            book(1);
        }
    }
    SetFrisbees(AddClamped(Frisbees(), delta));
}

void PlayerProfile::UpdateHeadStarts(std::int32_t delta)
{
    BookSpent("headstart_spent", delta);
    SetHeadStarts(AddClamped(HeadStarts(), delta));
}

void PlayerProfile::UpdateScoreBoosts(std::int32_t delta)
{
    BookSpent("scoreboost_spent", delta);
    SetScoreBoosters(AddClamped(ScoreBoosters(), delta));
}

void PlayerProfile::UpdateJetPacks(std::int32_t delta)
{
    BookSpent("jetpacks_spent", delta);
    SetJetPacks(AddClamped(JetPacks(), delta));
}

void PlayerProfile::UpdateMagnets(std::int32_t delta)
{
    BookSpent("magnets_spent", delta);
    SetMagnets(AddClamped(Magnets(), delta));
}

void PlayerProfile::UpdateMysteryBoxes(std::int32_t delta)
{
    BookSpent("mysterybox_opened", delta);
    SetMysteryBox(AddClamped(MysteryBox(), delta));
}

// Shares the mysterybox_opened total with UpdateMysteryBoxes while the stocks stay apart: opening
// two ordinary boxes and one challenge box raises that total by 3.
void PlayerProfile::UpdateChallengeMysteryBoxes(std::int32_t delta)
{
    BookSpent("mysterybox_opened", delta);
    SetChallengeMysteryBoxes(AddClamped(ChallengeMysteryBoxes(), delta));
}

// Finds the counter whose id matches, moves it, then looks for catalogue elements priced in that
// collectible. An id outside the table changes nothing and reports nothing.
void PlayerProfile::UpdateCollectible(std::string_view collectibleId, std::int32_t delta)
{
    struct Counter {
        std::string_view id;
        std::int32_t (*get)();
        void (*set)(std::int32_t);
    };
    // Each row ties an id to the getter and setter of one counter, and the two must name the same
    // counter, or one stock would be read and another overwritten. Rows are searched by id, so
    // their order is free.
    static constexpr Counter counters[] = {
        {"IRP-001", &Hats, &SetHats},           {"IRP-002", &Bats, &SetBats},
        {"IRP-005", &Balls, &SetBalls},         {"IRP-006", &Notes, &SetNotes},
        {"IRP-003", &Binoculars, &SetBinoculars}, {"IRP-004", &Smileys, &SetSmileys},
    };
    for (const auto& counter : counters) {
        if (counter.id != collectibleId) {
            continue;
        }
        const std::int32_t count = AddClamped(counter.get(), delta);
        counter.set(count);
        // Exact: the pick-up that reaches the price unlocks, later ones do not.
        for (const auto& element : GameElementManager::GetGameElementWithCollectibleCurrency(collectibleId)) {
            // The price can be absent, and such an element is skipped. With a price of 10, going
            // from 9 to 10 unlocks the element, while the next pick-up, to 11, does not ask again.
            const auto price = element->Currency().GetCurrencyByCurrencyType(GameElementCurrencyType::Collectible);
            if (price && price->Value() == static_cast<float>(count)) {
                AddToUnlockedItems(element->Id().value_or(""));
            }
        }
        return;
    }
}

// Checks and pays in one call: true means the mirsels are already gone, so the caller must not
// charge again. A balance equal to the price is enough and ends at 0.
bool PlayerProfile::AllowPlayOn(std::int32_t numMirselsNeeded)
{
    if (Mirsels() < numMirselsNeeded) {
        return false;
    }
    // Going through UpdateMirsels also books the amount as spent and refreshes the HUD.
    UpdateMirsels(-numMirselsNeeded);
    return true;
}

// Returns whether the element's type is known, not whether anything was given: skipmission does
// nothing and still yields true. The value is ignored for character and gamefeature, which unlock
// the element's own id.
bool PlayerProfile::UpdatePlayerDetails(const GameElement* ge, std::int32_t value)
{
    // A null element and an element without a type end the same way, which makes it valid to
    // dereference ge further down.
    const auto type = ge ? ge->Type() : std::nullopt;
    if (!type) {
        return false;
    }
    using Grant = std::function<void(const GameElement&, std::int32_t)>;
    // Built on the first call and kept. The lambdas capture nothing, so no element or value from
    // one call can linger into the next.
    static const std::unordered_map<std::string, Grant> grants = {
        {"character", [](const GameElement& e, std::int32_t) { AddToUnlockedItems(e.Id().value_or("")); }},
        {"coins", [](const GameElement&, std::int32_t v) { UpdateCoins(v); }},
        {"gamefeature", [](const GameElement& e, std::int32_t) { AddToUnlockedItems(e.Id().value_or("")); }},
        {"mirsels", [](const GameElement&, std::int32_t v) { UpdateMirsels(v); }},
        {"frisbee", [](const GameElement&, std::int32_t v) { UpdateBoards(v); }},
        {"mysterybox", [](const GameElement&, std::int32_t v) { UpdateMysteryBoxes(v); }},
        {"headstart", [](const GameElement&, std::int32_t v) { UpdateHeadStarts(v); }},
        {"scoreboost", [](const GameElement&, std::int32_t v) { UpdateScoreBoosts(v); }},
        {"skipmission", [](const GameElement&, std::int32_t) {}},
        {"collectible", [](const GameElement& e, std::int32_t v) { UpdateCollectible(e.Id().value_or(""), v); }},
        {"upgrade",
         [](const GameElement& e, std::int32_t v) {
             const std::string id = e.Id().value_or("");
             // The level, its parent pickup and the pickup's type can each be missing. Every step
             // passes the gap on, so all three cases end in the single error branch below.
             const auto level = PickupManager::GetPickupLevelForId(id);
             const auto pickup = level ? level->parent() : nullptr;
             const auto kind = pickup ? pickup->PickupType() : std::nullopt;
             if (!kind) {
                 // A catalogue error: the grant gives nothing rather than a guess.
                 Engine::Debug::LogError("[PlayerProfile] UpdatePlayerDetails: no power-up level for " + id);
             } else if (*kind == PickupTypes::Magnet) {
                 UpdateMagnets(v);
             } else if (*kind == PickupTypes::JetPack) {
                 UpdateJetPacks(v);
             }
         }},
    };
    const auto it = grants.find(*type);
    if (it == grants.end()) {
        return false;
    }
    it->second(*ge, value);
    return true;
}
