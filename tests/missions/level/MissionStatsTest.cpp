/*
 * Checks how a run's statistics are read and then folded over several runs. GetValue turns a key
 * and a run's record into a Json value, and UpdatedValue merges that value with the one already
 * stored. AfterRuns chains the two as a mission spread over runs would, feeding each result back
 * in as the next stored value. The later tests call each half alone, to pin down the edge cases
 * that a chain would hide.
 */
#include "missions/level/MissionStats.h"

#include "profile/GameStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvel::QuormKodran::Missions::MissionStats;
using Engine::Json;

// What a multi-run mission keeps after evaluating each run in turn.
Json AfterRuns(std::string_view key, const std::vector<GameStats>& runs)
{
    // A default Json is null and means that nothing is stored yet, so the first run goes through
    // the same merge as the later ones.
    Json stored;
    for (const auto& run : runs) {
        stored = MissionStats::UpdatedValue(key, MissionStats::GetValue(key, &run), stored);
    }
    return stored;
}

// Deaths go in through their own setter and jumps by name, so a chain can be run both on a special
// key and on a plain one.
GameStats RunWith(int deaths, int jumps)
{
    GameStats stats("session");
    stats.set_num_of_deaths(deaths);
    stats.SetItem("jumps_in_run", static_cast<float>(jumps));
    return stats;
}

}  // namespace

TEST(MissionStatsTest, ThreeRunsCountAsThreeFromTheFirstRunOn)
{
    const std::vector<GameStats> runs = {RunWith(1, 4), RunWith(1, 5), RunWith(1, 6)};
    // Each run yields 1 for this key, so the stored value goes 1, 2, 3.
    EXPECT_EQ(AfterRuns(MissionStats::TotalRuns, runs), Json(3.0));
    // One death in each run keeps the streak growing, the first run included.
    EXPECT_EQ(AfterRuns(MissionStats::TotalDeaths, runs), Json(3.0));
    // A plain statistic adds up over the runs, starting with the first.
    EXPECT_EQ(AfterRuns("jumps_in_run", runs), Json(15.0));
}

// For these keys a fresh 1 extends the streak, -1 leaves it alone, and the other numbers tried
// here, 0 and 2, set it back to 0.
TEST(MissionStatsTest, AStreakBreaksOnARunThatDoesNotMatchAndHoldsOnMinusOne)
{
    EXPECT_EQ(AfterRuns(MissionStats::TotalDeaths, {RunWith(1, 0), RunWith(2, 0)}), Json(0.0));
    // The streak goes 1, 0, 1: a broken streak can start again in the next run.
    EXPECT_EQ(AfterRuns(MissionStats::TotalDeaths, {RunWith(1, 0), RunWith(0, 0), RunWith(1, 0)}), Json(1.0));
    EXPECT_EQ(MissionStats::UpdatedValue(MissionStats::TotalDeaths, Json(2), Json(5.0)), Json(0.0));
    EXPECT_EQ(MissionStats::UpdatedValue(MissionStats::TotalDeaths, Json(-1), Json(5.0)), Json(5.0));
    EXPECT_EQ(MissionStats::UpdatedValue(MissionStats::TotalRuns, Json(1), Json(0)), Json(1.0));
    // A stored value that is not a number breaks the streak rather than growing it.
    EXPECT_EQ(MissionStats::UpdatedValue(MissionStats::TotalRuns, Json(1), Json("x")), Json(0.0));
}

TEST(MissionStatsTest, ValuesCombineByKind)
{
    struct Case {
        const char* name;
        Json calculated;
        Json stored;
        Json expected;
    };
    const Case cases[] = {
        {"numbers add", Json(3), Json(4.0), Json(7.0)},
        {"a first number starts the sum", Json(3.5), Json(), Json(3.5)},
        {"no fresh value keeps the stored", Json(), Json(4.0), Json(4.0)},
        {"letters are appended", Json("B"), Json("A"), Json("AB")},
        {"a first letter starts the text", Json("B"), Json(), Json("B")},
        {"text against a number keeps the number", Json("B"), Json(4.0), Json(4.0)},
        {"a number against text keeps the text", Json(2), Json("A"), Json("A")},
        {"other kinds keep the stored", Json::array({1}), Json(4.0), Json(4.0)},
    };
    for (const auto& c : cases) {
        // This key has no streak rule, so the kinds of the two Json values alone decide the
        // result.
        EXPECT_EQ(MissionStats::UpdatedValue("coins_earned_in_race", c.calculated, c.stored), c.expected) << c.name;
    }
}

TEST(MissionStatsTest, GetValueReadsTheRunsRecord)
{
    GameStats stats("session");
    stats.set_jetpack_used(2);
    stats.set_magnet_used(3);
    stats.set_key_used(4);
    stats.letters_collected = "Q";
    stats.SetItem("coins_earned_in_mission", 12);
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalRuns, &stats), Json(1));
    // Json compares 1 and 1.0 as equal, so the integer type needs a check of its own.
    EXPECT_TRUE(MissionStats::GetValue(MissionStats::TotalRuns, &stats).is_number_integer());
    // The sum is 2 jetpacks and 3 magnets; the 4 keys are left out, or it would be 9.
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalPowersUsed, &stats), Json(5.0));
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalJetPacksUsed, &stats), Json(2.0));
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalMagnetsUsed, &stats), Json(3.0));
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalKeysUsed, &stats), Json(4.0));
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalLettersCollected, &stats), Json("Q"));
    EXPECT_EQ(MissionStats::GetValue("coins_earned_in_mission", &stats), Json(12.0));
    // Without a record a plain statistic has no value, so nothing is added.
    EXPECT_TRUE(MissionStats::GetValue("coins_earned_in_mission", nullptr).is_null());
    // The run count does not depend on the record, so it is 1 even for null.
    EXPECT_EQ(MissionStats::GetValue(MissionStats::TotalRuns, nullptr), Json(1));
}

TEST(MissionStatsTest, OnlyTheCharacterCountNeedsNoRun)
{
    EXPECT_TRUE(MissionStats::IsNonRaceProperty(MissionStats::TotalCharactersOwned));
    EXPECT_FALSE(MissionStats::IsNonRaceProperty(MissionStats::TotalRuns));
    EXPECT_TRUE(MissionStats::IsMultiMissionProperty(MissionStats::TotalKeysUsed));
    // Letters have a key that GetValue can read, yet they do not count as a multi-mission
    // property.
    EXPECT_FALSE(MissionStats::IsMultiMissionProperty(MissionStats::TotalLettersCollected));
}
