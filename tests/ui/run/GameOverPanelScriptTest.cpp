// The result screen: the score beside the distance, one count of each end,
// the completed mission's box paid once and opened once with its mission's
// kind, a leaderboard button only with a screen to open, and a screen that
// finishes while the game's clock stands still.

#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUILinks.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "profile/GameStats.h"
#include "server/Leaderboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using Result = GameAttribute::Result;
using Orvel::Api::Leaderboard;

// The box popup as the result screen opens it: the kinds asked for.
class FakeMysteryBox : public Engine::Component, public IRunMysteryBox {
public:
    // The fake registers itself in RunUILinks on waking, so adding the component is enough for the
    // panel to find it.
    void Awake() override { RunUILinks::mysteryBox.Set(this, this); }
    void OnDestroy() override { RunUILinks::mysteryBox.Clear(this); }
    // Counts as showing from the first request until the test clears the list.
    bool IsShowing() const override { return !shown.empty(); }
    void ShowMysterybox(std::string_view spinType, bool, bool openOnce) override
    {
        shown.emplace_back(spinType);
        // Checked inside the fake, so each opening in a test must ask for a single box.
        EXPECT_TRUE(openOnce);
    }
    std::vector<std::string> shown;
};

// The missions' banner as the result asks for it.
class FakeBanner : public Engine::Component, public IRunMissionBanner {
public:
    void Awake() override { RunUILinks::missionBanner.Set(this, this); }
    void OnDestroy() override { RunUILinks::missionBanner.Clear(this); }
    // Counts without recording a mission, so a test that also finds `shown` filled knows the other
    // call was made.
    void ShowCurrentMission(bool, bool) override { ++shows; }
    void ShowMission(bool shouldHide, std::shared_ptr<IRunMission> mission) override
    {
        ++shows;
        hides = shouldHide;
        shown = std::move(mission);
    }
    void HideCurrentMission() override {}
    int shows = 0;
    // Starts true, so a later false proves that a call passed it.
    bool hides = true;
    std::shared_ptr<IRunMission> shown;
};

// A mission with a card picture of its own.
class CardMission : public RunTestSupport::FakeRunMission {
public:
    // Read at each call, so a test can change the card between two openings of the same mission.
    std::string card;
    std::string MissionCardTexture() const override { return card; }
};

// Builds the result screen by hand, with labels, box, buttons and leaderboard button, and leaves
// it inactive until End opens it. End plays one run's finish by writing distance, coins and result
// into the attributes. Calling it again without ResetGameOverScreen stands for the same end shown
// twice; calling it after a reset stands for a new end. The leaderboard's clock is fixed so that
// Today can look its entry up under a known day.
class GameOverPanelScriptTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        // The board's day key depends on the time zone. The fixed moment is 18:00 UTC on 20 May,
        // so a zone six or more hours ahead would file it under 21 May and Today would find
        // nothing.
        setenv("TZ", "UTC", 1);
        tzset();
        Leaderboard::ResetForTests();
        Leaderboard::now = [] { return std::int64_t{1'779'300'000}; };  // 20 May 2026
        Engine::Time::timeScale = 1.0f;
        MakeRun();
        Engine::Templates::Register("StagedHero", [] {
            Engine::GameObject* hero = Engine::GameObject::Create("StagedHero");
            hero->AddComponent<Engine::Animator>();
            return hero;
        });
        Engine::GameObject* root = Engine::GameObject::Create("GameOverScreen");
        root->SetActive(false);
        panel = root->AddComponent<GameOverPanelScript>();
        panel->characterTemplate = "StagedHero";
        panel->ResultDistanceLabel = Label("Distance", root);
        panel->ScoreLabel = Label("Score", root);
        panel->ResultCoinCountLabel = Label("Coins", root);
        panel->MultiplierLabel = Label("Multiplier", root);
        panel->ContinueLabel = Label("Continue", root);
        panel->StatusLabel = Label("Status", root);
        mysteryBox = Engine::GameObject::Create("MysteryBox", &root->transform());
        panel->MysteryBox = mysteryBox;
        Engine::GameObject* buttons = Engine::GameObject::Create("Buttons", &root->transform());
        buttons->AddComponent<Engine::UIWidget>();
        auto* fade = buttons->AddComponent<Engine::TweenAlpha>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = 0.3f;
        // Left disabled so that the buttons do not fade in before the result screen asks for it.
        fade->SetEnabled(false);
        panel->ButtonContainer = buttons;
        panel->ButtonContainerTween = fade;
        leaderboard = Engine::GameObject::Create("Leaderboard", &buttons->transform());
        panel->LeaderboardButton = leaderboard;
        // The subscription is kept in a member so that it lasts as long as the fixture whose
        // counter it updates.
        gameOvers = Orvel::MessageBroker::Subscribe(
            Orvel::Messages::OnGameOver, [this](std::string_view, const Orvel::MessageParameters*) { ++published; });
        PlayerProfile::UpdateScoreMultiplier(3);
    }
    void TearDown() override
    {
        Engine::Time::timeScale = 1.0f;
        Engine::Templates::Clear();
        // The hook is static and one test binds it to a local variable by reference, so it must
        // not outlive that test.
        GameOverPanelScript::showLeaderboard = nullptr;
        RunUILinks::mysteryBox.Reset();
        // The replaced clock is static too and would otherwise carry over into later tests.
        Leaderboard::now = nullptr;
        Leaderboard::ResetForTests();
    }
    static Engine::UILabel* Label(const char* name, Engine::GameObject* parent)
    {
        return Engine::GameObject::Create(name, &parent->transform())->AddComponent<Engine::UILabel>();
    }
    void End(float distance, float coins, Result result = Result::Caught)
    {
        // The attributes are filled before ShowGameOver, which works out labels, score and counts
        // from them.
        attributes->distance = distance;
        attributes->coin = coins;
        attributes->GameResult = result;
        panel->ShowGameOver();
    }
    static std::string Text(const Engine::ObjectRef<Engine::UILabel>& label) { return label->text(); }
    // Gives an empty value when the board has no entry for the day, so each caller names its own
    // default for a missing field.
    static Engine::Json Today() { return Leaderboard::DataToSyncDoc().value("20260520", Engine::Json()); }

    GameOverPanelScript* panel = nullptr;
    Engine::GameObject* mysteryBox = nullptr;
    Engine::GameObject* leaderboard = nullptr;
    Orvel::Subscription gameOvers;
    int published = 0;
};

}  // namespace

TEST_F(GameOverPanelScriptTest, TheScoreAddsTheMultipliedCoinsAndLeavesTheDistanceAlone)
{
    ASSERT_EQ(PlayerProfile::ScoreMultiplier(), 3);
    struct Case {
        float distance, coins;
        const char* distanceText;
        const char* coinText;
        float score;
        int board;
    };
    // At this multiplier a whole coin adds 6 points. In the first case 7.9 coins count as 7, which
    // makes 42; 120.7 + 42 = 162.7, and the board stores 163. The distance label cuts 120.7 to
    // 120, but the score keeps the fraction.
    const Case cases[] = {
        {120.7f, 7.9f, "120", "7", 162.7f, 163},  // truncated labels, integer product, float sum
        {88.0f, 0.0f, "88", "0", 88.0f, 88},      // no coins: the score is the distance
        {0.4f, 0.99f, "0", "0", 0.4f, 1},         // a part-coin counts nothing; the board rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Emptied for each case so that the board's points come from this run; the second case's
        // 88 is lower than the first one's 163.
        Leaderboard::DataToSyncDoc() = Engine::Json::object();
        End(c.distance, c.coins);
        EXPECT_EQ(Text(panel->ResultDistanceLabel), c.distanceText);
        EXPECT_EQ(Text(panel->ResultCoinCountLabel), c.coinText);
        EXPECT_NEAR(panel->score, c.score, 1e-3f);
        EXPECT_FLOAT_EQ(attributes->distance, c.distance) << "a revive must resume from the run's own metres";
        EXPECT_EQ(Today().value("pts", -1), c.board);
        // Without the reset the next End would count as the same end shown again.
        panel->ResetGameOverScreen();
    }
}

TEST_F(GameOverPanelScriptTest, EachRealEndIsCountedOnceThoughTheResultOpensAgain)
{
    // The starting values are noted and compared as differences, so the test does not depend on
    // what the profile or the run begins with.
    const int deaths = PlayerProfile::DeathsTotal();
    const int inter = PlayerProfile::InterCheck();
    const int interShow = PlayerProfile::InterShowCheck();
    const int views = PlayerProfile::MissionViews();
    const int runs = manager->TotalStats->currentRuns;

    End(120.0f, 5.0f);
    End(120.0f, 5.0f);  // the same end shown again (the box popup's way back)
    EXPECT_EQ(PlayerProfile::DeathsTotal(), deaths + 1);
    EXPECT_EQ(PlayerProfile::InterCheck(), inter + 1);
    EXPECT_EQ(PlayerProfile::InterShowCheck(), interShow + 1);
    EXPECT_EQ(PlayerProfile::MissionViews(), views + 1);
    EXPECT_EQ(manager->TotalStats->currentRuns, runs + 1);
    EXPECT_EQ(manager->PlayerGameStats->num_miss_lost, 1);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(Today().value("dth", 0), 1);
    // 120 + 5 × 6 = 150; adding the coins again on the second opening would give 180.
    EXPECT_NEAR(panel->score, 150.0f, 1e-3f) << "the score is not added twice";

    // Revived from the result: the run goes on from 120 m and ends again.
    panel->ResetGameOverScreen();
    End(200.0f, 9.0f);
    EXPECT_EQ(PlayerProfile::DeathsTotal(), deaths + 2);
    EXPECT_EQ(published, 2);
    EXPECT_EQ(Today().value("dth", 0), 2);
    // 200 + 9 × 6 = 254: the day's points are those of the longer run, not the sum with the
    // earlier 150, while the deaths do add up.
    EXPECT_EQ(Today().value("pts", 0), 254);
    EXPECT_EQ(manager->PlayerGameStats->num_miss_lost, 2);
}

TEST_F(GameOverPanelScriptTest, ACompletedMissionPaysItsBoxOnceAcrossReplays)
{
    const int boxes = PlayerProfile::MysteryBox();
    // The box is paid for a mission on the recently done list, so the mission has to be there
    // before the result opens.
    manager->TotalStats->AddToRecentDone("M7");
    End(300.0f, 2.0f, Result::Win);
    EXPECT_EQ(PlayerProfile::MysteryBox(), boxes + 1);
    EXPECT_EQ(Text(panel->ContinueLabel), "CLAIM");
    EXPECT_TRUE(mysteryBox->activeSelf());
    // A won run does not add to the mission views, whereas a caught one adds one.
    EXPECT_EQ(PlayerProfile::MissionViews(), 0);

    // A replay: the session still lists the mission as recently done.
    panel->ResetGameOverScreen();
    // Makes sure the list still names M7, so the missing second box comes from M7 having been paid
    // and not from an empty list.
    ASSERT_TRUE(manager->TotalStats->HasRecentlyDoneMission());
    End(80.0f, 0.0f, Result::Caught);
    EXPECT_EQ(PlayerProfile::MysteryBox(), boxes + 1);
    EXPECT_EQ(Text(panel->ContinueLabel), "CONTINUE");
    EXPECT_FALSE(mysteryBox->activeSelf());

    // Another mission done later pays its own box.
    panel->ResetGameOverScreen();
    // M7 stays paid while M8 is new, so this win adds exactly one box and brings the total to two.
    manager->TotalStats->AddToRecentDone("M8");
    End(90.0f, 0.0f, Result::Win);
    EXPECT_EQ(PlayerProfile::MysteryBox(), boxes + 2);
}

TEST_F(GameOverPanelScriptTest, TheStagingAndCountUpFinishWhileTheGameClockStandsStill)
{
    for (Result result : {Result::Win, Result::Caught}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Stopped before the result opens, so staging, count-up and button fade all have to run
        // without game time.
        Engine::Time::timeScale = 0.0f;
        End(100.0f, 4.0f, result);
        ASSERT_NE(panel->character(), nullptr);
        // The score reads right from the first frame to the last.
        for (int frame = 0; frame < 60 * 6; ++frame) {
            ASSERT_EQ(Text(panel->ScoreLabel), "124") << frame;
            ASSERT_EQ(Text(panel->ResultDistanceLabel), "100") << frame;
            Frames(1);
        }
        EXPECT_TRUE(panel->character()->activeSelf());
        EXPECT_TRUE(panel->staged());
        EXPECT_TRUE(panel->hudShown());
        // The screen must finish without starting the game's clock again.
        EXPECT_EQ(Engine::Time::timeScale, 0.0f);
        panel->ResetGameOverScreen();
    }
}

// Shown, the won mission's box leaves the result: a second continue (a
// second tap, or the result's own wait for a replay) goes home instead of
// showing a box that is no longer held.
TEST_F(GameOverPanelScriptTest, TheWonMissionsBoxOpensOnceWithItsMissionsKind)
{
    auto* box = Engine::GameObject::Create("BoxPopup")->AddComponent<FakeMysteryBox>();
    struct Case {
        const char* spin;
        const char* opened;
    };
    // A mission with its own spin kind opens that kind, and an empty one falls back to "mission".
    // The ids differ, M-epic and M-mission, so the second win is a new mission and pays its own
    // box.
    for (const Case c : {Case{"epic", "epic"}, Case{"", "mission"}}) {
        SCOPED_TRACE(c.spin);
        auto mission = std::make_shared<RunTestSupport::FakeRunMission>(std::string("M-") + c.opened);
        mission->spin = c.spin;
        manager->CurrentMission = mission;
        manager->TotalStats->AddToRecentDone(mission->id);
        // Clearing the list also makes the fake report that it is no longer showing.
        box->shown.clear();
        End(300.0f, 2.0f, Result::Win);
        ASSERT_TRUE(mysteryBox->activeSelf());

        panel->PlaybuttonTapped();
        EXPECT_EQ(box->shown, std::vector<std::string>{c.opened});
        EXPECT_FALSE(mysteryBox->activeSelf());
        EXPECT_EQ(Text(panel->ContinueLabel), "CONTINUE");
        // The box has been used up, so neither the second continue nor the home button may ask for
        // another one.
        panel->PlaybuttonTapped();
        panel->HomebuttonTapped();
        EXPECT_EQ(box->shown.size(), 1u);
        panel->ResetGameOverScreen();
    }
}

TEST_F(GameOverPanelScriptTest, TheLeaderboardButtonShowsOnlyWithAScreenToOpen)
{
    // No hook is set yet, so the button must stay hidden although its parent and the result are in
    // place.
    End(50.0f, 1.0f);
    EXPECT_FALSE(leaderboard->activeSelf());
    panel->ResetGameOverScreen();

    int opened = 0;
    // Set before End because the panel decides on the button when the result opens.
    GameOverPanelScript::showLeaderboard = [&opened] { ++opened; };
    End(50.0f, 1.0f);
    EXPECT_TRUE(leaderboard->activeSelf());
    panel->LeaderboardButtonTapped();
    EXPECT_EQ(opened, 1);
}

TEST_F(GameOverPanelScriptTest, TheStatusLineNamesTheLevelOrTheMissionOnFirstOpening)
{
    End(10.0f, 0.0f, Result::Win);
    EXPECT_EQ(Text(panel->StatusLabel), "MISSION COMPLETED");  // the enable step ran after the level line
    panel->ResetGameOverScreen();
    // The reset leaves the screen active, so the enable step does not run again to replace the
    // level line as it did on the first opening.
    End(10.0f, 0.0f, Result::Caught);
    EXPECT_EQ(Text(panel->StatusLabel), "Level 0 Failed");  // already open: no mission list, index -1
}

TEST_F(GameOverPanelScriptTest, TheResultShowsTheMissionsCardAndAnEndlessResultHoldsItsBanner)
{
    auto* card = Engine::GameObject::Create("MissionTexture", &panel->gameObject()->transform())
                     ->AddComponent<Engine::UITexture>();
    panel->MissionTexture = card;
    panel->shouldAnim = false;
    auto* banner = Engine::GameObject::Create("Banner")->AddComponent<FakeBanner>();
    auto mission = std::make_shared<CardMission>();
    mission->card = "G_Evade";
    manager->CurrentMission = mission;

    End(50.0f, 0.0f);
    // Thirty frames give a delayed banner time to appear, so a count of 0 is not just a check made
    // too early.
    Frames(30);
    EXPECT_TRUE(card->gameObject()->activeSelf());
    EXPECT_EQ(card->mainTexture(), Engine::Textures::Load("MissionCards/G_Evade"));
    EXPECT_EQ(banner->shows, 0) << "a level's result shows its card alone";
    panel->ResetGameOverScreen();
    // Closed as well as reset, so that the next End opens the screen afresh.
    panel->gameObject()->SetActive(false);

    // A mission without a card hides the last one; endless mode keeps the
    // mission in play in sight, with no hide pending.
    mission->card.clear();
    // Set before End, because the mode decides whether the banner is shown with this result.
    manager->AllowInfiniteRun = true;
    End(60.0f, 0.0f);
    Frames(30);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // Exactly one request is expected, and it must carry the same mission object the manager
    // holds.
    ASSERT_EQ(banner->shows, 1);
    EXPECT_FALSE(banner->hides);
    EXPECT_EQ(banner->shown, mission);
}
