// Every main screen drawn at a small phone's size, the default and a large
// one: the splash, the home, a run and the result. The software renderer
// once crashed on the splash's stretched town at every size above 540x960,
// so each launch must end cleanly and its last frame show a real picture.

#include "e2e/GameProcess.h"
#include "e2e/support/GameDriver.h"
#include "platform/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Stage { Splash, Home, Run, Result };

struct Size {
    int width;
    int height;
};

void PrintTo(Stage s, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

struct ShotCase {
    Stage stage;
    Size size;
};

std::string StageName(Stage s)
{
    switch (s) {
    case Stage::Splash: return "Splash";
    case Stage::Home: return "Home";
    case Stage::Run: return "Run";
    case Stage::Result: return "Result";
    }
    return "?";
}

void PrintTo(Stage s, std::ostream* os) { *os << StageName(s); }

// Frames at which each screen is up on the seeded track (a first launch, so
// the tutorial level): the splash's first second; the home after a cut-short
// load; a few seconds into the run; the result, held, after the catch.
e2e::GameLaunch LaunchFor(const ShotCase& c, const fs::path& home, const fs::path& shot)
{
    e2e::GameLaunch launch{.home = home};
    launch.extra = {"--width", std::to_string(c.size.width), "--height", std::to_string(c.size.height),
                    "--screenshot", shot.string()};
    switch (c.stage) {
    case Stage::Splash:
        launch.frames = 40;
        launch.autoplay = false;
        break;
    case Stage::Home:
        launch.frames = 200;
        launch.autoplay = false;
        launch.extra.push_back("--quick-start");
        break;
    case Stage::Run:
        launch.frames = e2e::kAutoplayLeadFrames + 300;
        break;
    case Stage::Result:
        launch.frames = 1100;
        launch.extra.insert(launch.extra.end(), {"--no-revive", "--hold-result"});
        break;
    }
    return launch;
}

class ScreenSizesSlowTest : public ::testing::TestWithParam<std::tuple<Stage, Size>> {};

}  // namespace

TEST_P(ScreenSizesSlowTest, TheScreenDrawsAWholePictureAtThisSize)
{
    const ShotCase c{std::get<0>(GetParam()), std::get<1>(GetParam())};
    const std::string name = StageName(c.stage) + "-" + std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
    const fs::path home = e2e::FreshHome("screen-" + name);
    const fs::path shot = home / (name + ".png");
    const e2e::GameSession session = e2e::PlayGame(LaunchFor(c, home, shot));
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    switch (c.stage) {
    case Stage::Splash:
        // The main scene, and with it the run's interface, is not up yet.
        EXPECT_FALSE(out.runs);
        break;
    case Stage::Home:
        ASSERT_TRUE(out.runs);
        EXPECT_EQ(out.runs->started, 0);
        break;
    case Stage::Run:
        ASSERT_TRUE(out.run);
        EXPECT_TRUE(out.run->playing);
        EXPECT_GT(out.run->distance, 10.0f);
        break;
    case Stage::Result:
        ASSERT_TRUE(out.resultScreen);
        EXPECT_TRUE(out.resultScreen->showing);
        break;
    }

    const Engine::Image img = Engine::Image::LoadPNG(shot);
    ASSERT_EQ(img.width, c.size.width) << shot;
    ASSERT_EQ(img.height, c.size.height) << shot;
    // A whole picture: many colours, and no one colour over most of it (a
    // frame left clear, or one fill stretched over the screen).
    std::unordered_map<std::uint32_t, int> counts;
    for (const Engine::Color32& p : img.pixels) {
        ++counts[(std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b];
    }
    int commonest = 0;
    for (const auto& [colour, n] : counts) {
        commonest = std::max(commonest, n);
    }
    EXPECT_GT(counts.size(), 200u) << shot;
    EXPECT_LT(commonest, static_cast<int>(img.pixels.size() / 2)) << shot;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenSizesSlowTest,
    ::testing::Combine(::testing::Values(Stage::Splash, Stage::Home, Stage::Run, Stage::Result),
                       ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{1080, 1920})),
    [](const ::testing::TestParamInfo<std::tuple<Stage, Size>>& p) {
        const Size s = std::get<1>(p.param);
        return StageName(std::get<0>(p.param)) + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
    });
