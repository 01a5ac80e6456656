// The first mission as a player meets it, through the real game headless:
// the opening cutscene, the run with the dog at the hero's heels, the catch
// when the hero runs into the first obstacle, the closing cutscene, the
// result, and the next run on its own. Read from the interface's journal in
// the session report.

#include "e2e/support/GameDriver.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

GameReport Play(const std::string& name, int frames)
{
    // The run's end goes straight on to its result: no revive is offered.
    const e2e::GameSession session =
        e2e::PlayGame({.home = e2e::FreshHome(name), .frames = frames, .extra = {"--no-revive"}});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_TRUE(session.report) << session.reportError;
    return session.report.value_or(GameReport{});
}

// The journal read in order, one step at a time.
class Journal {
public:
    explicit Journal(const std::vector<Engine::Json>& entries) : entries_(entries) {}

    // The next entry of that kind (and tt, when given), skipping others.
    std::optional<Engine::Json> Next(const std::string& e, std::optional<int> tt = std::nullopt)
    {
        while (at_ < entries_.size()) {
            const Engine::Json& entry = entries_[at_++];
            if (entry.value("e", "") == e && (!tt || entry.value("tt", -1) == *tt)) {
                return entry;
            }
        }
        return std::nullopt;
    }
    int Count(const std::string& e, int tt) const
    {
        int n = 0;
        for (const auto& entry : entries_) {
            n += entry.value("e", "") == e && entry.value("tt", -1) == tt;
        }
        return n;
    }

private:
    const std::vector<Engine::Json>& entries_;
    std::size_t at_ = 0;
};

}  // namespace

TEST(ChaseMissionSlowTest, TheOpeningCutsceneLeadsToARunThatEndsCaughtThroughTheClosingCutsceneToTheResult)
{
    const GameReport out = Play("chase-caught", 1000);
    ASSERT_TRUE(out.interfaceSteps) << out.ToJson().dump();
    Journal j(*out.interfaceSteps);

    const auto opening = j.Next("cutscene", 0);
    ASSERT_TRUE(opening) << out.ToJson()["interface"].dump();
    const auto openingEnd = j.Next("timeline_end", 0);
    ASSERT_TRUE(openingEnd);
    // The cutscene played to its end rather than ending for want of a template.
    EXPECT_NEAR(openingEnd->value("t", 0.0), opening->value("t", 0.0) + 3.0, 0.1);
    ASSERT_TRUE(j.Next("start_game"));

    const auto over = j.Next("game_over");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->value("result", ""), "Caught");
    EXPECT_GT(over->value("distance", 0.0), 0.0);
    // The chaser made the catch: it stands on the hero's heels, not at its far offset.
    ASSERT_TRUE(over->contains("chaser_gap"));
    EXPECT_LT((*over)["chaser_gap"].get<double>(), 0.0);
    EXPECT_GT((*over)["chaser_gap"].get<double>(), -3.0);

    const auto closing = j.Next("closing_cutscene");
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->value("name", ""), "CutScene_A_Lose");
    const auto closingShown = j.Next("cutscene", 2);
    ASSERT_TRUE(closingShown);
    const auto closingEnd = j.Next("timeline_end", 2);
    ASSERT_TRUE(closingEnd);
    EXPECT_NEAR(closingEnd->value("t", 0.0), closingShown->value("t", 0.0) + 2.5, 0.1);

    const auto result = j.Next("result");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->value("result", ""), "Caught");
    EXPECT_NEAR(result->value("t", 0.0), closingEnd->value("t", 0.0), 0.02);

    // Nobody taps: the next run starts on its own, without the opening again.
    const auto replay = j.Next("restart");
    ASSERT_TRUE(replay);
    EXPECT_GT(replay->value("t", 0.0), result->value("t", 0.0) + 1.5);
    Journal all(*out.interfaceSteps);
    EXPECT_EQ(all.Count("cutscene", 0), 1);

    ASSERT_TRUE(out.runs);
    EXPECT_GE(out.runs->ended, 1);
    EXPECT_GE(out.runs->started, 2);
    EXPECT_EQ(out.runs->lastResult, GameAttribute::Result::Caught);
}

TEST(ChaseMissionSlowTest, DuringTheRunTheChaserRunsJustBehindTheHero)
{
    // Well into the first run, before its first obstacle.
    const GameReport out = Play("chase-running", 300);
    ASSERT_TRUE(out.player) << out.ToJson().dump();
    ASSERT_TRUE(out.player->running);
    ASSERT_TRUE(out.run);
    EXPECT_EQ(out.run->result, GameAttribute::Result::Null);
    ASSERT_TRUE(out.chaser);
    EXPECT_TRUE(out.chaser->active);
    EXPECT_TRUE(out.chaser->moving);
    const float gap = out.chaser->z - out.player->z;
    EXPECT_LT(gap, 0.0f);
    EXPECT_GT(gap, -2.0f);
}
