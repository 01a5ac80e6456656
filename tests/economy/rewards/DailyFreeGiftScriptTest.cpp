/*
 * Checks what a tap on a gift popup grants to the player profile, and that nothing is paid before
 * it. A test opens the popup through PopupManager with an element id and a count, or calls Show
 * directly with the element, texts, value and daily flag. Tap() then plays the button, and the
 * profile's getters are compared with what was expected. The fixture lends the shared
 * FreeGiftServices a mission callback and clears the services again when it ends.
 */
#include "run/support/RunFixture.h"

#include "economy/rewards/DailyFreeGiftScript.h"
#include "framework/messaging/Messages.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/frontend/PopupManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Engine::UILabel* LabelUnder(const std::string& name, Engine::GameObject* parent)
{
    Engine::GameObject* o = Engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o->AddComponent<Engine::UILabel>();
}

// A registry with both gift popups, as the game's popups assembly makes it.
class FreeGiftTest : public RunTestSupport::RunTest {
protected:
    FreeGiftTest()
    {
        popups = Engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        gift = MakeGift("DailyRewardPanel");
        popups->DailyRewardPanel.Set(gift, gift);
        DailyFreeGiftScript* other = MakeGift("OnesignalRewardPanel");
        popups->OnesignalRewardPanel.Set(other, other);
        // The callback reads missionId when it is called, so a test may set it after construction;
        // left empty, it stands for no current mission. It captures this, so the destructor must
        // drop it before the fixture is gone.
        FreeGiftServices::Get().currentMissionId = [this]() -> std::optional<std::string> { return missionId; };
    }
    ~FreeGiftTest() override { FreeGiftServices::Get() = {}; }

    static DailyFreeGiftScript* MakeGift(const std::string& name)
    {
        Engine::GameObject* o = Engine::GameObject::Create(name);
        // Switched off before the script is added, so the popup is inactive until something shows
        // it.
        o->SetActive(false);
        auto* g = o->AddComponent<DailyFreeGiftScript>();
        g->HeaderLabel = LabelUnder("Header", o);
        g->MessageLabel = LabelUnder("Message", o);
        Engine::GameObject* sprite = Engine::GameObject::Create("Sprite");
        sprite->transform().SetParent(&o->transform(), false);
        g->FreeGiftSprite = sprite->AddComponent<Engine::UISprite>();
        return g;
    }

    void Tap() { gift->ButtonTapped(nullptr); }

    PopupManager* popups = nullptr;
    DailyFreeGiftScript* gift = nullptr;
    std::optional<std::string> missionId;
};

TEST_F(FreeGiftTest, ShowsTheAmountAndGrantsItOnTheTap)
{
    const int coins = PlayerProfile::Coins();
    const int count = PlayerProfile::DailyRewardCount();
    popups->ShowDailyReward("IAC-001", 5, false);  // a pack worth 100 coins
    ASSERT_TRUE(gift->IsShowing());
    // Five packs of 100 make 500: the label shows the total, not the number of packs.
    EXPECT_EQ(gift->MessageLabel->text(), "500 Coins");
    EXPECT_EQ(gift->HeaderLabel->text(), "Daily Reward");
    EXPECT_EQ(gift->FreeGiftSprite->spriteName(), "Coin heap_button");
    EXPECT_EQ(PlayerProfile::Coins(), coins) << "nothing is granted before the tap";

    auto topics = Record("//dailyreward");
    Tap();
    EXPECT_EQ(PlayerProfile::Coins(), coins + 500);
    EXPECT_FALSE(gift->IsShowing());
    // Not the daily reward: its counter, flag, time and topic stay as they were.
    EXPECT_EQ(PlayerProfile::DailyRewardCount(), count);
    EXPECT_FALSE(PlayerProfile::IsDailyRewardCollected());
    EXPECT_EQ(PlayerProfile::DailyRewardTime(), 0);
    EXPECT_TRUE(published.empty());
}

TEST_F(FreeGiftTest, TheDailyRewardCountsItselfAndMarksTheDayTaken)
{
    const int count = PlayerProfile::DailyRewardCount();
    auto topics = Record("//dailyreward");
    // The last argument makes this the daily reward. The counter then rises on showing, while the
    // flag, the time and the message wait for the tap.
    gift->Show(GameElementManager::GetGameElementById("IAC-001"), "100 Coins", "Daily Reward", 100, true);
    EXPECT_EQ(PlayerProfile::DailyRewardCount(), count + 1);
    EXPECT_FALSE(PlayerProfile::IsDailyRewardCollected());
    Tap();
    EXPECT_TRUE(PlayerProfile::IsDailyRewardCollected());
    EXPECT_EQ(PlayerProfile::DailyRewardTime(), now);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].topic, Orvel::Messages::DailyRewardClaimed);
}

TEST_F(FreeGiftTest, AnIdThatNamesNoElementShowsNothing)
{
    popups->ShowOnesignalReward("no-such-item", 5, false);
    popups->ShowDailyReward("no-such-item", 5, false);
    EXPECT_FALSE(gift->IsShowing());
}

struct GrantCase {
    const char* name;
    const char* item;
    int value;
    // A plain function pointer, so the lambdas in the table below must capture nothing.
    int (*held)();
    int expectedGain;
};

class FreeGiftGrantTest : public FreeGiftTest, public ::testing::WithParamInterface<GrantCase> {};

// The catalogue's gift routine drops these kinds; the popup must not.
TEST_P(FreeGiftGrantTest, GrantsKindsTheCataloguesGiftRoutineDrops)
{
    const GrantCase& c = GetParam();
    const int before = c.held();
    const auto element = GameElementManager::GetGameElementById(c.item);
    ASSERT_TRUE(element);
    gift->Show(element, "", "", c.value, false);
    Tap();
    EXPECT_EQ(c.held() - before, c.expectedGain);
}

// The upgrade case adds two counters, so a gain of 1 passes whichever of them the upgrade raises.
// The last lambda names each case, and those names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FreeGiftGrantTest,
    ::testing::Values(GrantCase{"MysteryBoxes", "IGU-007", 2, [] { return PlayerProfile::MysteryBox(); }, 2},
                      GrantCase{"Collectible", "IRP-001", 3, [] { return PlayerProfile::Hats(); }, 3},
                      GrantCase{"Upgrade", "IGU-006-1", 1,
                                [] { return PlayerProfile::Magnets() + PlayerProfile::JetPacks(); }, 1}),
    [](const ::testing::TestParamInfo<GrantCase>& p) { return std::string(p.param.name); });

TEST_F(FreeGiftTest, AMissionSkipGiftSkipsTheCurrentMission)
{
    missionId = "M-7";
    popups->ShowDailyReward("IGU-005", 1, false);
    ASSERT_TRUE(gift->IsShowing());
    Tap();
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("M-7"));
    EXPECT_FALSE(gift->IsShowing());
}

// missionId stays empty here. The popup must still close, or the player would be left with a gift
// that cannot be taken.
TEST_F(FreeGiftTest, AMissionSkipWithoutAMissionGrantsNothingAndCloses)
{
    popups->ShowDailyReward("IGU-005", 1, false);
    Tap();
    EXPECT_EQ(PlayerProfile::CompletedMissionCount(), 0);
    EXPECT_FALSE(gift->IsShowing());
}

}  // namespace
