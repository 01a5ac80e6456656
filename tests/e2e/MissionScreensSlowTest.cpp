// The mission screens through the real game, headless at a phone's size: a
// level is chosen on the map and played through its mission card, and an
// endless launch completes a set over three runs, each replay opening the
// missions panel, which ticks the run's mission and, after the third, raises
// the multiplier. Read from the interface's journal in the session report.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(MissionScreensSlowTest, ASetDoneOverThreeRunsIsTickedOnThePanelAndRaisesTheMultiplier)
{
    const fs::path home = e2e::FreshHome("mission-screens");
    // Goals a run that ends at its first obstacles reaches: 5 coins, 50 m,
    // one jump.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}, {"60", "5"}, {"400", "50"}, {"20", "1"}});
    // A won run ends on its box: a click every half second on the box's
    // continue button (270, 206 from the bottom left) leads on; a jump every two.
    std::string input;
    for (int frame = 300; frame < 6000; frame += 30) {
        input += "@" + std::to_string(frame) + " click 270 206\n";
        if (frame % 120 == 60) {
            input += "@" + std::to_string(frame + 15) + " swipe up\n";
        }
    }
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = 6000,
                       .input = input,
                       .extra = {"--data", data.string(), "--endless", "--no-revive", "--width", "540", "--height", "960"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    const std::string journal = out.ToJson()["interface"].dump();

    // Each replay after a done mission ticks it on the panel: the set's bar
    // goes a third at a time, and the third run's tick completes it, raises
    // the multiplier and turns to the next set.
    std::vector<std::string> ticks;
    bool lastLevelUp = false;
    for (const auto& step : e2e::StepsNamed(out, "missions_ticked")) {
        EXPECT_EQ(step.value("ticked", 0), 1) << step.dump();
        ticks.push_back(step.value("progress", ""));
        lastLevelUp = step.value("level_up", false);
    }
    // The first tick is the tutorial's set of one.
    ASSERT_GE(ticks.size(), 4u) << journal;
    EXPECT_EQ(std::vector<std::string>(ticks.end() - 3, ticks.end()),
              (std::vector<std::string>{"33 % Complete", "66 % Complete", "100 % Complete"}))
        << journal;
    EXPECT_TRUE(lastLevelUp) << journal;
    const auto panels = e2e::StepsNamed(out, "missions_panel");
    ASSERT_GE(panels.size(), 2u) << journal;
    EXPECT_EQ(panels[panels.size() - 2].value("multiplier", ""), "3X") << journal;
    EXPECT_EQ(panels.back().value("multiplier", ""), "4X") << journal;

    // While the panel is up no mission is judged on the last run's numbers.
    bool panelUp = false;
    for (const Engine::Json& step : out.interfaceSteps.value_or(std::vector<Engine::Json>{})) {
        const std::string e = step.value("e", "");
        panelUp = e == "animated_missions" || (panelUp && e != "restart");
        EXPECT_FALSE(panelUp && e == "mission_complete") << step.dump() << " " << journal;
    }

    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    EXPECT_EQ(out.progress->multiplier, 3) << out.ToJson()["progress"].dump();
}

// Times count from launch, in real time; places are window pixels from the
// top left of 540 x 960: the home's PLAY (270, 705) at 5 s, level 1 on the
// map (322, 540) at 6.5 s, the card is in by 7 s and its PLAY (270, 626) is
// tapped at 7.5 s; the opening then plays until the run starts.
TEST(MissionScreensSlowTest, ALevelChosenOnTheMapWaitsOnItsCardUntilPlayIsTapped)
{
    const fs::path home = e2e::FreshHome("mission-card");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false, .autoplay = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));

    const e2e::GameSession session = e2e::PlayGame(
        {.home = home,
         .frames = 60 * 12,
         .input = "clock launch\n5 tap 270 705\n6.5 tap 322 540\n7.5 tap 270 626\n",
         .extra = {"--width", "540", "--height", "960", "--no-revive"},
         .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    const std::string journal = out.ToJson()["interface"].dump();
    const auto cards = e2e::StepsNamed(out, "mission_card");
    ASSERT_EQ(cards.size(), 1u) << journal;
    EXPECT_EQ(cards[0].value("mid", ""), "MIS1");
    EXPECT_EQ(cards[0].value("card", ""), "D_Chase");
    // The opening waits for the tap on the card's play, not for the map.
    const auto openings = e2e::StepsNamed(out, "cutscene");
    ASSERT_FALSE(openings.empty()) << journal;
    EXPECT_GE(openings[0].value("t", 0.0), 7.5) << journal;
    EXPECT_GT(openings[0].value("t", 0.0), cards[0].value("t", 0.0));
    ASSERT_TRUE(out.runs);
    EXPECT_EQ(out.runs->started, 1) << journal;
}

}  // namespace

namespace {

// The home at 540 x 960 with the tutorial behind the player, in endless
// mode, where the home shows its STATIONS button: the button's tap at 3 s
// opens the challenge panel, whose picture the launch keeps.
TEST(MissionScreensSlowTest, TheHomesStationsButtonOpensTheStationsPanel)
{
    const fs::path home = e2e::FreshHome("stations-panel");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false, .autoplay = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));
    const fs::path shot = home / "stations.png";
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home,
         .frames = 60 * 4,
         .input = "clock launch\n3 tap 103 527\n",
         .extra = {"--width", "540", "--height", "960", "--endless", "--quick-start", "--screenshot", shot.string()},
         .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_TRUE(fs::exists(shot));
    ASSERT_TRUE(session.report) << session.reportError;
    const auto opened = e2e::StepsNamed(*session.report, "stations_panel");
    ASSERT_EQ(opened.size(), 1u) << session.report->ToJson()["interface"].dump();
    EXPECT_EQ(opened[0].value("listed", -1), 0) << "no station done yet";
    EXPECT_FALSE(opened[0].value("current", "").empty()) << "the station in play is listed apart";
}

}  // namespace
