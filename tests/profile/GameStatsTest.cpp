/*
 * Checks the record of player statistics: values stored under names, counters raised by update
 * methods, the resets, the mission lists, the CSV export and access from a mission script. Named
 * values live in a float table, and the lookup adds computed totals and achievement names on top
 * of it. Most tests work on a local record, but the per-run provider, the save store, the export
 * file and the script registrations outlive a test. The tests that touch those have to restore
 * them, clear them or guard against doing it twice.
 */
#include "profile/GameStats.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

class GameStatsTest : public ::testing::Test {
protected:
    // The provider is static and may hold a lambda that refers to a record on the test's stack.
    // Left in place, it would point at a dead object in the next test.
    void TearDown() override { GameStats::SetPerRunRecordProvider(nullptr); }
};

void RegisterStatsOnce()
{
    // Registrations outlast the test, so the flag keeps a repeated run in the same process from
    // adding the type a second time.
    static bool done = false;
    if (!done) {
        done = true;
        GameScriptManager::AddHostRegistration({"GameStats", &GameStats::RegisterScriptType, {}});
    }
}

}  // namespace

TEST_F(GameStatsTest, GetFieldByNameAndCase)
{
    GameStats stats("s");
    // A known name that was never written and a name nobody knows both read as 0, so a caller
    // cannot tell them apart by the result.
    EXPECT_EQ(stats.GetField("num_of_deaths"), 0.0f);
    EXPECT_EQ(stats.GetField("jetpack_used"), 0.0f);  // neither in the table nor an achievement name

    // The amounts are chosen so that a total shows its source: powers used is 2 + 3 = 5, while
    // deaths give 4 and collected powers 6.
    stats.set_jetpack_used(2);
    stats.set_magnet_used(3);
    stats.set_num_of_deaths(4);
    stats.set_total_powers_collected(6);
    stats.SetItem("custom_goal", 2.5f);
    struct Case {
        const char* key;
        float expected;
    };
    // Names stored in the table must match exactly, so Custom_Goal gives 0. Achievement names
    // ignore case and may be spelled differently from the value they read: TOTAL_DEATHS finds the
    // 4 stored as num_of_deaths.
    for (const Case c : {Case{"total_powers_used", 5}, Case{"TOTAL_Powers_USED", 5}, Case{"num_of_deaths", 4},
                         // The table is case-sensitive and no achievement name matches.
                         Case{"NUM_OF_DEATHS", 0}, Case{"TOTAL_DEATHS", 4}, Case{"Total_PowerUp_Collected", 6},
                         Case{"total_powerup_used", 5}, Case{"custom_goal", 2.5f}, Case{"Custom_Goal", 0},
                         Case{"distance_in_run", 0}, Case{"", 0}}) {
        EXPECT_EQ(stats.GetField(c.key), c.expected) << c.key;
        EXPECT_EQ(stats.Item(c.key), c.expected) << c.key;
    }

    stats.letters_collected = "KOD";
    // Letters come back as text and totals as a float. std::get throws if the variant holds the
    // other type, so these lines check the type as well as the value.
    EXPECT_EQ(std::get<std::string>(stats.GetFieldValue("Letters_Collected")), "KOD");
    EXPECT_EQ(std::get<float>(stats.GetFieldValue("total_powers_used")), 5.0f);
}

TEST_F(GameStatsTest, IntegerNamedValuesReadTowardZero)
{
    GameStats stats("s");
    // Rounding down would give -3; cutting toward zero gives -2.
    stats.SetItem("num_of_deaths", -2.7f);
    EXPECT_EQ(stats.num_of_deaths(), -2);
    // A float this large has no int value, and a plain cast would be undefined. The reader has to
    // stop at the largest int.
    stats.SetItem("key_used", 1e20f);
    EXPECT_EQ(stats.key_used(), std::numeric_limits<int>::max());
    // A write adds an entry that was not there.
    EXPECT_EQ(stats._VALUES.count("coins_spent_in_mission"), 0u);
    // The first update starts the missing entry from 0, and the negative one is subtracted: 30 - 5
    // = 25.
    stats.UpdateCoinsSpentInMissionBy(30);
    stats.UpdateCoinsSpentInMissionBy(-5);
    EXPECT_EQ(stats.GetField("coins_spent_in_mission"), 25.0f);
}

// The same lane number does not mean the same lane for each counter: 2 puts coins in the center
// but rolls in the right lane. The totals grow whatever the lane, so the rolls come to 1 + 3 = 4
// while the right lane stays at 1.
TEST_F(GameStatsTest, LanesAreRoutedAsThePlayerControllerCountsThem)
{
    GameStats stats("s");
    stats.UpdateCoinsEarnedInRace(5, 2);
    stats.UpdateRollsBy(1, 2);
    stats.UpdateRunTimeBy(1.5f, -1);
    stats.UpdateCoinsEarnedInRace(2, -1);
    stats.UpdateRollsBy(3, 0);
    EXPECT_EQ(stats.coins_in_center_lane, 5.0f);
    EXPECT_EQ(stats.rolls_in_right_lane, 1);
    EXPECT_EQ(stats.time_in_left_lane, 1.5f);
    EXPECT_EQ(stats.coins_in_left_lane, 2.0f);
    EXPECT_EQ(stats.coins_earned_in_race(), 7.0f);
    EXPECT_EQ(stats.rolls_in_run(), 4);
    EXPECT_EQ(stats.run_time(), 1.5f);
}

TEST_F(GameStatsTest, ObstacleCountersRaiseThePerRunRecordsDodges)
{
    GameStats perRun("run");
    GameStats session("session");
    GameStats::SetPerRunRecordProvider([&] { return &perRun; });
    session.UpdateJumpOverCones(1);
    session.UpdateJumpOverObstacles(2);
    session.UpdateRollUnderObstaclesBy(3);
    // The three updates add 1 + 2 + 3 dodges to the run's record. The session keeps the obstacle
    // counts but none of the dodges, so nothing is counted twice.
    EXPECT_EQ(perRun.dodges_in_run, 6);
    EXPECT_EQ(session.dodges_in_run, 0);
    EXPECT_EQ(session.jump_over_cones, 1);
    EXPECT_EQ(session.roll_under_obstacles, 3);

    // Without a run controller the record counts its own dodges.
    GameStats::SetPerRunRecordProvider(nullptr);
    session.UpdateJumpOverCones(1);
    EXPECT_EQ(session.dodges_in_run, 1);
}

TEST_F(GameStatsTest, MissionListsHoldEachIdOnce)
{
    GameStats stats("s");
    stats.AddToRecentDone("m1");
    stats.AddToRecentDone("m1");
    stats.AddToAlreadyDone("m2");
    EXPECT_EQ(stats.RecentDoneList.size(), 1u);
    EXPECT_TRUE(stats.IsRecentlyDone("m1"));
    EXPECT_FALSE(stats.IsRecentlyDone("m2"));
    EXPECT_TRUE(stats.IsAlreadyDone("m2"));
    EXPECT_TRUE(stats.HasRecentlyDoneMission());
    // The end of a run must not lose missions that were just completed; the recent list goes only
    // when it is cleared by name, and that leaves the already done list alone.
    stats.ResetSingleRunStats();
    EXPECT_TRUE(stats.HasRecentlyDoneMission());
    stats.ClearRecentDone();
    EXPECT_FALSE(stats.HasRecentlyDoneMission());
    EXPECT_TRUE(stats.IsAlreadyDone("m2"));
}

TEST_F(GameStatsTest, ResetsClearTheirOwnFieldsOnly)
{
    GameStats stats("s");
    stats.ramp_climbs = 4;
    stats.set_jetpack_used(2);
    stats.set_key_used(3);
    stats.jumps_in_run = 7;
    stats.tokens_in_mysterybox = 2;
    stats.word_collected = "KO";
    stats.letters_collected = "KO";
    stats.set_daily_challenge_completed(true);
    stats.currentRuns = 5;

    // Tokens, the collected word and the daily challenge belong to the mission set. Jumps and
    // letters belong to the run and must survive this call.
    stats.ResetMissionSetStats();
    EXPECT_EQ(stats.tokens_in_mysterybox, 0);
    EXPECT_EQ(stats.word_collected, "");
    EXPECT_FALSE(stats.daily_challenge_completed());
    EXPECT_EQ(stats.jumps_in_run, 7);
    EXPECT_EQ(stats.letters_collected, "KO");

    EXPECT_FALSE(stats.shouldShowTutorial);
    // Besides clearing the run's counters, this reset turns the tutorial flag on. Ramp climbs,
    // jetpacks used and the run count pass through both resets unchanged.
    stats.ResetSingleRunStats();
    EXPECT_TRUE(stats.shouldShowTutorial);
    EXPECT_EQ(stats.jumps_in_run, 0);
    EXPECT_EQ(stats.key_used(), 0);
    EXPECT_EQ(stats.letters_collected, "");
    EXPECT_EQ(stats.ramp_climbs, 4);
    EXPECT_EQ(stats.jetpack_used(), 2);
    EXPECT_EQ(stats.currentRuns, 5);
}

TEST_F(GameStatsTest, ResetSessionMakesANewGuid)
{
    GameStats stats("first");
    stats.ResetSession();
    // A copy, because the second reset overwrites session_id.
    const std::string a = stats.session_id;
    stats.ResetSession();
    EXPECT_NE(a, stats.session_id);
    // The pattern is that of a random (version 4) UUID in lower case: the third group starts with
    // 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << a;
}

TEST_F(GameStatsTest, TheProfileTotalsComeFromTheSaveStore)
{
    // The totals bypass the record: 12 is put into the store alone, and the two totals not set
    // here read as 0.
    LocalStorage::Instance().SetInt("total_runs", 12);
    GameStats stats("s");
    EXPECT_EQ(stats.TotalRuns(), 12);
    EXPECT_EQ(stats.TotalRacesWon(), 0);
    EXPECT_EQ(stats.TotalDeaths(), 0);
}

TEST_F(GameStatsTest, TheExportWritesItsHeaderOnce)
{
    const auto path = Engine::Application::persistentDataPath() / "GameStats.csv";
    // The export appends, so rows from an earlier run would upset the count. From no file, two
    // writes give one header and two rows, three lines.
    std::filesystem::remove(path);
    GameStats stats("s");
    stats.player_name = "Ana, the runner";
    stats.jumps_in_run = 9;
    GameStats::WriteGameStatsToFile(stats);
    GameStats::WriteGameStatsToFile(stats);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "start_time,player_level,player_name,player_avatar,player_time,num_of_deaths,jetpack_collected,"
              "jetpack_used,magnets_collected_in_run,magnet_used,key_collected,key_used,coins_earned_in_race,"
              "jetpack_upgrade_level,magnet_upgrade_level,total_coins,total_letters_collected,win_margin,total_hits,"
              "total_hit_by,video_ads,coins_earned_in_mission,coins_spent_in_mission,jumps_in_run");
    EXPECT_EQ(lines[1], lines[2]);
    // The name contains a comma and has to be quoted, or the columns after it would shift by one.
    EXPECT_TRUE(lines[1].starts_with("0,0,\"Ana, the runner\","));
    EXPECT_TRUE(lines[1].ends_with(",9"));
}

TEST_F(GameStatsTest, AMissionScriptReadsTheStatsTableByName)
{
    RegisterStatsOnce();
    // Held by pointer so that the record can be destroyed below while the script still has its
    // global.
    auto stats = std::make_unique<GameStats>("run");
    stats->set_jetpack_used(1);
    stats->set_magnet_used(2);
    stats->jumps_in_run = 4;
    stats->letters_collected = "KOD";
    auto script = GameScriptManager::CreateScript("mission-jumps", R"(
        function checkStatus(data)
            return gameStats:GetField('total_powers_used') >= data.powers and gameStats.jumps_in_run >= 5
        end
        function getCompletionPercentage() return gameStats.jumps_in_run / 5 end
        function getUpdateText() return gameStats:GetFieldValue('letters_collected') .. ' ' .. gameStats:GetField('nothing') end
        function jump() gameStats:UpdateJumpsBy(1) gameStats.num_of_deaths = 2 end
    )");
    script->SetGlobal("gameStats", stats.get());
    // The powers suffice, 1 + 2 = 3, but 4 jumps are below 5. After jump() has run, the same call
    // succeeds.
    EXPECT_FALSE(script->Execute<bool>("checkStatus", Engine::Json{{"powers", 3}}));
    EXPECT_FLOAT_EQ(script->Execute<float>("getCompletionPercentage"), 0.8f);
    script->Execute("jump");
    EXPECT_EQ(stats->jumps_in_run, 5);
    // The script assigned num_of_deaths like a plain member, and the write must land in the table
    // that GetField reads.
    EXPECT_EQ(stats->GetField("num_of_deaths"), 2.0f);
    EXPECT_TRUE(script->Execute<bool>("checkStatus", Engine::Json{{"powers", 3}}));
    EXPECT_EQ(script->Execute<std::string>("getUpdateText"), "KOD 0");

    // A record that is gone makes the call fail, not the game.
    stats.reset();
    // The script's global still names the destroyed record. The binding has to notice this and
    // return an error text with a false value.
    const auto r = script->ExecuteResult<bool>("checkStatus", Engine::Json{{"powers", 3}});
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.error.find("no longer exists"), std::string::npos) << r.error;
}
