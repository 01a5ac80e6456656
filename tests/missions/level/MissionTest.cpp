/*
 * Drives level missions through a run, from their documents and Lua scripts to the player's
 * profile. A test installs its documents first and then makes the run, because the run picks its
 * current mission from the sets and from what the profile already records as done. It then changes
 * PlayerGameStats by hand and lets time pass, so that the manager evaluates the script by itself,
 * or it asks the mission directly. Results are read back from the mission, the profile, the toasts
 * and the recorded messages. The mission manager is a single shared instance, so documents and
 * script data are reached through it and not through the run.
 */
#include "missions/support/MissionFixture.h"

#include "framework/messaging/Messages.h"
#include "missions/level/MissionScriptTypes.h"

using namespace MissionTestSupport;

namespace {

// Adds a scripted first mission, W, to the shared fixture. B and C beside it are ordinary
// statistic missions, which lets a test check that trouble in W's script stays in W.
class LevelMissionTest : public MissionTest {
protected:
    // Returns the first mission of the whole list, however many there are; at() throws when no
    // document has been loaded.
    std::shared_ptr<M::Mission> Only() { return M::MissionManager::Instance()->AllMissions().at(0); }

    // One set of three missions whose first has the given script.
    void UseScript(const std::string& code)
    {
        UseDocuments(Engine::Json::array({Set("S1", 1,
                                              Engine::Json::array({Engine::Json{{"id", "W"}, {"dc", "Collect RUN"},
                                                                                {"sort", 1}, {"code", code}},
                                                                   StatMission("B", 2, "jumps_in_run", 5),
                                                                   StatMission("C", 3, "jumps_in_run", 9)}))}));
    }
};

}  // namespace

// Completion is latched in the mission: the script decides until it first answers true, and after
// that the kept answer holds until ResetStatus.
TEST_F(LevelMissionTest, TheScriptReadsTheRunsStatisticsAndItsCompletionIsKept)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 4),
                                                               StatMission("B", 2, "jumps_in_run", 5),
                                                               StatMission("C", 3, "jumps_in_run", 9)}))}));
    MakeMissionRun();
    const auto mission = Only();
    EXPECT_EQ(manager->Level, 1);
    // Compares addresses: the run must hold the very object that the mission hands out, so a
    // change made through one is seen through the other.
    EXPECT_EQ(manager->CurrentMission.get(), mission->AsRunMission().get());

    manager->PlayerGameStats->jumps_in_run = 1;
    // 1 jump of the 4 needed gives 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(mission->CompletionPercentage(), 0.25f);
    EXPECT_EQ(mission->UpdateText(), "1 of 4");
    EXPECT_FALSE(mission->CheckStatus());
    manager->PlayerGameStats->jumps_in_run = 4;
    EXPECT_TRUE(mission->CheckStatus());
    // Once complete the script is no longer asked, even when the counter drops.
    manager->PlayerGameStats->jumps_in_run = 0;
    EXPECT_TRUE(mission->CheckStatus());
    // A finished mission shows its full goal, not a count such as "0 of 4".
    EXPECT_EQ(mission->UpdateText(), "Reach 4 jumps_in_run");
    // Dropping the kept completion makes the script count again, and it now sees 0 jumps of 4.
    mission->ResetStatus();
    EXPECT_FALSE(mission->CheckStatus());
}

TEST_F(LevelMissionTest, APlayedRunRecordsTheMissionAndToastsItsQuarters)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 4),
                                                               StatMission("B", 2, "jumps_in_run", 5),
                                                               StatMission("C", 3, "jumps_in_run", 9)}))}));
    MakeMissionRun();
    Play();
    // Each step lasts a little over a second, the interval at which the run judges its mission, so
    // each of the four counts is seen before the next one replaces it.
    for (int jumps = 1; jumps <= 4; ++jumps) {
        manager->PlayerGameStats->jumps_in_run = jumps;
        Seconds(1.1f);
    }
    // The fourth jump completes the mission and is recorded in the profile, so it brings no "4 of
    // 4" toast.
    EXPECT_EQ(ui->toasts, (std::vector<std::string>{"1 of 4", "2 of 4", "3 of 4"}));
    EXPECT_EQ(PlayerProfile::CompletedMissions().value("A", ""), "c");
    // B would need 5 jumps and the run made 4.
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("B"));
}

// The three script functions fail in three ways: checkStatus raises an error,
// getCompletionPercentage returns text where a number is expected, and getUpdateText is not
// defined at all. Each must fall back to its own default: false, 0 and an empty text.
TEST_F(LevelMissionTest, AFailingScriptGivesTheDefaultsAndTheRunGoesOn)
{
    UseScript("function checkStatus(data) error('broken') end\n"
              "function getCompletionPercentage() return 'half' end\n");
    MakeMissionRun();
    Play();
    const auto mission = Only();
    EXPECT_FALSE(mission->CheckStatus());
    EXPECT_EQ(mission->CompletionPercentage(), 0.0f);
    EXPECT_EQ(mission->UpdateText(), "");
    const float distance = attributes->distance;
    // Long enough for the run to evaluate the broken script by itself at least once, not just
    // through the direct calls above.
    Seconds(2.1f);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_GT(attributes->distance, distance);
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("W"));
    EXPECT_TRUE(ui->toasts.empty());
}

TEST_F(LevelMissionTest, AWordChallengeShowsTheCollectedLettersFromTheSharedData)
{
    // The script keeps the run's letters in the shared data, as letters arrive.
    UseScript("function checkStatus(data)\n"
              "  setWordChallenge('ABC')\n"
              "  setWordChallenge('XYZ')\n"
              "  setDataValue('word_collected', gameStats.word_collected)\n"
              "  return gameStats.word_collected == 'ABC'\n"
              "end\n"
              "function getCompletionPercentage() return 0 end\n"
              "function getUpdateText() return 'Collect ABC now' end\n");
    MakeMissionRun();
    Play();
    auto sub = Record("//dailymission");
    const auto mission = Only();
    // The script names its word inside checkStatus, so the status is asked before the word and its
    // letters are read.
    EXPECT_FALSE(mission->CheckStatus());
    ASSERT_TRUE(mission->IsWordChallenge());
    EXPECT_EQ(mission->NextAlphabet(), "A");
    // The script sets ABC and then XYZ each time it runs; the first word stays and the second call
    // changes nothing.
    EXPECT_EQ(mission->WordChallengeDisplay(), "ABC");
    EXPECT_EQ(manager->NextAlphabet(), "A");

    manager->HandleCollectLetter("A");
    manager->HandleCollectLetter("B");
    EXPECT_EQ(mission->NextAlphabet(), "C");
    // The letters collected so far stand between an opening and a closing mark, and the rest of
    // the word follows plain.
    EXPECT_EQ(mission->WordChallengeDisplay(), "[F7D900]AB[-]C");
    // The word inside the script's own text is replaced by the marked form; the words around it
    // are kept.
    EXPECT_EQ(mission->UpdateText(), "Collect [F7D900]AB[-]C now");
    // One message per letter. The second one carries the display as it stands after B, so the
    // letter is counted before the message goes out.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1].parameters, (Engine::Json{{"disp", "[F7D900]AB[-]C"}}));

    // The last letter completes the mission within this call; no time passes before the profile is
    // checked.
    manager->HandleCollectLetter("C");
    EXPECT_EQ(mission->NextAlphabet(), "");
    // With no letters left to show plain, the closing mark is dropped as well.
    EXPECT_EQ(mission->WordChallengeDisplay(), "[F7D900]ABC");
    EXPECT_TRUE(PlayerProfile::IsMissionCompleted("W"));
}

TEST_F(LevelMissionTest, WhatScriptsPrintGoesToTheMissionLog)
{
    UseScript("function checkStatus(data) print('checked') return false end\n"
              "function getCompletionPercentage() return 0 end\n"
              "function getUpdateText() return '' end\n");
    // No run is made here: the loaded documents are enough for a mission to evaluate its script.
    // The log is searched for the printed line, not compared as a whole, because it may hold other
    // text.
    Only()->CheckStatus();
    EXPECT_NE(M::MissionManager::MissionLog().find("checked\n"), std::string::npos);
}

// Enemy records are matched to missions by "mi". The three missions cover two records for one
// mission, a single record, and none.
TEST_F(LevelMissionTest, TheEnemyRecordGivesChaseEnvironmentAndCard)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 4),
                                                               StatMission("B", 2, "jumps_in_run", 5),
                                                               StatMission("C", 3, "jumps_in_run", 9)}))}),
                 Engine::Json::array({Engine::Json{{"mi", "A"}, {"et", "DOG"}, {"ct", "CHASE"}, {"env", "ext"}},
                                      Engine::Json{{"mi", "A"}, {"et", "GRAKKLE"}, {"ct", "RUN"}},
                                      Engine::Json{{"mi", "B"}, {"et", "GRAKKLE"}, {"ct", "RUN"}, {"env", "int"}}}));
    MakeMissionRun();
    const auto& all = M::MissionManager::Instance()->AllMissions();
    // A has two records and the first one counts: DOG and CHASE give the card D_Chase, and "ext"
    // gives OutsideEnv.
    EXPECT_EQ(all[0]->MissionChaseType(), "CHASE");
    EXPECT_EQ(all[0]->EnvType(), "OutsideEnv");
    EXPECT_EQ(all[0]->MissionCardTexture(), "D_Chase");
    EXPECT_EQ(all[1]->EnvType(), "HouseEnv");
    // The chase type RUN appears as Evade in the card's name.
    EXPECT_EQ(all[1]->MissionCardTexture(), "G_Evade");
    // Without an enemy record the chase type is empty and the place falls back to HouseEnv.
    EXPECT_EQ(all[2]->MissionChaseType(), "");
    EXPECT_EQ(all[2]->EnvType(), "HouseEnv");
    EXPECT_TRUE(manager->ShowCoins());
}

TEST_F(LevelMissionTest, ACompletedActiveSetIsClaimedInEndlessMode)
{
    // S2 is listed before S1 on purpose: the set's number, not its place in the document, decides
    // which is played first.
    UseDocuments(Engine::Json::array({Set("S2", 2,
                                          Engine::Json::array({StatMission("D", 1, "jumps_in_run", 1),
                                                               StatMission("E", 2, "jumps_in_run", 1),
                                                               StatMission("F", 3, "jumps_in_run", 1)})),
                                      Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 1),
                                                               StatMission("B", 2, "jumps_in_run", 1),
                                                               StatMission("C", 3, "jumps_in_run", 1)}))}));
    // Must come before the run is made, so that C, the first mission not yet done, becomes the
    // current one.
    PlayerProfile::AddMissionToCompletedList("A", "c");
    PlayerProfile::AddMissionToCompletedList("B", "c");
    MakeMissionRun();
    EXPECT_EQ(manager->CurrentMission->Id(), "C");
    EXPECT_EQ(manager->Level, 3);
    manager->AllowInfiniteRun = true;
    auto sub = Record("//mission/set_complete");
    Play();
    manager->PlayerGameStats->jumps_in_run = 1;
    Seconds(1.0f);
    // C was the last open mission of S1, so finishing it claims that set once and moves the player
    // on to S2.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].parameters["mid"], "S1");
    EXPECT_EQ(M::MissionManager::CurrentMissionSetId(), "S2");
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 2);
}

TEST_F(LevelMissionTest, EndlessRunsPlayThroughTheSetAndAClaimComesOnlyWithItsLastMission)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 1),
                                                               StatMission("B", 2, "jumps_in_run", 1),
                                                               StatMission("C", 3, "jumps_in_run", 1)})),
                                      Set("S2", 2,
                                          Engine::Json::array({StatMission("D", 1, "jumps_in_run", 1),
                                                               StatMission("E", 2, "jumps_in_run", 1),
                                                               StatMission("F", 3, "jumps_in_run", 1)}))}));
    MakeMissionRun();
    manager->AllowInfiniteRun = true;
    auto sub = Record("//mission/set_complete");
    // One run per mission: it is done in the run, the next run starts on.
    const struct {
        const char* played;
        int setNum;    // after the run
        int claims;    // missions_completed_count after it
    } runs[] = {{"A", 1, 0}, {"B", 1, 0}, {"C", 2, 1}, {"D", 2, 1}};
    for (const auto& run : runs) {
        if (run.played != std::string("A")) {
            // Later runs start over on the same manager, reset first and then start; the reset
            // must not bring back the mission just finished.
            manager->ResetGame(false);
            manager->StartMission();
        } else {
            Play();
        }
        ASSERT_TRUE(manager->CurrentMission) << run.played;
        EXPECT_EQ(manager->CurrentMission->Id(), run.played) << "not a replay of the mission done before";
        EXPECT_FALSE(manager->isReplayingMission) << run.played;
        // Play may begin some frames after the start. The limit of 10 keeps a run that never
        // begins from hanging the test.
        for (int i = 0; i < 10 && !attributes->isPlaying; ++i) {
            Frames(1);
        }
        manager->PlayerGameStats->jumps_in_run = 1;
        Seconds(1.0f);
        EXPECT_TRUE(PlayerProfile::IsMissionCompleted(run.played)) << run.played;
        EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), run.setNum) << run.played;
        // The multiplier follows the set number, so it goes 1, 1, 2, 2 over the four runs.
        EXPECT_EQ(PlayerProfile::ScoreMultiplier(), run.setNum) << run.played;
        EXPECT_EQ(PlayerProfile::MissionsCompleted(), run.claims) << run.played << ": a replay counts here too";
        EXPECT_EQ(published.size(), static_cast<std::size_t>(run.claims)) << run.played;
    }
    // Levels count on across sets: D is the first mission of S2 and comes after the three of S1.
    EXPECT_EQ(manager->Level, 4);
}

TEST_F(LevelMissionTest, AnEndlessRunOnToTheNextMissionBringsThatMissionsEnemyAndPlace)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 1),
                                                               StatMission("B", 2, "jumps_in_run", 1),
                                                               StatMission("C", 3, "jumps_in_run", 1)}))}),
                 Engine::Json::array({Engine::Json{{"mi", "A"}, {"et", "DOG"}, {"ct", "CHASE"}, {"env", "int"}},
                                      Engine::Json{{"mi", "B"}, {"et", "GRAKKLE"}, {"ct", "RUN"}, {"env", "ext"}}}));
    MakeMissionRun();
    manager->AllowInfiniteRun = true;
    Engine::GameObject* follower = Engine::GameObject::Create("EnemyFollower");
    Engine::GameObject* runner = Engine::GameObject::Create("EnemyRunner");
    manager->EnemyFollower = follower;
    manager->EnemyRunner = runner;
    // Puts A's enemy and place in effect first, so the checks at the end can see them change.
    manager->UpdateEnemy();
    ASSERT_EQ(manager->CurrentMission->Id(), "A");
    ASSERT_EQ(manager->EnvType, "HouseEnv");
    // Marks A as done without playing it, which leaves B as the first open mission of the set.
    PlayerProfile::AddMissionToCompletedList("A", "c");

    RunServices::Get().followActiveMissionSet();  // as the result's replay asks, before the track is laid again
    ASSERT_EQ(manager->CurrentMission->Id(), "B");
    EXPECT_EQ(manager->EnvType, "OutsideEnv");
    // B's chase type is RUN, so the runner is shown and the follower hidden.
    EXPECT_TRUE(runner->activeSelf());
    EXPECT_FALSE(follower->activeSelf());
}

// Starting with a mission already done means a replay in a level run. In an endless run it does so
// only if the player chose that mission on the map; otherwise the run moves on to the first
// mission not done.
TEST_F(LevelMissionTest, AnEndlessRunKeepsAReplayTheMapChoseAndLevelRunsReplayAsBefore)
{
    UseDocuments(Engine::Json::array({Set("S1", 1,
                                          Engine::Json::array({StatMission("A", 1, "jumps_in_run", 1),
                                                               StatMission("B", 2, "jumps_in_run", 1),
                                                               StatMission("C", 3, "jumps_in_run", 1)}))}));
    PlayerProfile::AddMissionToCompletedList("A", "c");
    MakeMissionRun();
    const auto b = manager->CurrentMission;  // level mode: the first level not done
    ASSERT_EQ(b->Id(), "B");
    const auto done = RunServices::Get().activeMissionSet()[0];
    ASSERT_EQ(done->Id(), "A");

    const struct {
        const char* what;
        bool endless;
        bool chosenOnTheMap;
        const char* plays;
        bool replay;
    } cases[] = {
        {"endless, the done mission left over", true, false, "B", false},
        {"endless, the done mission chosen on the map", true, true, "A", true},
        {"a level run, the done mission left over", false, false, "A", true},
    };
    for (const auto& c : cases) {
        // Each case sets the mode, the flag and the current mission again, because the start of
        // the case before has changed them.
        manager->AllowInfiniteRun = c.endless;
        manager->isReplayingMission = false;
        manager->CurrentMission = done;
        if (c.chosenOnTheMap) {
            // Takes the place of the map's choice. It comes after the current mission is set and
            // before the reset, so the start can tell a chosen mission from one left over.
            RunServices::Get().resetMissionStatsForMap();
        }
        // The count carries over from case to case, so the difference is compared. A replay adds 1
        // at the start itself, before anything is played.
        const int countBefore = PlayerProfile::MissionsCompleted();
        manager->ResetGame(false);
        manager->StartMission();
        EXPECT_EQ(manager->CurrentMission->Id(), c.plays) << c.what;
        EXPECT_EQ(manager->isReplayingMission, c.replay) << c.what;
        EXPECT_EQ(PlayerProfile::MissionsCompleted() - countBefore, c.replay ? 1 : 0) << c.what;
    }

    // A replay that ended before its mission was done again leaves its flag
    // up; the next endless run, of a mission not done, is no replay.
    manager->AllowInfiniteRun = true;
    manager->isReplayingMission = true;
    manager->CurrentMission = b;
    manager->ResetGame(false);
    manager->StartMission();
    EXPECT_FALSE(manager->isReplayingMission);
}

// Goes through the shipped missions and checks that each has an enemy and a script that starts out
// as not done.
TEST_F(LevelMissionTest, TheBuiltInMissionsHaveScriptsAndEnemies)
{
    // The game's own documents, not a cached copy.
    M::MissionManager::Instance()->Clear();
    // Both managers keep what they loaded, so both are emptied before the run is made.
    M::MissionEnemyManager::Instance()->Clear();
    MakeRun();
    const auto sets = M::MissionManager::Instance()->Items();
    ASSERT_TRUE(sets && !sets->empty());
    for (const auto& set : *sets) {
        // The tutorial's set holds the tutorial alone; every other set shows three missions.
        const bool tutorialSet = set == sets->front();
        ASSERT_GE(set->Missions().size(), tutorialSet ? 1u : 3u) << set->Id().value_or("");
        for (const auto& mission : set->Missions()) {
            const std::string id = mission->MissionId();
            EXPECT_NE(M::MissionEnemyManager::GetMissionEnemy(id), nullptr) << id;
            EXPECT_FALSE(mission->CheckStatus()) << id;
            EXPECT_EQ(mission->CompletionPercentage(), 0.0f) << id;
            // This is the check that tells a working script from a failing one: a failing script
            // also gives false and 0, but its text is empty.
            EXPECT_FALSE(mission->UpdateText().empty()) << id;
        }
    }
}

TEST_F(LevelMissionTest, TheRunJudgesItsMissionOncePerSecondOfPlay)
{
    // The script counts its own evaluations in the shared data.
    UseScript("function checkStatus(data)\n"
              "  setDataValue('checks', (getDataValue('checks') or 0) + 1)\n"
              "  return false\n"
              "end\n"
              "function getCompletionPercentage() return 0 end\n"
              "function getUpdateText() return 'not yet' end\n");
    MakeMissionRun();
    Play();
    const auto checks = [] {
        // The value is not a number until the script has run for the first time, and that counts
        // as 0 checks.
        const Engine::Json value = M::MissionManager::Instance()->GetDataValue("checks");
        return value.is_number() ? value.get<double>() : 0.0;
    };
    const double atStart = checks();
    Seconds(3.0f);
    // The start can fall anywhere between two checks, so 2 to 4 are accepted for the first three
    // seconds. Over the next four seconds the count must be exact.
    EXPECT_NEAR(checks() - atStart, 3.0, 1.0);
    const double afterThree = checks();
    Seconds(4.0f);
    EXPECT_EQ(checks() - afterThree, 4.0);
}

// None of the three functions ever returns, so each call has to be stopped from outside. The
// results are the same defaults as for a script that raises an error.
TEST_F(LevelMissionTest, AnEndlessScriptIsCutOffAndCountsAsNotDone)
{
    UseScript("function checkStatus(data) while true do end end\n"
              "function getCompletionPercentage() while true do end end\n"
              "function getUpdateText() while true do end end\n");
    MakeMissionRun();
    Play();
    const auto mission = Only();
    EXPECT_FALSE(mission->CheckStatus());
    EXPECT_EQ(mission->CompletionPercentage(), 0.0f);
    EXPECT_EQ(mission->UpdateText(), "");
    const float distance = attributes->distance;
    // The run also calls the script as time passes, and each call must end soon enough for play to
    // go on.
    Seconds(2.1f);
    EXPECT_TRUE(attributes->isPlaying);
    EXPECT_GT(attributes->distance, distance);
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("W"));
    // The other missions of the set, each with its own interpreter, still answer.
    manager->PlayerGameStats->jumps_in_run = 5;
    // B is not the run's current mission; it is asked directly and reads the same run statistics,
    // where 5 jumps are just enough.
    const auto b = M::MissionManager::Instance()->GetMissionById("B");
    EXPECT_TRUE(b->CheckStatus());
    EXPECT_EQ(b->UpdateText(), "Reach 5 jumps_in_run");
}

TEST_F(LevelMissionTest, ScriptsSeeMissionsSetsTheirCollectionAndPairs)
{
    UseScript("function checkStatus(data) return false end\n"
              "function getCompletionPercentage() return 0.25 end\n"
              "function getUpdateText() return 'a quarter' end\n");
    // Makes the mission types known to scripts before the reader script below is created and
    // handed a set and a pair.
    M::MissionScriptTypes::Register();
    MakeMissionRun();
    const auto set = M::MissionManager::ActiveMissionSet();
    // A script apart from any mission, which reads the objects passed to it. Missions is indexed
    // from 0, unlike a Lua table, so [0] is W, while sort order 2 gives B.
    auto script = GameScriptManager::CreateScript("reader", R"(
        function describe(set, pair)
          local first = set.Missions[0]
          local byOrder = set:GetMissionBySortOrder(2)
          return table.concat({set.Id, tostring(set.Multiplier), first.Id, first.UpdateText,
                               tostring(first.CompletionPercentage), tostring(first.IsComplete),
                               byOrder.Id, set.CurrentMission.Id, pair.Key, tostring(pair.Value)}, ',')
        end
        function mark(set) set.Missions[1].IsShownOnHome = true end
    )");
    M::ScriptKeyValuePair pair{"runs", Engine::Json(3)};
    // The script gets plain pointers, so set and pair have to stay alive in this test during the
    // calls.
    EXPECT_EQ(script->Execute<std::string>("describe", set.get(), &pair), "S1,1,W,a quarter,0.25,false,B,W,runs,3");
    // Writing from a script must reach the real mission and not a copy: index 1 is B, and the flag
    // is read back from the C++ side.
    script->Execute("mark", set.get());
    EXPECT_TRUE(set->Missions()[1]->IsShownOnHome);
}
