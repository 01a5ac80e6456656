// The special offers: which one is current, how their scripts are run and
// what a failing script does, what an offer leads to, and buying one.

#include "economy/offers/SpecialOfferManager.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "economy/offers/OfferScriptTypes.h"
#include "framework/scripting/GameScriptManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "profile/GameElement.h"
#include "profile/ProfileScripting.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using Engine::Json;
using Orvel::Ads::AdManager;

namespace {

constexpr const char* kShown = "function isVisible() return true end";
constexpr const char* kHidden = "function isVisible() return false end";

// The extra keys are merged last, so a key given there wins over the three set here.
Json Offer(const std::string& id, double priority, const std::string& code, Json extra = Json::object())
{
    Json offer = {{"_id", id}, {"pr", priority}, {"code", code}};
    offer.update(extra);
    return offer;
}

// A vector always turns into a JSON array, even when it is empty or holds one element, while the
// outer braces form an object with one key.
Json Contents(std::vector<Json> contents) { return {{"cts", Json(std::move(contents))}}; }
Json Content(const std::string& type, std::vector<Json> items)
{
    return {{"tp", type}, {"it", Json(std::move(items))}};
}
Json Item(const std::string& ge, const std::string& type, int qty = 1)
{
    return {{"ge", ge}, {"tp", type}, {"qty", qty}};
}

// Offers reach the manager through a file: Use() writes it and clears the shared manager, so the
// next read loads the new list. The other helpers then ask that manager, which is why an item
// taken before a Use() does not belong to the list after it.
class SpecialOfferManagerTest : public TestSupport::ProfileTest {
protected:
    SpecialOfferManagerTest()
    {
        // Host registrations are added to a process-wide list, so the static runs this once and
        // not again for each test.
        static const bool registered = [] {
            for (auto& registration : ProfileScripting::Registrations()) {
                GameScriptManager::AddHostRegistration(std::move(registration));
            }
            GameScriptManager::AddHostRegistration(OfferScriptTypes::Registration());
            return true;
        }();
        (void)registered;
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        SpecialOfferManager::Instance()->Clear();
    }
    ~SpecialOfferManagerTest() override
    {
        std::error_code ec;
        // The copy is removed before the manager is cleared, so that a later load cannot find this
        // test's offers.
        std::filesystem::remove(Copy(), ec);
        SpecialOfferManager::Instance()->Clear();
        AdManager::ResetForTests();
        Engine::ResetWorld();
    }
    static std::filesystem::path Copy() { return TestSupport::Persistent() / "jsons" / "offer"; }
    static void Use(std::vector<Json> offers)
    {
        TestSupport::WriteFile(Copy(), Json{{"offer", Json(std::move(offers))}}.dump());
        SpecialOfferManager::Instance()->Clear();
    }
    static std::string CurrentId()
    {
        const auto offer = SpecialOfferManager::CurrentOffer();
        // "none" means there is no current offer and "?" an offer without an id, so a failed check
        // tells the two apart.
        return offer ? offer->Id().value_or("?") : "none";
    }
    // Moves the frame number without stepping the engine: enough for the scripts to be asked
    // again, while no component is updated.
    static void NextFrame() { ++Engine::Time::frameCount; }
    // Gives the first offer listed, also when there are more; at() throws on an empty list.
    static std::shared_ptr<SpecialOfferItem> Only() { return SpecialOfferManager::SpecialOfferItems().at(0); }
    // For purchases that answer before Purchase returns, since the callback refers to locals of
    // this function. It also expects an empty message, so the test of a second purchase, which is
    // refused with a text, calls Purchase itself.
    static PurchaseStatus Buy(SpecialOfferItem& offer)
    {
        PurchaseStatus status = PurchaseStatus::Success;
        int answers = 0;
        offer.Purchase([&](PurchaseStatus s, const std::string& message) {
            status = s;
            EXPECT_EQ(message, "");
            ++answers;
        });
        EXPECT_EQ(answers, 1);
        return status;
    }
};

}  // namespace

TEST_F(SpecialOfferManagerTest, TheCurrentOfferIsTheFirstVisibleOneWithTheHighestPriorityAboveZero)
{
    struct Case {
        const char* what;
        std::vector<Json> offers;
        const char* current;
    };
    // Priorities may be fractions: 7.5 beats 2 although it is listed later, and 0.5 is enough to
    // win, so the limit is above 0 and not 1.
    const Case cases[] = {
        {"equal priorities: the one listed first",
         {Offer("a", 5, kShown), Offer("b", 5, kShown)},
         "a"},
        {"the highest wins wherever it stands", {Offer("a", 2, kShown), Offer("b", 7.5, kShown)}, "b"},
        {"priority 0 never, even alone", {Offer("a", 0, kShown)}, "none"},
        {"a negative priority never", {Offer("a", -3, kShown), Offer("b", 0.5, kShown)}, "b"},
        {"the highest but invisible is skipped", {Offer("a", 9, kHidden), Offer("b", 3, kShown)}, "b"},
        {"nothing visible", {Offer("a", 9, kHidden)}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFile(Copy(), Json{{"offer", Json(c.offers)}}.dump());
        SpecialOfferManager::Instance()->Clear();
        EXPECT_EQ(CurrentId(), c.current);
    }
    Use({});
    EXPECT_EQ(CurrentId(), "none");
}

TEST_F(SpecialOfferManagerTest, TheScriptsRunOncePerFrameHoweverOftenTheCurrentOfferIsRead)
{
    // The script prints on each run, which makes the debug print a counter of runs.
    Use({Offer("a", 1, "function isVisible() print('asked') return true end")});
    int runs = 0;
    // The counter hangs on this item's script, so the offers must not be reloaded until the counts
    // are checked.
    Only()->Script()->SetDebugPrint([&](std::string_view) { ++runs; });

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CurrentId(), "a");
    }
    // Five reads in one frame cost one run; the sixth read, in the next frame, makes it two.
    EXPECT_EQ(runs, 1);
    NextFrame();
    EXPECT_EQ(CurrentId(), "a");
    EXPECT_EQ(runs, 2);
}

TEST_F(SpecialOfferManagerTest, AReloadOfTheOffersDropsTheAnswerOfTheFrame)
{
    Use({Offer("a", 1, kShown)});
    EXPECT_EQ(CurrentId(), "a");
    TestSupport::WriteFile(Copy(), Json{{"offer", Json(std::vector<Json>{Offer("b", 1, kShown)})}}.dump());
    // There is no NextFrame() here on purpose: an answer kept for the frame would still say "a".
    SpecialOfferManager::Instance()->Refresh();
    EXPECT_EQ(CurrentId(), "b") << "same frame, new offers";
}

TEST_F(SpecialOfferManagerTest, AFailingScriptHidesOnlyItsOfferAndSaysSoOnce)
{
    struct Case {
        const char* what;
        const char* code;
    };
    // The scripts fail at different stages: the first two while loading, the third for want of the
    // function, the others when it is called. The text 'yes' counts as true in Lua, yet here it is
    // a failure because a boolean is required. The endless loop lets the test go on only if the
    // run is cut off.
    const Case cases[] = {
        {"does not compile", "function isVisible( return true end"},
        {"errs while loading", "error('no data')"},
        {"defines no isVisible", "visible = true"},
        {"errs", "function isVisible() error('boom') end"},
        {"answers a text", "function isVisible() return 'yes' end"},
        {"never ends", "function isVisible() while true do end end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad offer stands first and has the higher priority, 9 against 2, so "good" can be
        // current only if the bad one is skipped.
        Use({Offer("bad", 9, c.code), Offer("good", 2, kShown)});
        TestSupport::LogCapture log;
        // Three frames give three chances to log; the offer must be reported in one of them only.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(CurrentId(), "good");
            NextFrame();
        }
        std::size_t hidden = 0;
        std::string all = log.All();
        // Counts the message by searching on from one character past the last hit, until find()
        // returns npos.
        for (std::size_t at = all.find("offer bad hidden"); at != std::string::npos;
             at = all.find("offer bad hidden", at + 1)) {
            ++hidden;
        }
        EXPECT_EQ(hidden, 1u) << all;
        EXPECT_TRUE(Only()->IsBroken());
    }
}

TEST_F(SpecialOfferManagerTest, AScriptReadsItsOfferAndThePlayer)
{
    // The conditions are joined by "and", so one property read wrongly keeps the offer hidden.
    // Item() counts from 0, unlike Lua's own tables. The death count and the purchase are the two
    // conditions the test changes.
    const char* code = R"(
        function isVisible()
            local item = offer.Contents:Item(0).ContentItems:Item(0)
            return offer.Priority == 4 and offer.CurrencyCode == "mirsels" and
                   offer.Contents:Count() == 1 and item.Id == "IGC-004" and item.Quantity == 2 and
                   #offer.ScheduleFilter.DaysOfWeek == 2 and offer:ContentsContainItem("IGC-004") and
                   not playerProfile.IsPurchased(item.Id) and playerProfile.DeathsTotal >= 3
        end)";
    Json extra = Contents({Content("character", {Item("IGC-004", "character", 2)})});
    extra["cu"] = "mirsels";
    // Two days, to match the length of 2 the script expects of DaysOfWeek.
    extra["sf"] = {{"dow", {1, 5}}};
    Use({Offer("a", 4, code, extra)});
    // Everything but the death count holds on a fresh profile; three deaths make the offer
    // visible, and owning the outfit hides it again.
    EXPECT_EQ(CurrentId(), "none");
    PlayerProfile::SetDeathsTotal(3);
    // A change in the profile does not drop the frame's answer, so the frame has to move on before
    // the script is asked again.
    NextFrame();
    EXPECT_EQ(CurrentId(), "a");
    PlayerProfile::AddFeatureToInventory("IGC-004");
    NextFrame();
    EXPECT_EQ(CurrentId(), "none");
}

TEST_F(SpecialOfferManagerTest, AnOfferLeadsToItsFirstOutfitOrBoardOrToABoardPage)
{
    struct Case {
        const char* what;
        Json contents;
        // Items of another type are passed over: in the second case the coins come first in the
        // board content, yet IGF-003 is found. Without a match the fallback depends on the
        // contents: IGF-008 if there is a board content, otherwise IGF-006.
        const char* target;
        // This is the type of the first content's first item, not of the content itself: a frisbee
        // content that holds coins gives "coins", and one without items gives an empty text.
        const char* type;
        const char* image;
    };
    const Case cases[] = {
        {"an outfit", Contents({Content("character", {Item("IGC-004", "character")})}), "IGC-004", "character",
         "Char"},
        {"a board after coins",
         Contents({Content("coins", {Item("IAC-005", "coins")}),
                   Content("frisbee", {Item("IAC-005", "coins"), Item("IGF-003", "frisbee")})}),
         "IGF-003", "coins", ""},
        {"a board content naming no board",
         Contents({Content("frisbee", {Item("IAC-005", "coins")})}), "IGF-008", "coins", ""},
        {"no outfit or board content", Contents({Content("coins", {Item("IAC-005", "coins")})}), "IGF-006",
         "coins", ""},
        {"no contents", Json::object(), "IGF-006", "", ""},
        {"a content without items", Contents({Content("frisbee", {})}), "IGF-008", "", ""},
        {"a board first", Contents({Content("frisbee", {Item("IGF-002", "frisbee")})}), "IGF-002", "frisbee",
         "Board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json extra = c.contents;
        // Both pictures are set in each case, so the type makes the choice: "ch" for a character,
        // "it1" for a frisbee, and none for coins.
        extra["cf"] = {{"it1", "Board"}, {"ch", "Char"}};
        Use({Offer("a", 1, kShown, extra)});
        const auto offer = Only();
        const auto element = offer->GameElementToOpenStoreAt();
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Id(), c.target);
        EXPECT_EQ(offer->ContentType(), c.type);
        EXPECT_EQ(offer->ContentImageName(), c.image);
    }
}

TEST_F(SpecialOfferManagerTest, AContentCountsWithQtAndItsItemsWithQty)
{
    // The item carries both keys, qty 2 and qt 9, to show that an item reads qty; the content
    // reads its own qt of 7.
    Use({Offer("a", 1, kShown,
               {{"cts", {{{"tp", "coins"}, {"qt", 7}, {"pr", 0.5}, {"it", {{{"ge", "IAC-005"}, {"qty", 2}, {"qt", 9}}}}}}}})});
    const auto content = Only()->Contents().Item(0);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->Quantity(), 7);
    EXPECT_EQ(content->ContentItems().Item(0)->Quantity(), 2);
    EXPECT_TRUE(Only()->ContentsContainItem("IAC-005"));
    EXPECT_FALSE(Only()->ContentsContainItem("IAC-006"));
}

TEST_F(SpecialOfferManagerTest, ThePriceIconFollowsTheCurrency)
{
    // A currency without an icon of its own, such as "usd", falls back to the coin.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Coin_icon"}, {"coins", "Coin_icon"}, {"mirsels", "Mirsel_icon"}, {"ad", "Playbutton_Arrow"},
        {"usd", "Coin_icon"}};
    for (const auto& [currency, image] : cases) {
        Use({Offer("a", 1, kShown, {{"cu", currency}})});
        EXPECT_EQ(Only()->CurrencyImage(), image) << currency;
    }
}

TEST_F(SpecialOfferManagerTest, BuyingPaysThenGrantsEveryContentAndTheOffer)
{
    struct Case {
        // A currency that cannot be paid with, "usd" or an empty one, is refused even at price 0,
        // and both balances stay as they were.
        const char* currency;
        // The balance is compared with the full price but the charge drops the fraction: 1200
        // coins do not cover 1200.9, while 1201 do and pay 1200. That leaves 1, and the two packs
        // of 500 raise it to 1001.
        double cost;
        int coins, mirsels;
        PurchaseStatus status;
        int coinsAfter, mirselsAfter;
    };
    // The bundle holds 2 packs of 500 coins, an outfit and a board.
    const Case cases[] = {
        {"coins", 1200.9, 1201, 5, PurchaseStatus::Success, 1201 - 1200 + 1000, 5},
        {"coins", 1200.9, 1200, 5, PurchaseStatus::Failure, 1200, 5},
        {"mirsels", 30, 0, 30, PurchaseStatus::Success, 1000, 0},
        {"mirsels", 30, 0, 29, PurchaseStatus::Failure, 0, 29},
        {"usd", 1, 500, 500, PurchaseStatus::Failure, 500, 500},
        {"", 0, 500, 500, PurchaseStatus::Failure, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.cost) + " with " + std::to_string(c.coins));
        // Each case needs a fresh profile: the bundle bought in the first case would otherwise be
        // refused as already owned in the later ones.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::UpdateCoins(c.coins);
        PlayerProfile::UpdateMirsels(c.mirsels);
        // The board sits in a content of type character and must still be granted, so the
        // content's type does not limit what its items give.
        Json extra = Contents({Content("coins", {Item("IAC-005", "coins", 2)}),
                               Content("character", {Item("IGC-004", "character"), Item("IGF-003", "frisbee")})});
        extra["cu"] = c.currency;
        extra["co"] = c.cost;
        Use({Offer("bundle", 1, kShown, extra)});
        // Read before the purchase, to show below that gaining a board leaves the number of rides
        // alone.
        const int rides = PlayerProfile::Frisbees();

        EXPECT_EQ(Buy(*Only()), c.status);
        // The outfit, the board and the bundle's own id are granted together or not at all.
        const bool bought = c.status == PurchaseStatus::Success;
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
        EXPECT_EQ(PlayerProfile::IsPurchased("IGC-004"), bought);
        EXPECT_EQ(PlayerProfile::IsPurchased("IGF-003"), bought);
        EXPECT_EQ(PlayerProfile::IsPurchased("bundle"), bought);
        EXPECT_EQ(PlayerProfile::Frisbees(), rides) << "a board is owned, not ridden";
    }
}

TEST_F(SpecialOfferManagerTest, AnOfferAlreadyBoughtChargesAndGrantsNothingAgain)
{
    // Enough for a second purchase too: 2500 - 800 + 1000 leaves 2700 coins, so the refusal cannot
    // come from a lack of money.
    PlayerProfile::UpdateCoins(2500);
    Json extra = Contents({Content("coins", {Item("IAC-005", "coins", 2)})});
    extra["cu"] = "coins";
    extra["co"] = 800;
    Use({Offer("bundle", 1, kShown, extra)});
    const auto offer = Only();
    ASSERT_EQ(Buy(*offer), PurchaseStatus::Success);
    ASSERT_EQ(PlayerProfile::Coins(), 2500 - 800 + 1000);

    // Starts as Success, so a callback that never comes fails the check.
    PurchaseStatus again = PurchaseStatus::Success;
    std::string message;
    offer->Purchase([&](PurchaseStatus s, const std::string& m) {
        again = s;
        message = m;
    });
    EXPECT_EQ(again, PurchaseStatus::Failure);
    EXPECT_EQ(message, SpecialOfferItem::kAlreadyBoughtMessage) << "the refusal carries the already-bought message";
    EXPECT_EQ(PlayerProfile::Coins(), 2500 - 800 + 1000) << "neither charged nor granted again";
}

TEST_F(SpecialOfferManagerTest, AnOfferNamingAMissingElementIsNotSold)
{
    PlayerProfile::UpdateCoins(100);
    // The good item stands before the missing one, so a purchase that granted item by item would
    // already have given IGC-004. The 100 coins cover the price of 10, which leaves the missing
    // element as the reason for the refusal.
    Json extra = Contents({Content("character", {Item("IGC-004", "character"), Item("IGC-999", "character")})});
    extra["cu"] = "coins";
    extra["co"] = 10;
    Use({Offer("a", 1, kShown, extra)});
    EXPECT_EQ(Buy(*Only()), PurchaseStatus::Failure);
    EXPECT_EQ(PlayerProfile::Coins(), 100);
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGC-004"));
}

TEST_F(SpecialOfferManagerTest, AnOfferForAVideoIsGrantedOnlyForAWatchedOne)
{
    Json extra = Contents({Content("frisbee", {Item("IGF-002", "frisbee")})});
    extra["cu"] = "ad";
    Use({Offer("video", 1, kShown, extra)});
    const auto offer = Only();
    std::vector<PurchaseStatus> answers;
    // A video purchase may answer many frames later, so the answers are collected in a list that
    // outlives the call.
    auto buy = [&] { offer->Purchase([&](PurchaseStatus s, const std::string&) { answers.push_back(s); }); };
    // Turns seconds into frames at 30 a second; the added 0.5 rounds to the nearest, so 0.1 s
    // gives 3 frames.
    auto seconds = [](float s) { Engine::StepFrames(static_cast<int>(s * 30.0f + 0.5f), 1.0f / 30.0f); };

    AdManager::SetFill(false);
    buy();
    // No frame has been stepped yet, so this answer came from within the call.
    ASSERT_EQ(answers, std::vector<PurchaseStatus>{PurchaseStatus::Failure}) << "no video: refused at once";
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGF-002"));

    AdManager::SetFill(true);
    AdManager::RefreshAds();
    // The extra 0.1 s carries the clock past the end of loading, so that a video is ready when
    // buy() asks for one.
    seconds(Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.1f);
    buy();
    seconds(Orvel::Ads::LocalVideoAd::kVideoSeconds / 2);
    AdManager::CloseAd();
    seconds(0.1f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], PurchaseStatus::Failure) << "closed before its end";
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGF-002"));

    AdManager::RefreshAds();
    seconds(Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.1f);
    // The same offer is bought again: the two refusals before did not mark it as bought.
    buy();
    seconds(Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.2f);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], PurchaseStatus::Success);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGF-002"));
    EXPECT_TRUE(PlayerProfile::IsPurchased("video"));
}

TEST_F(SpecialOfferManagerTest, TheGamesOwnOffersAnswerAndLeadToRealElements)
{
    // No copy has been written, so the manager loads the offers that come with the game.
    SpecialOfferManager::Instance()->Clear();
    const auto offers = SpecialOfferManager::SpecialOfferItems();
    ASSERT_GE(offers.size(), 3u);
    std::set<std::string> kinds, currencies, layouts;
    PlayerProfile::SetDeathsTotal(5);
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer->Id().value_or("?"));
        // The answer does not matter here; the call makes the script run, so that IsBroken() has a
        // result to report.
        offer->IsVisible();
        EXPECT_FALSE(offer->IsBroken());
        EXPECT_GT(offer->Priority(), 0.0f);
        EXPECT_GT(offer->TimeLeftInSeconds(), 0);
        EXPECT_TRUE(offer->GameElementToOpenStoreAt());
        for (const auto& content : offer->Contents().GetEnumerator()) {
            for (const auto& item : content->ContentItems().GetEnumerator()) {
                EXPECT_TRUE(GameElementManager::GetGameElementById(item->Id().value_or(""))) << *item->Id();
            }
        }
        kinds.insert(offer->ContentType());
        currencies.insert(offer->CurrencyCode().value_or(""));
        layouts.insert(offer->ComposableOfferTemplate().value_or(""));
    }
    EXPECT_TRUE(kinds.contains("character") && kinds.contains("frisbee"));
    // Currencies and layouts must match exactly, while further kinds are allowed above, so an
    // offer with a new currency or layout needs this list extended.
    EXPECT_EQ(currencies, (std::set<std::string>{"coins", "mirsels", "ad"}));
    EXPECT_EQ(layouts, (std::set<std::string>{"ot1", "daily_offer", "offer_character", "ot5"}));
}

// A deal on a board waits for the level that opens the board: before it the
// board screen shows the board locked, without a buy button, and the deal's
// popup would open on that.
TEST_F(SpecialOfferManagerTest, EveryShippedBoardDealWaitsForTheLevelThatOpensItsBoard)
{
    SpecialOfferManager::Instance()->Clear();
    PlayerProfile::SetDeathsTotal(5);
    int boardDeals = 0;
    for (const auto& offer : SpecialOfferManager::SpecialOfferItems()) {
        const auto board = offer->GameElementToOpenStoreAt();
        // The type has to be checked as well, because an offer without any board content also
        // leads to a board page.
        if (!board || offer->ContentType() != "frisbee") {
            continue;
        }
        SCOPED_TRACE(offer->Id().value_or("?"));
        ++boardDeals;
        for (int level = 0; level <= 20; ++level) {
            PlayerProfile::SetLevelComplete(level);
            // Without a new frame the answer for the level before could be given again.
            NextFrame();
            if (offer->IsVisible()) {
                // Checked in one direction: a deal may stay hidden after its board opens, but for
                // a board opening at level 7 it must not show at level 6.
                EXPECT_GE(level, board->LevelUnlock());
            }
        }
    }
    // Without this the test would pass when the loop finds no board deal at all.
    EXPECT_GT(boardDeals, 0) << "the shipped offers hold a board deal";
}
