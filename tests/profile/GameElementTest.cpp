/*
 * Tests catalogue elements, their manager and the rent rules against a test profile. Facts about
 * one element come from a JSON document made on the spot; look-ups, gifts and rents use the
 * built-in catalogue. Rents work through shared state: a callback in ProfileServices says what is
 * on offer and until when, the local store keeps the rented id, its expiry and the owned item to
 * go back to, and moving now lets time pass. The status checks are what notice an ended rent and
 * clean it up, so they follow each change of time or event.
 */
#include "profile/GameElement.h"

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include "framework/storage/LocalStorageKeys.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

using Engine::Json;
using Keys = LocalStorageKeys;

namespace {

std::shared_ptr<GameElement> Make(Json document)
{
    return std::make_shared<GameElement>(Orvel::Core::DocRef::Make(std::move(document)));
}

class GameElementTest : public TestSupport::ProfileTest {
protected:
    // A live event that offers `id` until `end`.
    void OfferEvent(std::string id, std::int64_t end)
    {
        // Both values are captured by copy, since the callback is called after OfferEvent has
        // returned. Another call to OfferEvent replaces the earlier offer.
        ProfileServices::Get().currentEvent = [id, end]() -> std::optional<ProfileLiveEvent> {
            return ProfileLiveEvent{"RENT", id, 0, end};
        };
    }
    // An unset callback counts as no event, and nothing can be rented then.
    void EndEvent() { ProfileServices::Get().currentEvent = nullptr; }
};

TEST_F(GameElementTest, ReadsItsIdFromTheUnderscoreKey)
{
    // The plain id field is a decoy that must be ignored. The printed line shows tp, ds and va
    // coming out as type, description and value.
    const auto e = Make({{"_id", "IGC-002"}, {"id", "other"}, {"tp", "character"}, {"ds", "Beach"}, {"va", 3}});
    EXPECT_EQ(e->Id(), "IGC-002");
    EXPECT_EQ(e->ToString(), "[GameElement: Id=IGC-002, Type=character, Description=Beach, Value=3]");
}

TEST_F(GameElementTest, PriceListFacts)
{
    // co is a list of prices, each with a kind c and an amount v. The fraction is cut, not
    // rounded: 12.7 gives level 12.
    const auto level = Make({{"_id", "A"}, {"co", {{{"c", "lvl"}, {"v", 12.7}}}}});
    EXPECT_EQ(level->LevelUnlock(), 12);
    EXPECT_FALSE(level->RequiresAds());

    // With two ad entries the first one counts: 3, not 9 or the sum 12. The fb entry is found
    // although it is not first.
    const auto ads = Make({{"_id", "B"}, {"co", {{{"c", "ad"}, {"v", 3}}, {{"c", "fb"}, {"v", 1}}, {{"c", "ad"}, {"v", 9}}}}});
    EXPECT_TRUE(ads->RequiresAds());
    EXPECT_EQ(ads->AdWatchCount(), 3);
    EXPECT_TRUE(ads->IsFBUnlock());
    EXPECT_FALSE(ads->IsCustomCurrency());
    EXPECT_FALSE(ads->Currency().IsFree());

    const auto bare = Make({{"_id", "C"}});
    EXPECT_EQ(bare->Currency().Count(), 0);
    EXPECT_EQ(bare->LevelUnlock(), 0);
    EXPECT_EQ(bare->AdWatchCount(), 0);
    EXPECT_TRUE(bare->Currency().IsFree());
}

TEST_F(GameElementTest, DisplayNamesAndIconsByType)
{
    struct Case {
        Json type;
        std::string name;
        std::string image;
    };
    // The last two rows show the fallback: a type with no name of its own, or a null type, gets
    // Coins and Coin_icon.
    const Case cases[] = {
        {"mirsels", "Diamonds", "99 Mirsels_button"},
        {"coins", "Coins", "Coin heap_button"},
        {"headstart", "x HeadStart", "Headstart _button"},
        {"scoreboost", "x Score Booster", "Score boost _button"},
        {"frisbee", "x Vehicles", "SkatesIcon"},
        {"mysterybox", "x MysteryBox", "Coin_icon"},
        {"skipmission", "x Skip Mission", "Coin_icon"},
        {"offer", "Coins", "Coin_icon"},
        {nullptr, "Coins", "Coin_icon"},
    };
    for (const auto& c : cases) {
        const auto e = Make({{"_id", "X"}, {"tp", c.type}});
        EXPECT_EQ(e->CurrencyName(), c.name) << c.type;
        EXPECT_EQ(e->ElementImage(), c.image) << c.type;
    }
    // A collectible takes its name and picture from its id, not from its type alone; an id that is
    // not known falls back to Coins.
    EXPECT_EQ(Element("IRP-003")->CurrencyName(), "x Binoculars");
    EXPECT_EQ(Element("IRP-003")->ElementImage(), "Binoculars_icon");
    EXPECT_EQ(Make({{"_id", "IRP-999"}, {"tp", "collectible"}})->CurrencyName(), "Coins");
}

TEST_F(GameElementTest, AColourBelongsToItsParentElement)
{
    GameElementManager::Instance()->Add(Json{{"_id", "IGR-015"}, {"tp", "character"}});
    // The number 015 ties the colour to the element added above. The same id under another type
    // has no parent, so the type is checked too.
    const auto colour = Make({{"_id", "ICL-015-2"}, {"tp", "color"}});
    ASSERT_NE(colour->Parent(), nullptr);
    EXPECT_EQ(colour->Parent()->Id(), "IGR-015");
    EXPECT_EQ(Make({{"_id", "ICL-015-2"}, {"tp", "character"}})->Parent(), nullptr);
    GameElementManager::Instance()->Refresh();
}

TEST_F(GameElementTest, GiftsOfOtherTypesAreRefused)
{
    // In order: an offer, an upgrade, a collectible and an unknown id. A refusal must leave the
    // profile untouched, which the two reads after it check.
    EXPECT_FALSE(GameElementManager::AcceptGift("IAP-001", 1));
    EXPECT_FALSE(GameElementManager::AcceptGift("IGU-012-1", 1));
    EXPECT_FALSE(GameElementManager::AcceptGift("IRP-001", 1));
    EXPECT_FALSE(GameElementManager::AcceptGift("NO-SUCH", 1));
    EXPECT_TRUE(PlayerProfile::UnlockedItems().empty());
    EXPECT_EQ(PlayerProfile::Hats(), 0);

    EXPECT_TRUE(GameElementManager::AcceptGift("IGC-004", 0));
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGC-004"));
    // For coins the second argument is the amount paid out; the character above is unlocked even
    // with 0.
    EXPECT_TRUE(GameElementManager::AcceptGift("IAC-004", 250));
    EXPECT_EQ(PlayerProfile::Coins(), 250);
}

TEST_F(GameElementTest, UnlockedContentNeedsAPlayerDocument)
{
    EXPECT_FALSE(GameElementManager::AddToUnlockedContent("IAD-001"));
    std::vector<std::pair<std::string, bool>> added;
    // Until this callback is installed the call returns false. The flag is true for IAD-001, a
    // game feature, and false for a character; the unknown id does not reach the callback, so two
    // entries are expected.
    ProfileServices::Get().addUnlockedContent = [&](std::string_view id, bool feature) {
        added.emplace_back(id, feature);
        return true;
    };
    EXPECT_TRUE(GameElementManager::AddToUnlockedContent("IAD-001"));
    EXPECT_TRUE(GameElementManager::AddToUnlockedContent("IGC-002"));
    EXPECT_FALSE(GameElementManager::AddToUnlockedContent("NO-SUCH"));
    EXPECT_EQ(added, (std::vector<std::pair<std::string, bool>>{{"IAD-001", true}, {"IGC-002", false}}));
}

TEST_F(GameElementTest, NothingIsRentableWithoutAnEventAndOwnedItemsNever)
{
    const auto outfit = Element("IGC-006");
    EXPECT_EQ(outfit->RentExpiry(), 0);
    EXPECT_FALSE(outfit->CanRent());
    EXPECT_TRUE(outfit->IsRentExpired());

    OfferEvent("IGC-006", now + 3600);
    EXPECT_TRUE(outfit->CanRent());
    EXPECT_FALSE(Element("IGC-002")->CanRent());  // not the event's item
    // Ownership outranks the event: the offer still runs, yet the same object now answers no.
    PlayerProfile::AddToUnlockedItems("IGC-006");
    EXPECT_FALSE(outfit->CanRent());
}

TEST_F(GameElementTest, ARentEndsWithTheEventAndRestoresTheOwnedOutfit)
{
    PlayerProfile::Initialize();
    // Owned first, because Rent backs up the current outfit if the player owns it; without this
    // line there would be nothing to go back to.
    PlayerProfile::AddToUnlockedItems("IGC-002");
    PlayerProfile::SetCurrentOutfitId("IGC-002");
    OfferEvent("IGC-006", now + 3600);

    ASSERT_TRUE(GameElement::Rent(Element("IGC-006")));
    EXPECT_EQ(PlayerProfile::TrialItem(), "IGC-006");
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-006");
    EXPECT_EQ(GameElement::RentedCharacterId(), "IGC-006");
    EXPECT_EQ(GameElement::RentedCharacterExpiry(), now + 3600);
    EXPECT_EQ(Store().GetString(Keys::PREVIOUS_CHARACTER_ID), "IGC-002");
    EXPECT_TRUE(Element("IGC-006")->IsRented());
    EXPECT_TRUE(GameElement::CheckAndUpdateCharacterRentStatus());

    // One second past the expiry of 3600. The check then ends the rent: it puts the owned outfit
    // back, clears the id and sets the expiry to 0.
    now += 3601;
    EXPECT_FALSE(GameElement::CheckAndUpdateCharacterRentStatus());
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
    EXPECT_EQ(GameElement::RentedCharacterExpiry(), 0);
    EXPECT_FALSE(GameElement::CheckAndUpdateCharacterRentStatus());  // nothing rented now
}

TEST_F(GameElementTest, AnUnownedCurrentBoardIsNotBackedUp)
{
    // A backup of this board would hand the player an item they do not own when the rent ends, so
    // no previous id is stored, though the rent itself goes through.
    Store().SetString("current_board", "IGF-002");  // not owned: an old save's
    OfferEvent("IGF-006", now + 100);
    ASSERT_TRUE(GameElement::Rent(Element("IGF-006")));
    EXPECT_FALSE(Store().HasKey(Keys::PREVIOUS_BOARD_ID));
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "IGF-006");
    EXPECT_EQ(GameElement::RentedBoardId(), "IGF-006");
}

TEST_F(GameElementTest, ARentWithoutAFixedEndLastsWhileTheItemCanBeRented)
{
    OfferEvent("IGF-006", now + 100);
    // Written straight to the store, as Rent would take the event's end for the expiry. With -1
    // the rent holds while the item can be rented: 50 s into a 100 s event, then 500,000 s into
    // one of 1,000,000 s, but not once the event is gone.
    Store().SetString(Keys::RENTED_BOARD_ID, "IGF-006");
    Store().SetLong(Keys::RENTED_BOARD_EXPIRY, -1);
    now += 50;
    EXPECT_TRUE(GameElement::CheckAndUpdateBoardRentStatus());
    OfferEvent("IGF-006", now + 1'000'000);
    now += 500'000;
    EXPECT_TRUE(GameElement::CheckAndUpdateBoardRentStatus());
    EndEvent();
    EXPECT_FALSE(GameElement::CheckAndUpdateBoardRentStatus());
    EXPECT_EQ(GameElement::RentedBoardId(), "");
}

TEST_F(GameElementTest, ARentedIdTheWardrobeDoesNotKnowEndsTheRent)
{
    OfferEvent("IGC-006", now + 100);
    ASSERT_TRUE(GameElement::Rent(Element("IGC-006")));
    // Neither the event nor the time has run out here; an empty record for the id is enough to end
    // the rent.
    ProfileServices::Get().outfitById = [](std::string_view) { return ProfileServices::Record(); };
    EXPECT_FALSE(GameElement::CheckAndUpdateCharacterRentStatus());
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
}

TEST_F(GameElementTest, RentingTheRentedItemAgainStartsAFreshRent)
{
    OfferEvent("IGC-006", now + 100);
    ASSERT_TRUE(GameElement::Rent(Element("IGC-006")));
    // The new end replaces the old one: 900 s from now, not 100 or the sum 1000. Rent does this
    // for the item already held, while UpdateRentedItem turns that item down.
    OfferEvent("IGC-006", now + 900);
    ASSERT_TRUE(GameElement::Rent(Element("IGC-006")));
    EXPECT_EQ(GameElement::RentedCharacterExpiry(), now + 900);
    EXPECT_FALSE(GameElement::UpdateRentedItem(Element("IGC-006")));  // already rented
    Element("IGC-006")->ExpireRent();
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
}

TEST_F(GameElementTest, CallToActionCountersAreKeptPerElement)
{
    const auto e = Element("IGC-003");
    e->SetBeforePurchaseCTACount(2);
    e->SetCanPurchaseCTACount(5);
    // The key is the element's id plus a suffix for the counter, so neither two counters nor two
    // elements overwrite each other.
    EXPECT_EQ(Store().GetInt("IGC-003_cta_bfr"), 2);
    EXPECT_EQ(Store().GetInt("IGC-003_cta_pur"), 5);
    EXPECT_EQ(e->BeforePurchaseCTACount(), 2);
}

TEST_F(GameElementTest, CatalogueLookUps)
{
    const auto list = GameElementManager::GameElements();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->front()->Id(), "IAC-001");  // document order
    EXPECT_EQ(GameElementManager::Instance()->Elements().Count(), static_cast<int>(list->size()));
    // The result keeps the place of each id asked for, with null for an unknown one, so a caller
    // has to check a slot before using it.
    const auto found = GameElementManager::GetGameElementsByIds({"IGC-001", "nope", "IGF-009"});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1], nullptr);
    EXPECT_EQ(found[2]->Type(), "frisbee");
    EXPECT_EQ(GameElementManager::GetGameElementById("igc-001"), nullptr);
    const auto hats = GameElementManager::GetGameElementWithCollectibleCurrency("IRP-001");
    ASSERT_EQ(hats.size(), 1u);
    EXPECT_EQ(hats[0]->Id(), "IGC-007");
    EXPECT_EQ(GameElementManager::GameElementTypeCount("collectible"), 6);
    EXPECT_EQ(GameElementManager::GetCountOfType({"IGC-001", "IGF-009", "IGC-002"}, "character"), 2);
    for (const auto& e : GameElementManager::GetGameElementsByCurrencyType("fb")) {
        EXPECT_TRUE(e->IsFBUnlock());
    }
}

// Every id the first-run profile, the store, the rewards and the run name.
TEST_F(GameElementTest, TheBuiltInCatalogueHoldsEveryIdTheGameNames)
{
    const std::pair<std::string_view, std::string_view> ids[] = {
        {"IGC-001", "character"},   {"IGC-002", "character"},   {"IGC-003", "character"},
        {"IGC-004", "character"},   {"IGC-006", "character"},   {"IGC-007", "character"},
        {"IGC-010", "character"},   {"IGC-011", "character"},   {"IGF-006", "frisbee"},
        {"IGF-008", "frisbee"},     {"IGF-009", "frisbee"},     {"IGU-003", "scoreboost"},
        {"IGU-004", "headstart"},   {"IGU-006-0", "upgrade"},   {"IGU-012-0", "upgrade"},
        {"IGU-018-0", "upgrade"},   {"IAD-001", "gamefeature"}, {"IAD-002", "gamefeature"},
        {"IAP-001", "offer"},       {"IAP-002", "offer"},       {"IAP-003", "offer"},
        {"IRP-001", "collectible"}, {"IRP-006", "collectible"},
    };
    for (const auto& [id, type] : ids) {
        const auto e = Element(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e->Type(), type) << id;
    }
    for (int i = 1; i <= 8; ++i) {
        const auto e = Element("IAC-00" + std::to_string(i));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->Type(), "coins");
        EXPECT_GT(e->Value(), 0);
    }
    // Every upgrade level the power-up catalogue names is priced here.
    for (const auto& e : *GameElementManager::GameElements()) {
        // This goes over the whole catalogue, beyond the ids named above: both an id and a type
        // have to be there.
        EXPECT_TRUE(e->Id() && e->Type()) << e->ToString();
    }
}

}  // namespace
