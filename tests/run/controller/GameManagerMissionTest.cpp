/*
 * Checks how the controller evaluates missions in a run: the timed check, progress toasts,
 * collected letters, daily missions and sets in endless mode, and the card shown before play. The
 * base fixture gives the controller one FakeMission whose state the tests set by hand, and its
 * updateMissionStatus hook counts evaluations and returns that mission's complete flag. Some tests
 * let time pass so that the timer triggers the check; others call UpdateMission or
 * HandleCollectLetter directly. StartGameTest adds three mission sets and a card hook that keeps
 * the close callback, so the test decides when play begins.
 */
#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "framework/messaging/Messages.h"

using namespace RunTestSupport;

namespace {

using FakeMission = RunTestSupport::FakeRunMission;

class GameManagerMissionTest : public RunTest {
protected:
    GameManagerMissionTest()
    {
        ui = Engine::GameObject::Create("Ui")->AddComponent<FakeUi>(log);
        Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
        MakeRun();
        Frames(1);
        mission = std::make_shared<FakeMission>("M-1");
        mission->chase = ChaseType::Run;
        mission->text = "progress";
        manager->CurrentMission = mission;
        // The cast holds only for a FakeMission, so a test that uses another kind of mission has
        // to install its own hook.
        RunServices::Get().updateMissionStatus = [this](IRunMission& m) {
            checks += 1;
            return static_cast<FakeMission&>(m).complete;
        };
    }

    std::shared_ptr<FakeMission> mission;
    FakeUi* ui = nullptr;
    int checks = 0;
};

// The percents are applied one after another, each followed by one UpdateMission; `toasts` is the
// complete list expected at the end, in order.
struct ToastCase {
    const char* name;
    int level;
    bool playing;
    bool wordChallenge;
    std::vector<float> percents;
    std::vector<std::string> toasts;
};

class GameManagerToastTest : public GameManagerMissionTest, public ::testing::WithParamInterface<ToastCase> {};

}  // namespace

TEST_F(GameManagerMissionTest, TheMissionIsEvaluatedOnceASecondOfPlayOnly)
{
    Seconds(3.0f);
    EXPECT_EQ(checks, 0);
    Play();
    // Time in the menu counts towards the first check of the run.
    Frames(1);
    EXPECT_EQ(checks, 1);
    checks = 0;
    // The half second beyond three keeps the count at 3 even if frame lengths do not add up
    // exactly.
    Seconds(3.5f);
    EXPECT_EQ(checks, 3);
}

TEST_F(GameManagerMissionTest, ACompletedMissionIsRecordedWithC)
{
    auto sub = Record("//mission");
    Play();
    // Just over a second guarantees a check with the mission still incomplete, which must record
    // nothing.
    Seconds(1.1f);
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("M-1"));
    mission->complete = true;
    // Long enough for two checks: the first publishes the completion and the second the end of the
    // mission.
    Seconds(2.1f);
    EXPECT_EQ(PlayerProfile::CompletedMissions().value("M-1", ""), "c");
    ASSERT_GE(published.size(), 2u);
    EXPECT_EQ(published[0].topic, Orvel::Messages::MissionCompleted);
    EXPECT_EQ(published[0].parameters["mid"], "M-1");
    // A repeat of the same completion announces the end, not a new completion.
    EXPECT_EQ(published[1].topic, Orvel::Messages::EndMission);
}

TEST_F(GameManagerMissionTest, NothingIsRecordedOutsideARun)
{
    mission->complete = true;
    // Called directly without Play, so the missing run is the only thing that keeps the completed
    // mission from being recorded.
    manager->UpdateMission();
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("M-1"));
}

TEST_F(GameManagerMissionTest, TheTutorialResetsTheMissionStatisticsInstead)
{
    Play();
    PlayerProfile::SetShouldShowTutorial(true);
    manager->PlayerGameStats->word_collected = "AB";
    mission->complete = true;
    manager->UpdateMission();
    // The status hook is not even reached in the tutorial, so the complete flag has no effect, and
    // the collected word is wiped instead.
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(manager->PlayerGameStats->word_collected.empty());
}

TEST_P(GameManagerToastTest, ProgressToastsEachQuarterOnceOnTheFirstLevels)
{
    const ToastCase& c = GetParam();
    manager->Level = c.level;
    // Set directly instead of through Play, so no frame passes and UpdateMission runs only when
    // the loop calls it.
    attributes->isPlaying = c.playing;
    if (c.wordChallenge) {
        mission->word = "RUN";
    }
    for (float p : c.percents) {
        mission->percent = p;
        // The text carries the percentage, 0.25 becoming "at 25", so the toast list shows which
        // step caused each entry.
        mission->text = "at " + std::to_string(static_cast<int>(p * 100));
        manager->UpdateMission();
    }
    EXPECT_EQ(ui->toasts, c.toasts);
}

// In the first case six updates give three toasts: the repeated 0.25 and 0.5 and the 0.3 between
// two quarters add nothing. Level 5 is the last that toasts, as level 6 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerToastTest,
    ::testing::Values(
        ToastCase{"QuartersOnLevelOne", 1, true, false, {0.25f, 0.25f, 0.3f, 0.5f, 0.5f, 0.75f}, {"at 25", "at 50", "at 75"}},
        ToastCase{"LevelFive", 5, true, false, {0.5f}, {"at 50"}},
        ToastCase{"NoneAtZeroOrFull", 1, true, false, {0.0f, 1.0f}, {}},
        ToastCase{"NoneOnLevelSix", 6, true, false, {0.25f, 0.5f}, {}},
        ToastCase{"NoneOutsideARun", 1, false, false, {0.25f}, {}},
        ToastCase{"NoneInAWordChallenge", 1, true, true, {0.25f}, {}}),
    [](const ::testing::TestParamInfo<ToastCase>& c) { return std::string(c.param.name); });

TEST_F(GameManagerMissionTest, EachRunCanToastTheSameStepAgain)
{
    attributes->isPlaying = true;
    mission->percent = 0.5f;
    manager->UpdateMission();
    // Within one run a second update at 0.5 would stay silent. The reset has to forget the last
    // toasted step for the second toast to appear.
    manager->ResetGame(false);
    attributes->isPlaying = true;
    manager->UpdateMission();
    EXPECT_EQ(ui->toasts.size(), 2u);
}

TEST_F(GameManagerMissionTest, ALetterOfAWordChallengePublishesTheDisplay)
{
    auto sub = Record("//dailymission");
    mission->word = "[F7D900]R[-]UN";
    manager->TotalStats->letters_collected = "";
    manager->HandleCollectLetter("R");
    manager->HandleCollectLetter("U");
    EXPECT_EQ(manager->PlayerGameStats->word_collected, "RU");
    // In a word challenge the letters go into the run's word_collected and not into the session's
    // letters_collected.
    EXPECT_TRUE(manager->TotalStats->letters_collected.empty());
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].topic, Orvel::Messages::DailyMissionLetterCollected);
    // The display text is the mission's word with its markup untouched.
    EXPECT_EQ(published[0].parameters, (Engine::Json{{"disp", "[F7D900]R[-]UN"}}));
}

TEST_F(GameManagerMissionTest, ALetterEvaluatesTheMissionAtOnceWithTheLetterInTheSessionRecord)
{
    Play();
    checks = 0;
    std::string seen;
    // Replaced after Play, so `seen` cannot come from the check at the start of the run. No frame
    // passes after the letter, so the evaluation has to happen inside HandleCollectLetter, with
    // the letter already stored.
    RunServices::Get().updateMissionStatus = [&](IRunMission&) {
        seen = manager->TotalStats->letters_collected;
        return false;
    };
    manager->HandleCollectLetter("Q");
    EXPECT_EQ(seen, "Q");
}

TEST_F(GameManagerMissionTest, ALetterWithoutWordChallengeOutsideEndlessPublishesNothing)
{
    auto sub = Record("//dailymission");
    // The daily mission is already complete here, so the missing endless mode is what prevents a
    // message and a mystery box.
    RunServices::Get().activeDailyMission = [] { return RunDailyMission{"D-1", "ABC", true}; };
    manager->HandleCollectLetter("A");
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), 0);
}

TEST_F(GameManagerMissionTest, InEndlessModeALetterThatCompletesTheDailyMissionClaimsItOnce)
{
    auto sub = Record("//dailymission");
    manager->AllowInfiniteRun = true;
    RunDailyMission daily{"D-7", "AB", false};
    int updates = 0;
    int claims = 0;
    auto& run = RunServices::Get();
    // Reads `daily` anew on each call, so the completion set by the update hook is visible when
    // the controller asks again.
    run.activeDailyMission = [&] { return std::optional<RunDailyMission>(daily); };
    run.updateDailyMission = [&](const GameStats& stats) {
        updates += 1;
        // Matches on the second letter only if the record then holds "C" alone; had "B" stayed in
        // it, the text would be "BC" and nothing would be claimed.
        daily.isComplete = stats.letters_collected == "C";
    };
    run.claimDailyMission = [&] {
        claims += 1;
        return true;
    };
    const int boxes = PlayerProfile::ChallengeMysteryBoxes();
    manager->HandleCollectLetter("B");
    EXPECT_EQ(claims, 0);
    manager->HandleCollectLetter("C");
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), boxes + 1);
    const auto done = PlayerProfile::ChallengeMissionDone();
    ASSERT_TRUE(done.has_value());
    // A claim also adds one mystery box and records the mission's id a single time.
    EXPECT_EQ(std::count(done->begin(), done->end(), "D-7"), 1);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1].parameters, (Engine::Json{{"mid", "D-7"}, {"disp", "AB"}}));
}

TEST_F(GameManagerMissionTest, CoinsShowOnlyInAChaseMission)
{
    EXPECT_FALSE(manager->ShowCoins());
    mission->chase = ChaseType::Chase;
    EXPECT_TRUE(manager->ShowCoins());
    // Having no mission at all must be handled as well, and it hides the coins.
    manager->CurrentMission.reset();
    EXPECT_FALSE(manager->ShowCoins());
}

TEST_F(GameManagerMissionTest, TheNextLetterComesFromTheDailySetInEndlessMode)
{
    mission->letters = {"R"};
    EXPECT_EQ(manager->NextAlphabet(), "R");
    manager->AllowInfiniteRun = true;
    // The mission still offers "R", but endless mode looks only at the daily set, which has no
    // letter to give yet.
    EXPECT_EQ(manager->NextAlphabet(), "");
    RunServices::Get().dailyNextAlphabet = [] { return std::optional<std::string>("K"); };
    EXPECT_EQ(manager->NextAlphabet(), "K");
    manager->AllowInfiniteRun = false;
    manager->CurrentMission.reset();
    EXPECT_EQ(manager->NextAlphabet(), "");
}

TEST_F(GameManagerMissionTest, InEndlessModeACompletedSetIsClaimedUnlessReplaying)
{
    manager->AllowInfiniteRun = true;
    attributes->isPlaying = true;
    int claims = 0;
    bool setComplete = true;
    auto& run = RunServices::Get();
    // The active set contains the controller's current mission, which is a condition for the
    // claim, as the last step of the test shows.
    run.activeMissionSet = [&] { return std::vector<std::shared_ptr<IRunMission>>{mission}; };
    run.updateActiveMissionSetStatus = [&] { return setComplete; };
    run.claimActiveMissionSet = [&] {
        claims += 1;
        return true;
    };
    manager->isReplayingMission = true;
    manager->UpdateMission();
    EXPECT_EQ(claims, 0);
    manager->isReplayingMission = false;
    // Captured by reference, so changing it here alters what the hook reports. A claim needs both
    // a complete set and a run that is not a replay.
    setComplete = false;
    manager->UpdateMission();
    EXPECT_EQ(claims, 0);
    setComplete = true;
    manager->UpdateMission();
    EXPECT_EQ(claims, 1);
    // A mission of another set never claims the active one.
    manager->CurrentMission = std::make_shared<FakeMission>("M-9");
    manager->UpdateMission();
    EXPECT_EQ(claims, 1);
}

TEST_F(GameManagerMissionTest, ClearTotalStatsForgetsTheSessionsMissionNews)
{
    manager->TotalStats->AddToRecentDone("M-1");
    manager->TotalStats->AddToAlreadyDone("M-2");
    manager->TotalStats->DidLevelUp = true;
    // StartGame builds its card from these same fields, so anything left over would be shown again
    // before the next run.
    manager->ClearTotalStats();
    EXPECT_FALSE(manager->TotalStats->HasRecentlyDoneMission());
    EXPECT_FALSE(manager->TotalStats->IsAlreadyDone("M-2"));
    EXPECT_FALSE(manager->TotalStats->DidLevelUp);
}

// ---- the animated mission card before a run ----

namespace {

class StartGameTest : public GameManagerMissionTest {
protected:
    StartGameTest()
    {
        // Sets 1 and 2 are neighbours, for stepping back after a level-up, and 40 lies beyond the
        // multiplier limit of 30. Mission ids follow the set, such as "S1-0".
        for (int sort : {1, 2, 40}) {
            RunMissionSet set{"S" + std::to_string(sort), sort, {}};
            for (int i = 0; i < 3; ++i) {
                auto m = std::make_shared<FakeMission>(set.id + "-" + std::to_string(i));
                m->text = "text " + m->Id();
                set.missions.push_back(m);
            }
            sets.push_back(set);
        }
        auto& run = RunServices::Get();
        const auto find = [this](auto pred) {
            for (const auto& s : sets) {
                if (pred(s)) {
                    return std::optional<RunMissionSet>(s);
                }
            }
            return std::optional<RunMissionSet>();
        };
        // `find` is copied into the hooks because the local variable ends with the constructor,
        // while the sets it searches belong to the fixture.
        run.missionSetById = [find](std::string_view id) { return find([&](const auto& s) { return s.id == id; }); };
        run.missionSetBySortId = [find](int n) { return find([&](const auto& s) { return s.sortId == n; }); };
        // activeIndex is read at the time of the call, so a test can switch the active set later.
        run.activeMissionSetRecord = [this] { return std::optional<RunMissionSet>(sets[activeIndex]); };
        run.showAnimatedMissions = [this](const AnimatedMissionsCard& c, std::function<void()> onClose) {
            cards.push_back(c);
            closeCard = std::move(onClose);
        };
    }

    std::vector<RunMissionSet> sets;
    std::size_t activeIndex = 1;
    std::vector<AnimatedMissionsCard> cards;
    std::function<void()> closeCard;
};

}  // namespace

TEST_F(StartGameTest, WithoutNewsPlayStartsAtOnce)
{
    // One view short of the twelve that bring up the card.
    PlayerProfile::SetMissionViews(11);
    manager->StartGame();
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
}

TEST_F(StartGameTest, TwelveViewsShowTheCardAndPlayStartsWhenItCloses)
{
    PlayerProfile::SetMissionViews(12);
    manager->StartGame();
    ASSERT_EQ(cards.size(), 1u);
    // Showing the card uses up the counted views.
    EXPECT_EQ(PlayerProfile::MissionViews(), 0);
    // The number is the set's sort id plus one, here 2 + 1.
    EXPECT_EQ(cards[0].multiplierText, "3X");
    EXPECT_EQ(cards[0].texts, (std::array<std::string, 3>{"text S2-0", "text S2-1", "text S2-2"}));
    EXPECT_NE(manager->m_GameState, GameState::GamePlay);
    closeCard();
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
}

TEST_F(StartGameTest, TheCardMarksDoneAndJustDoneMissionsOfTheRecordedSet)
{
    // The recorded set wins over the active one, so the card shows S1 with 1 + 1 = 2 although S2
    // is active.
    manager->TotalStats->MissionSetId = "S1";
    manager->TotalStats->AddToAlreadyDone("S1-0");
    manager->TotalStats->AddToAlreadyDone("S1-1");
    // S1-1 is now in both lists. Being just done takes precedence: it is animated and not yet
    // marked as done, while S1-0 is simply done.
    manager->TotalStats->AddToRecentDone("S1-1");
    manager->StartGame();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].multiplierText, "2X");
    EXPECT_EQ(cards[0].done, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(cards[0].animate, (std::array<bool, 3>{false, true, false}));
}

TEST_F(StartGameTest, TheMultiplierNumberNeverPassesThirty)
{
    // The set with sort id 40 would give 41, which is cut to 30.
    activeIndex = 2;
    PlayerProfile::SetMissionViews(12);
    manager->StartGame();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].multiplierText, "30X");
}

TEST_F(StartGameTest, ALevelUpFromTheFirstSetShowsTheFirstSetWithTwo)
{
    // There is no set before the first, so the card stays on S1 and shows 1 + 1 = 2.
    activeIndex = 0;
    manager->TotalStats->DidLevelUp = true;
    manager->StartGame();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(cards[0].didLevelUp);
    EXPECT_EQ(cards[0].multiplierText, "2X");
    EXPECT_EQ(cards[0].texts[0], "text S1-0");

    // From the second set the card goes back to the one just finished.
    cards.clear();
    activeIndex = 1;
    // Goes back to the menu so that StartGame can be called again. DidLevelUp is not set a second
    // time.
    manager->ChangeGameState(GameState::Menu);
    manager->StartGame();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].multiplierText, "2X");
    EXPECT_EQ(cards[0].texts[0], "text S1-0");
}

TEST_F(StartGameTest, TheTutorialAndAMissingPopupSkipTheCard)
{
    PlayerProfile::SetMissionViews(12);
    PlayerProfile::SetShouldShowTutorial(true);
    manager->StartGame();
    EXPECT_TRUE(cards.empty());
    // No card was shown, so the views are not used up and the card stays due.
    EXPECT_EQ(PlayerProfile::MissionViews(), 12);

    PlayerProfile::SetShouldShowTutorial(false);
    // Calling an empty std::function throws, so StartGame has to test the hook first and go
    // straight to play, again leaving the views alone.
    RunServices::Get().showAnimatedMissions = nullptr;
    manager->ChangeGameState(GameState::Menu);
    manager->StartGame();
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
    EXPECT_EQ(PlayerProfile::MissionViews(), 12);
}
