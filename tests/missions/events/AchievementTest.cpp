/*
 * Checks achievements from run statistics up to the grouped ladders a screen shows.
 * AchievementStats answers named values from a run and combines a new reading with the stored one;
 * an Achievement judges its conditions on the combined value and then passes from complete to
 * rewarded; AchievementGroup gathers the levels of one ladder and picks the one to show.
 * Achievements are built from JSON documents in memory.
 */
#include "missions/events/Achievement.h"
#include "missions/events/AchievementGroup.h"
#include "missions/events/AchievementStats.h"

#include "profile/GameStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace M = Orvel::QuormKodran::Missions;
using Orvel::Core::DocRef;

namespace {

// The four numbers are deaths, jetpacks used, magnets used and powers collected, in that order;
// they are all ints, so swapping two compiles without complaint.
GameStats Stats(int deaths, int jetpacks, int magnets, int collected)
{
    GameStats stats("s");
    stats.set_num_of_deaths(deaths);
    stats.set_jetpack_used(jetpacks);
    stats.set_magnet_used(magnets);
    stats.set_total_powers_collected(collected);
    return stats;
}

std::shared_ptr<M::Achievement> Make(Engine::Json doc)
{
    return std::make_shared<M::Achievement>(DocRef::Make(std::move(doc)));
}

// Builds one level of a ladder: aid ties the levels together, al is the level and sort places the
// ladder among the others. Level("coins", 2, 2, true) has the id coins2 and the name coins 2. Its
// condition list is empty, since the grouping test needs no progress.
std::shared_ptr<M::Achievement> Level(const std::string& ladder, int level, int sort, bool rewarded)
{
    return Make(Engine::Json{{"id", ladder + std::to_string(level)},
                             {"nm", ladder + " " + std::to_string(level)},
                             {"img", "img_" + std::to_string(level)},
                             {"aid", ladder},
                             {"al", level},
                             {"sort", sort},
                             {"ir", rewarded},
                             {"cond", Engine::Json::array()}});
}

}  // namespace

// The used power-ups are a sum, 2 jetpacks and 3 magnets making 5, while the collected ones come
// from their own counter, 6. A name that is not known answers 0 and is no error.
TEST(AchievementStatsTest, TheRunStatisticsAnswerTheAchievementNamesInAnyCase)
{
    const GameStats stats = Stats(4, 2, 3, 6);
    struct Case {
        const char* key;
        float value;
    };
    for (const Case& c : {Case{"total_deaths", 4}, Case{"TOTAL_DEATHS", 4}, Case{"Total_PowerUp_Collected", 6},
                          Case{"total_powerup_used", 5}, Case{"total_won_races", 0}, Case{"anything", 0}}) {
        EXPECT_EQ(M::AchievementStats::GetValue(c.key, stats), Engine::Json(static_cast<double>(c.value))) << c.key;
    }
    // Installs the achievement names as a provider behind GameStats::GetField, so the same lookups
    // now work on the statistics object itself.
    M::AchievementStats::UseForRunStatistics();
    EXPECT_EQ(stats.GetField("TOTAL_DEATHS"), 4.0f);
    EXPECT_EQ(stats.GetField("total_powerup_used"), 5.0f);
    EXPECT_EQ(stats.GetField("no_such_name"), 0.0f);
    // The provider is static and would outlive this test; an empty one puts GetField back for the
    // tests that follow.
    GameStats::SetAchievementValueProvider({});
}

// Shows how a new reading meets the stored value. Streak names treat the reading as a signal,
// level replaces the stored value, and total_deaths adds up, 3 and 2 making 5. A streak with
// nothing stored gives 0 even for a win, and for total_deaths a reading that is not a number
// leaves the stored value alone.
TEST(AchievementStatsTest, EachNameCombinesByItsOwnRule)
{
    using A = M::AchievementStats;
    // A default Json is null and stands for a value that was never read or stored.
    const Engine::Json none;
    struct Case {
        std::string key;
        Engine::Json calculated;
        Engine::Json stored;
        Engine::Json expected;
    };
    for (const Case& c : std::vector<Case>{
             {"total_won_streak", 1, 4.0, 5.0},      // a won race grows the streak
             {"total_won_streak", -1, 4.0, 4.0},     // a race that does not count holds it
             {"total_won_streak", 0, 4.0, 0.0},      // a lost one ends it
             {"total_won_quick_streak", 2, 4.0, 0.0},
             {"total_won_streak", 1, none, 0.0},
             {"level", 7, 3.0, 7},                    // the latest reading stands
             {"total_deaths", 2.0, 3.0, 5.0},
             {"total_deaths", 2.0, none, 2.0},        // the first reading starts the count
             {"total_deaths", none, 3.0, 3.0},
             {"total_deaths", "x", 3.0, 3.0},
             {"total_deaths", 2.0, "x", "x"}}) {
        EXPECT_EQ(A::UpdatedValue(c.key, c.calculated, c.stored), c.expected)
            << c.key << " " << c.calculated << " " << c.stored;
    }
}

// Each call counts as a run of its own, so judging the same statistics three times gives 1, 2 and
// 3 deaths. The second call leaves two thirds of the goal; the third reaches it.
TEST(AchievementTest, DeathsAddUpOverRunsUntilTheLevelIsReached)
{
    const auto achievement = Make(Engine::Json{
        {"id", "ACH-1"},
        {"aid", "deaths"},
        {"cond", Engine::Json::array({Engine::Json{
                     {"prop", Engine::Json::array({"total_deaths"})}, {"op", "gte"}, {"val", 3}}})}});
    const GameStats run = Stats(1, 0, 0, 0);
    EXPECT_FALSE(achievement->CalculateStatus(run));
    EXPECT_FALSE(achievement->CalculateStatus(run));
    EXPECT_NEAR(achievement->CompletionPercentage(), 2.0f / 3.0f, 1e-6);
    EXPECT_TRUE(achievement->CalculateStatus(run));
    EXPECT_TRUE(achievement->IsComplete());
    EXPECT_TRUE(achievement->IsRaceAchievement());
    EXPECT_TRUE(achievement->Claim());
    EXPECT_TRUE(achievement->IsRewarded());
    // A reward is paid once: the second claim fails because the first has marked the achievement
    // rewarded.
    EXPECT_FALSE(achievement->Claim());
}

TEST(AchievementTest, ASavedStatusComesBackWithItsMarksLowered)
{
    const auto achievement = Level("coins", 1, 1, false);
    achievement->SetIsComplete(true);
    // Confirms the mark is raised first; otherwise the check that loading lowers it would prove
    // nothing.
    ASSERT_TRUE(achievement->IsDirty());
    const Engine::Json status{{"data", "{}"}, {"ic", false}, {"ir", true}, {"cp", "0.5"}};
    achievement->SetDataAndStatus(&status);
    EXPECT_TRUE(achievement->IsRewarded());
    EXPECT_TRUE(achievement->IsComplete());  // rewarded implies complete
    EXPECT_FALSE(achievement->IsDirty());
    EXPECT_FALSE(achievement->IsRecentlyCompleted());
    EXPECT_EQ(achievement->DataStr(), "{}");

    const auto open = Level("coins", 2, 1, false);
    // A status may hold just some of the keys; with ic and ir missing the achievement stays open.
    // The progress is stored as text and read back as a number.
    const Engine::Json partial{{"cp", "0.4"}};
    open->SetDataAndStatus(&partial);
    EXPECT_FALSE(open->IsComplete());
    EXPECT_FLOAT_EQ(open->CompletionPercentage(), 0.4f);
    const Engine::Json notAnObject = "text";
    // A status that is not an object is ignored, so the progress of 0.4 loaded before stays as it
    // was.
    open->SetDataAndStatus(&notAnObject);
    EXPECT_FLOAT_EQ(open->CompletionPercentage(), 0.4f);
}

TEST(AchievementGroupTest, LaddersGroupInOrderAndShowTheirActiveLevel)
{
    // The ladders are interleaved and runs comes first, yet coins must lead the result because its
    // sort value 2 is below 5.
    const std::vector<std::shared_ptr<M::Achievement>> all = {
        Level("runs", 1, 5, true), Level("coins", 1, 2, true), Level("runs", 2, 5, false),
        Level("coins", 2, 2, true), Level("runs", 3, 5, false)};
    const auto groups = M::AchievementGroup::GetAchievementGroups(all);
    ASSERT_EQ(groups.size(), 2u);

    // Every coins level is rewarded: the last one is shown, at no progress.
    const auto& coins = groups[0];
    EXPECT_EQ(coins.Name(), "coins 2");
    EXPECT_EQ(coins.AchievementLevel(), 2);
    EXPECT_EQ(coins.Image(), "img_2");
    EXPECT_EQ(coins.CompletionPercentage(), 0.0f);
    EXPECT_TRUE(coins.IsAllRewarded());

    const auto& runs = groups[1];
    ASSERT_EQ(runs.Achievements.size(), 3u);
    // The active level is the lowest one not yet rewarded, here level 2. The group holds the same
    // object that was passed in and not a copy.
    EXPECT_EQ(runs.ActiveAchievement(), all[2]);
    EXPECT_EQ(runs.Name(), "runs 2");
    EXPECT_EQ(runs.RewardedCount(), 1);
    EXPECT_FALSE(runs.IsAllRewarded());
}

// The template carries one condition and one reward, so a caller can fill in both without adding
// entries first.
TEST(AchievementTest, TheTemplateStartsAtLevelOne)
{
    const Engine::Json doc = M::Achievement::CreateNewAchievement();
    EXPECT_EQ(doc["id"], "ACH-00X");
    EXPECT_EQ(doc["al"], 1);
    EXPECT_EQ(doc["cond"].size(), 1u);
    EXPECT_EQ(doc["rwd"].size(), 1u);
}
