// Each kind of revive through the real game headless at a phone's size: the
// day's free one, one bought with mirsels and one earned with a video. On the
// seeded track the hero, never swerving, is caught at the train in the middle
// lane about 5.4 s into the run; the revive offer is tapped, and the run is
// looked at 2.5 s after it goes on again (the screenshot: the hero in the
// middle of the screen as before the catch; the report: running, ahead of
// the start, the dog at his heels) and again later, caught at the next train.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/ShotPixels.h"
#include "support/ScopedEnvironment.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPhone{"--width", "540", "--height", "960"};

// Well into the run, past the transition that opens it, before the catch.
constexpr int kRunningFrames = 420;

struct Kind {
    const char* name;
    bool freeUsed;      // today's free revive is already taken
    const char* tap;    // the offer's button, run time then window pixels
    int afterFrames;    // 2.5 s after the run goes on again
    int laterFrames;    // the next catch has been offered a revive
    const char* offer;  // how the journal names the first offer
};

// Window pixels as measured on screenshots: the free revive's REVIVE; the
// revive popup's REVIVE FOR and WATCH VIDEO. The video plays 4 s and the
// countdown that follows it 2.4 s.
const Kind kKinds[] = {
    {"Free", false, "6 tap 270 625", 720, 1300, "free"},
    {"Mirsels", true, "6 tap 270 600", 720, 1300, "paid"},
    {"Video", true, "6.5 tap 270 733", 1130, 1750, "paid"},
};

// The shirt of the hero in his default outfit, as the camera behind him sees
// it; nothing else in the middle of the track is that red.
bool Shirt(Engine::Color32 c) { return c.r >= 150 && c.g <= 120 && c.b <= 100 && c.r >= c.g + 70; }

// Where the hero runs in the middle lane, camera behind him.
int HeroPixels(const e2e::ShotPixels& shot) { return shot.Count(200, 380, 340, 700, Shirt); }

// A home whose save has had one launch, for the kinds that come after
// today's free revive: that one used, and the tutorial behind it, so the
// home has a video loaded by the time the run starts.
fs::path HomeWithFreeReviveUsed(const std::string& name)
{
    const fs::path home = e2e::FreshHome(name);
    EXPECT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    EXPECT_TRUE(save.good()) << save.why;
    save.doc["did_free_revive"] = 1;
    save.doc["freerevive_timestamp"] = save.doc.value("installed_date", std::int64_t{0});
    save.doc["shw_tutorial"] = 0;
    EXPECT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));
    return home;
}

// Each launch gets its own copy of the prepared home, as the first launch left it.
fs::path CopyOf(const fs::path& prepared, const std::string& name)
{
    const fs::path home = e2e::FreshHome(name);
    std::error_code ec;
    fs::copy(prepared, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    EXPECT_FALSE(ec) << ec.message();
    return home;
}

class ReviveSlowTest : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(ReviveSlowTest, TheRevivedHeroRunsOnInViewWithTheDogAtHisHeelsAndIsCaughtAgainLater)
{
    const Kind& kind = GetParam();
    const std::string tag = std::string("revive-") + kind.name;
    const fs::path prepared = kind.freeUsed ? HomeWithFreeReviveUsed(tag) : e2e::FreshHome(tag);

    // The same run before its catch, for how the hero looks on screen.
    const fs::path before = CopyOf(prepared, tag + "-before");
    std::vector<std::string> shotBefore = kPhone;
    shotBefore.insert(shotBefore.end(), {"--screenshot", (before / "shot.png").string()});
    const e2e::GameSession running =
        e2e::PlayGame({.home = before, .frames = kRunningFrames, .input = "# none\n", .extra = shotBefore});
    ASSERT_TRUE(running.exitedCleanly()) << running.log;
    const int heroBefore = HeroPixels(e2e::ReadShot(before / "shot.png"));
    ASSERT_GT(heroBefore, 300) << "no hero found in the running frame";

    const fs::path after = CopyOf(prepared, tag + "-after");
    std::vector<std::string> extra = kPhone;
    extra.insert(extra.end(), {"--screenshot", (after / "shot.png").string()});
    const e2e::GameSession revived = e2e::PlayGame(
        {.home = after, .frames = kind.afterFrames, .input = std::string(kind.tap) + "\n", .extra = extra});
    ASSERT_TRUE(revived.exitedCleanly()) << revived.log;
    ASSERT_TRUE(revived.report) << revived.reportError;
    const GameReport& out = *revived.report;

    const auto offers = e2e::StepsNamed(out, "revive_offer");
    ASSERT_EQ(offers.size(), 1u) << out.ToJson()["interface"].dump();
    EXPECT_EQ(offers[0].value("kind", ""), kind.offer);
    const float caughtAt = offers[0].value("distance", 0.0f);
    EXPECT_GT(caughtAt, 30.0f);
    ASSERT_TRUE(out.run && out.player && out.chaser) << out.ToJson().dump();
    EXPECT_EQ(out.run->result, GameAttribute::Result::Null) << "not running again";
    EXPECT_TRUE(out.run->playing);
    EXPECT_TRUE(out.player->running);
    EXPECT_GT(out.player->runTime, 2.0f) << "his run time stands still";
    EXPECT_GT(out.player->z, 10.0f) << "behind the start";
    EXPECT_GT(out.run->distance, caughtAt + 20.0f);
    // The dog is back at his heels, not left where it caught him.
    EXPECT_TRUE(out.chaser->active);
    EXPECT_TRUE(out.chaser->moving);
    EXPECT_LT(out.chaser->z - out.player->z, 0.0f);
    EXPECT_GT(out.chaser->z - out.player->z, -3.0f);

    const int heroAfter = HeroPixels(e2e::ReadShot(after / "shot.png"));
    EXPECT_GT(heroAfter, heroBefore / 2) << "the hero is not in view: " << heroAfter << " of " << heroBefore
                                         << " pixels; see " << (after / "shot.png").string();

    // Run on, he meets the next train, further down the track, and is offered
    // a revive again: one more mirsel, or the popup now the free one is used.
    const fs::path later = CopyOf(prepared, tag + "-later");
    const e2e::GameSession caughtAgain = e2e::PlayGame(
        {.home = later, .frames = kind.laterFrames, .input = std::string(kind.tap) + "\n", .extra = kPhone});
    ASSERT_TRUE(caughtAgain.exitedCleanly()) << caughtAgain.log;
    ASSERT_TRUE(caughtAgain.report && caughtAgain.report->player) << caughtAgain.reportError;
    const auto again = e2e::StepsNamed(*caughtAgain.report, "revive_offer");
    ASSERT_EQ(again.size(), 2u) << caughtAgain.report->ToJson()["interface"].dump();
    EXPECT_EQ(again[1].value("kind", ""), "paid");
    EXPECT_GT(again[1].value("distance", 0.0f), caughtAt + 50.0f);
    EXPECT_GT(caughtAgain.report->player->z, out.player->z + 20.0f) << "he ran on from where he was seen";
}

INSTANTIATE_TEST_SUITE_P(EachKind, ReviveSlowTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& kind) { return std::string(kind.param.name); });

// The revive video through the mediation: the settings put two networks in
// the first tier, the first (ironsource) never fills, so the show goes to the
// second (adcolony), and the run goes on as after any watched video.
TEST(ReviveMediationSlowTest, ACaughtRunIsRevivedByTheSecondNetworkWhenTheFirstFails)
{
    const TestSupport::ScopedEnvironment firstFails("KODRAN_ADS_FAIL_IRONSOURCE", "nofill");
    const fs::path home = CopyOf(HomeWithFreeReviveUsed("revive-mediation"), "revive-mediation-run");
    TestSupport::WriteFile(e2e::DataDir(home) / "jsons" / "adconfigsettings",
                           R"({"adconfigsettings":[{"pkg":"com.orvel.kodranrun","app":"Kodran Run","configs":[
                               {"adt":"Video","prov":"iron","pr":1,"grp":1,"isact":true},
                               {"adt":"Video","prov":"adc","pr":2,"grp":1,"isact":true}],"shwi":false,"max":1}]})");
    const Kind& video = kKinds[2];
    const e2e::GameSession revived = e2e::PlayGame(
        {.home = home, .frames = video.afterFrames, .input = std::string(video.tap) + "\n", .extra = kPhone});
    ASSERT_TRUE(revived.exitedCleanly()) << revived.log;
    ASSERT_TRUE(revived.report) << revived.reportError;
    const GameReport& out = *revived.report;
    ASSERT_EQ(e2e::StepsNamed(out, "revive_offer").size(), 1u) << out.ToJson()["interface"].dump();
    ASSERT_TRUE(out.run && out.player);
    EXPECT_TRUE(out.run->playing) << "revived";
    EXPECT_TRUE(out.player->running);
    EXPECT_NE(revived.log.find("[AdManager] video from adc for SAVEME"), std::string::npos) << revived.log;
    EXPECT_EQ(revived.log.find("[AdManager] video from iron"), std::string::npos);
}
