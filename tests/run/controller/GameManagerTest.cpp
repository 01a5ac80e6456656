/*
 * Drives a GameManager through whole runs, from start through hits, catches, revives and team
 * changes to reset, with fakes in place of the player, the interface and the track. A test builds
 * the scene with MakeFullRun, starts it with Play and then alternates Hit with Frames or Seconds,
 * because stumble timers and delayed calls only move when time passes. Outcomes are read from the
 * manager and its attributes, from the shared log where the fakes note their calls, and from the
 * static PlayerProfile. That profile is not tied to one run, so running totals such as coins are
 * compared with a value taken beforehand.
 */
#include "run/support/RunFixture.h"

#include "framework/messaging/Messages.h"
#include "framework/scripting/GameScriptManager.h"

using namespace RunTestSupport;

namespace {

class GameManagerTest : public RunTest {
protected:
    // A run with a player, an interface and (optionally) a character team of
    // three outfits whose avatars all come from one template.
    void MakeFullRun(GameAttribute::Tuning tuning = {}, bool withTeam = false)
    {
        // The service hooks are filled in before MakeRun, so they are in place when the controller
        // first asks for the team.
        if (withTeam) {
            // Every id resolves to an outfit here, so a refused outfit cannot be explained by a
            // failed lookup.
            ProfileServices::Get().outfitById = [](std::string_view id) { return Outfit(std::string(id)); };
            PlayerProfile::SetCurrentOutfitId("IGC-001");
            auto& run = RunServices::Get();
            run.missionTeam = [] {
                return std::vector<RunServices::Record>{Outfit("IGC-001"), Outfit("IGC-002"), Outfit("IGC-003")};
            };
            run.outfitCharacter = [](const RunServices::Record&) { return std::string("kodran"); };
            run.outfitTemplate = [](const RunServices::Record&) { return std::string("TestAvatar"); };
            // Dressing is replaced by a log line, which lets a test count which outfit went on.
            // The lambda holds the fixture's pointer, so it may only run while the fixture lives.
            run.dressAvatar = [this](Engine::GameObject&, const RunServices::Record& outfit) {
                log.Add("dress " + outfit->GetString("Id").value_or(""));
            };
            // The factory builds a new avatar on each call. Its FakePlayer is not handed the log,
            // so team tests rely on "dress" and "ui" lines rather than "player" lines.
            Engine::Templates::Register("TestAvatar", [] {
                Engine::GameObject* avatar = Engine::GameObject::Create("Avatar");
                avatar->AddComponent<FakePlayer>();
                return avatar;
            });
        } else {
            // Without a team the player stands in the scene directly and shares the log, which is
            // what makes calls such as player.StartRunning countable.
            Engine::GameObject::Create("Player")->AddComponent<FakePlayer>(&log);
        }
        ui = Engine::GameObject::Create("Ui")->AddComponent<FakeUi>(log);
        MakeRun(tuning);
        // The first frame forces the Menu state, so it is used up here, before a test starts a run
        // or picks a state of its own.
        Frames(1);
    }

    // Stays null until MakeFullRun; a test that calls MakeRun directly must not touch it.
    FakeUi* ui = nullptr;
};

// With a single character life the first catch takes CharacterLife from 1 to 0, so the result
// stands instead of passing to the next team member.
GameAttribute::Tuning OneLife()
{
    GameAttribute::Tuning tuning;
    tuning.CharacterInitalLife = 1;
    return tuning;
}

// One distance in time between two hits, and whether the second falls inside the five-second
// stumble window.
struct HitGapCase {
    float gapSeconds;
    bool endsRun;
};

class GameManagerHitGapTest : public GameManagerTest, public ::testing::WithParamInterface<HitGapCase> {};

}  // namespace

TEST_F(GameManagerTest, TheFirstFrameSetsMenuAndStateChangesGoThroughChangeGameState)
{
    std::vector<std::string> views;
    RunServices::Get().logScreenView = [&](std::string_view title) { views.emplace_back(title); };
    MakeRun();
    // Pause is planted so that finding Menu after the frame proves the frame wrote it. The empty
    // view list then shows that this first change bypasses ChangeGameState, which would have
    // logged a title.
    manager->m_GameState = GameState::Pause;
    Frames(1);
    EXPECT_EQ(manager->m_GameState, GameState::Menu);
    EXPECT_TRUE(views.empty());

    manager->ChangeGameState(GameState::Store);
    EXPECT_EQ(manager->m_GameState, GameState::Store);
    EXPECT_FALSE(manager->isInGame);
    manager->ChangeGameState(GameState::GamePlay);
    EXPECT_TRUE(manager->isInGame);
    // Going back to Menu does not clear isInGame: GamePlay sets it, and it outlasts the change of
    // state.
    manager->ChangeGameState(GameState::Menu);
    EXPECT_TRUE(manager->isInGame);
    EXPECT_EQ(views, (std::vector<std::string>{"Store", "GamePlay", "Menu"}));
}

TEST_F(GameManagerTest, StartPlayingStartsOneRunAndIsIgnoredWhileItPlays)
{
    MakeFullRun();
    const int runs = PlayerProfile::RunsTotal();
    Play();
    EXPECT_EQ(manager->m_GameState, GameState::GamePlay);
    EXPECT_EQ(PlayerProfile::RunsTotal(), runs + 1);
    EXPECT_EQ(log.Count("player.StartRunning"), 1);

    // Pausing first makes a wrongly accepted second start visible, since it would put the state
    // back to GamePlay besides counting another run.
    manager->ChangeGameState(GameState::Pause);
    manager->StartPlaying();
    Frames(2);
    EXPECT_EQ(manager->m_GameState, GameState::Pause);
    EXPECT_EQ(PlayerProfile::RunsTotal(), runs + 1);
    EXPECT_EQ(log.Count("player.StartRunning"), 1);
    EXPECT_EQ(log.Count("ui.ShowBoosts"), 1);
}

TEST_F(GameManagerTest, StartMovingIsADelayedCallThatAResetCancels)
{
    MakeFullRun();
    // StartPlaying is called directly with no frame after it, so StartMoving is still pending when
    // the reset comes.
    manager->StartPlaying();
    EXPECT_TRUE(manager->IsInvoking("StartMoving"));
    manager->ResetGame(false);
    Frames(3);
    EXPECT_EQ(log.Count("player.StartRunning"), 0);
    EXPECT_FALSE(attributes->isPlaying);
}

TEST_P(GameManagerHitGapTest, ASecondHitInsideTheStumbleWindowEndsTheRun)
{
    MakeFullRun(OneLife());
    Play();
    // The first hit only opens the window; it leaves no result even with one life.
    Hit();
    EXPECT_TRUE(manager->isDizzy);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);

    Seconds(GetParam().gapSeconds);
    Hit();
    // After 4.9 seconds about 0.1 is left on the timer, so the second hit is a catch. After 5.1
    // seconds the window has closed, so the same hit counts as a first one and opens a new window
    // with the timer back near 5. The tolerance of 0.05 leaves room for time spent in frames.
    if (GetParam().endsRun) {
        EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
        EXPECT_TRUE(manager->IsInvoking("ShowGameOver"));
    } else {
        EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
        EXPECT_TRUE(manager->isDizzy);
        EXPECT_NEAR(manager->dizzyTimer, 5.0f, 0.05f);
        EXPECT_FALSE(manager->IsInvoking("ShowGameOver"));
    }
}

// The generated names are EndsAfter49Tenths and StumblesAfter51Tenths. Tenths are used because a
// test name may not contain a decimal point.
INSTANTIATE_TEST_SUITE_P(Gaps, GameManagerHitGapTest,
                         ::testing::Values(HitGapCase{4.9f, true}, HitGapCase{5.1f, false}),
                         [](const ::testing::TestParamInfo<HitGapCase>& gap) {
                             return std::string(gap.param.endsRun ? "Ends" : "Stumbles") + "After" +
                                    std::to_string(static_cast<int>(gap.param.gapSeconds * 10)) + "Tenths";
                         });

TEST_F(GameManagerTest, TheStumbleWindowEndsAfterFiveSeconds)
{
    MakeFullRun(OneLife());
    Play();
    Hit();
    Seconds(4.9f);
    EXPECT_TRUE(manager->isDizzy);
    // The two waits add up to 5.1 seconds, so the flag is checked just before and just after the
    // limit.
    Seconds(0.2f);
    EXPECT_FALSE(manager->isDizzy);
}

TEST_F(GameManagerTest, ACatchShowsTheGameOverOneSecondLater)
{
    MakeFullRun(OneLife());
    Play();
    // Hit(true) is a catch by itself and needs no earlier stumble.
    Hit(true);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
    const float distance = attributes->distance;
    // The waits of 0.9 and 0.2 seconds bracket the one-second delay of ShowGameOver.
    Seconds(0.9f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 0);
    Seconds(0.2f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1);
    EXPECT_TRUE(ui->showSumGUI);
    EXPECT_TRUE(ui->showSaveMe);
    // A run with a result no longer advances.
    EXPECT_EQ(attributes->distance, distance);
}

TEST_F(GameManagerTest, HitsAfterTheRunHasAResultAreIgnored)
{
    MakeFullRun(OneLife());
    Play();
    Hit(true);
    Seconds(1.1f);
    // The first offer has already been shown, so a second catch would schedule another. The wait
    // after it is long enough for that one to appear and raise the count to 2.
    Hit(true);
    Seconds(1.1f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 1);
}

TEST_F(GameManagerTest, APaidReviveAfterTheCountdownRestoresLivesAndTeamAndResumes)
{
    MakeFullRun(OneLife(), true);
    Play();
    Hit(true);
    Seconds(1.1f);
    ASSERT_EQ(log.Count("ui.ShowGameOver"), 1);
    // Health is emptied by hand so that the later value of 1 can only come from the revive.
    manager->players[0].currHealth = 0;
    ASSERT_EQ(attributes->CharacterLife, 0);

    // The interface's three-second countdown ends in ResumeGame.
    Seconds(3.0f);
    // Waiting changes nothing in the controller: the run stays caught until ResumeGame is called.
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
    manager->ResumeGame();
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_EQ(attributes->CharacterLife, 1);
    EXPECT_EQ(manager->players[0].currHealth, 1);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_FALSE(ui->showSaveMe);
    EXPECT_FALSE(manager->isDizzy);
    const float distance = attributes->distance;
    Frames(10);
    EXPECT_GT(attributes->distance, distance);
}

TEST_F(GameManagerTest, AReviveBeforeTheOfferCancelsIt)
{
    MakeFullRun(OneLife());
    Play();
    Hit(true);
    // The revive comes halfway through the one-second delay. The further second carries the clock
    // to 1.5, past the moment the offer was due, so a count of zero means it was cancelled and not
    // merely late.
    Seconds(0.5f);
    manager->ResumeGame();
    Seconds(1.0f);
    EXPECT_EQ(log.Count("ui.ShowGameOver"), 0);
}

TEST_F(GameManagerTest, AFreeReviveResumesAtOnceWithoutRestoringCharacterLives)
{
    MakeFullRun(OneLife());
    Play();
    Hit(true);
    Seconds(1.1f);
    // This goes to the attributes and not through the manager as the paid revive does. PlayerLife
    // is refilled, but CharacterLife stays at 0.
    attributes->ResumeGame(false);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_EQ(attributes->CharacterLife, 0);
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    EXPECT_EQ(log.Count("ui.ShowTransitionEffect"), 1);
    EXPECT_EQ(log.Count("player.ResumeGameAfterDeath"), 1);
}

TEST_F(GameManagerTest, TheNextTeamCharacterTakesOverWhileLivesRemain)
{
    std::vector<std::string> died;
    auto sub = Orvel::MessageBroker::Subscribe(Orvel::Messages::GameCharacterDied,
                                               [&](std::string_view, const Orvel::MessageParameters* p) {
                                                   died.push_back((*p)["outfit"].get<std::string>());
                                               });
    MakeFullRun({}, true);
    ASSERT_EQ(manager->players.size(), 3u);
    ASSERT_NE(manager->avatar(), nullptr);
    Play();

    // Each catch costs one character life and moves on one outfit: this one leaves 2 lives and
    // IGC-002, the next leaves 1 and IGC-003, the third leaves 0. While lives remain the result is
    // back to Null by the time Hit returns, so play goes on and no offer is scheduled.
    Hit(true);
    EXPECT_EQ(died, std::vector<std::string>{"IGC-001"});
    EXPECT_EQ(manager->players[0].currHealth, 0);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");
    EXPECT_EQ(log.Count("dress IGC-002"), 1);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_EQ(attributes->CharacterLife, 2);
    EXPECT_FALSE(manager->IsInvoking("ShowGameOver"));

    Hit(true);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-003");
    Hit(true);
    // No lives left: the catch stands and the offer follows.
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
    EXPECT_TRUE(manager->IsInvoking("ShowGameOver"));

    // The change of outfit outlasts the run; the team is whole again.
    manager->ResetGame(true);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-003");
    for (const auto& member : manager->players) {
        EXPECT_EQ(member.currHealth, 1);
    }
}

// The team still has two fresh members here, which shows that the takeover depends on
// CharacterLife and not on the members' own health.
TEST_F(GameManagerTest, WithOneCharacterLifeNoTeamMemberTakesOver)
{
    MakeFullRun(OneLife(), true);
    Play();
    Hit(true);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-001");
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught);
    EXPECT_TRUE(manager->IsInvoking("ShowGameOver"));
}

TEST_F(GameManagerTest, AResetCommitsTheRunOnceAcrossTheNextStart)
{
    MakeFullRun();
    Play();
    const int coins = PlayerProfile::Coins();
    attributes->IncrementCoinCountBy(3);
    Frames(30);
    // Taken before the reset and cut to whole units, the form in which the profile reports
    // distance.
    const int distance = static_cast<int>(attributes->distance);
    ASSERT_GT(distance, 0);
    manager->ResetGame(false);
    EXPECT_EQ(PlayerProfile::Coins(), coins + 3);
    EXPECT_EQ(PlayerProfile::Distance(), distance);
    Play();
    // The second run earns no coins and is restarted straight after Play, so any growth in the
    // totals would be the first run committed again.
    manager->RestartGame();
    EXPECT_EQ(PlayerProfile::Coins(), coins + 3);
    EXPECT_EQ(PlayerProfile::Distance(), distance);
}

TEST_F(GameManagerTest, AClearedTrackIsLoadedAtOnceAndAResetTrackIsAwaited)
{
    auto* track = Engine::GameObject::Create("Track")->AddComponent<FakeTrack>();
    MakeFullRun();
    EXPECT_TRUE(ui->loadingPanel);
    track->loaded = true;
    Frames(1);
    EXPECT_FALSE(ui->loadingPanel);

    // ResetGame(false) resets the track once and keeps the loading panel up while loaded is false.
    // After ResetGame(true) the test does not touch loaded, yet a single frame takes the panel
    // down.
    track->loaded = false;
    manager->ResetGame(false);
    EXPECT_EQ(track->resets, 1);
    Frames(2);
    EXPECT_TRUE(ui->loadingPanel);

    manager->ResetGame(true);
    EXPECT_TRUE(track->cleared);
    Frames(1);
    EXPECT_FALSE(ui->loadingPanel);
}

TEST_F(GameManagerTest, ASecondControllerRemovesItselfAndTheRunStepsOnce)
{
    MakeFullRun();
    GameManager* first = manager;
    Engine::GameObject::Create("Again")->AddComponent<GameManager>();
    // A frame passes before counting so that the newcomer has had its chance to start and to be
    // removed.
    Frames(1);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<GameManager>().size(), 1u);
}

TEST_F(GameManagerTest, ABoardAbsorbsTheSecondHitAndTheWindowKeepsRunning)
{
    MakeFullRun(OneLife());
    Play();
    attributes->isBoardOn = true;
    Hit();
    Seconds(1.0f);
    Hit();
    EXPECT_EQ(log.Count("ui.SaveOnBoardActive"), 1);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    EXPECT_TRUE(manager->isDizzy);
    // The window opened at 5 and one second has passed, so about 4 remain. A value near 5 would
    // mean that the absorbed hit had restarted it.
    EXPECT_LT(manager->dizzyTimer, 4.1f);
}

TEST_F(GameManagerTest, AHeadOnHitWhileRidingABoardUsesTheBoardAtOnce)
{
    // Riding into a train's front: a hit that would end the run. Left to the
    // stumble window, the hero would stand against the train for good.
    MakeFullRun(OneLife());
    Play();
    attributes->isBoardOn = true;
    Hit(true);
    EXPECT_EQ(log.Count("ui.SaveOnBoardActive"), 1);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
    // The board is spent before a window can open, unlike after a plain Hit() on a board, which
    // leaves the hero dizzy.
    EXPECT_FALSE(manager->isDizzy);
}

TEST_F(GameManagerTest, HitsThePlayerControllerHandlesNeverOpenTheWindow)
{
    MakeFullRun(OneLife());
    Play();
    // The three flags are raised one at a time, so each has to keep the hit away from the
    // controller by itself. With one life, a single Hit(true) that got through would show as
    // Caught.
    attributes->isJetPackOn = true;
    Hit(true);
    attributes->isJetPackOn = false;
    attributes->IsHitByMovingObstacle = true;
    Hit(true);
    attributes->IsHitByMovingObstacle = false;
    attributes->HitBuildingEdge = true;
    Hit(true);
    EXPECT_FALSE(manager->isDizzy);
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);
}

// The Facebook gift announces the outfit it unlocked; the topic is all the
// controller sees, so an outfit the player does not own is not put on,
// whether the gift panel or a data script sent it.
TEST_F(GameManagerTest, TheFacebookGiftsTopicWearsOnlyAnOutfitThePlayerOwns)
{
    MakeFullRun({}, true);
    ASSERT_NE(manager->avatar(), nullptr);
    ASSERT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-001");
    const auto gift = [](const char* oid) {
        Orvel::MessageBroker::Publish(Orvel::Messages::FacebookConnectSuccess, "oid", oid);
    };

    gift("IGC-020");
    // The topic is written out as text here and must equal FacebookConnectSuccess; otherwise this
    // half would pass without the controller ever hearing the message.
    auto script = GameScriptManager::CreateScript(
        "gift", "messageBroker.Publish('//facebook/facebook_connect_complete', {oid = 'IGC-021'})");
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-001");
    EXPECT_EQ(log.Count("dress IGC-020") + log.Count("dress IGC-021"), 0);

    // Ownership is the only thing that changes between the refused gifts and this one.
    PlayerProfile::AddToUnlockedItems("IGC-005");
    gift("IGC-005");
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-005");
    EXPECT_EQ(log.Count("dress IGC-005"), 1);
}
