// A home with a live event, through the real game at a phone's size: the
// event stands in the home's cached events document and the save's server
// time is today's, so the event is in force from the first frame. The home
// shows the event button; a tap opens the popup; its action follows the
// event's link to the wardrobe, where the player tries the event's outfit.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/ShotPixels.h"

#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

constexpr const char* kEventId = "e2e-skater-tryout";
constexpr const char* kOutfit = "IGC-014";  // an outfit a new player does not own

// Times from launch (the splash cut short); places are window pixels of
// 540 x 960 measured on screenshots: the event button left of the hero
// above SETTINGS, then the popup's action button.
constexpr const char* kOpenAndFollow =
    "clock launch\n"
    "3 tap 270 909\n"
    "4.5 tap 270 806\n";
constexpr int kFrames = 60 * 6;

std::int64_t UtcNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Pictures outlive the test's home: in $KODRAN_SCREENSHOT's folder when it
// names one, else in the temporary folder.
void Keep(const fs::path& shot, const std::string& name)
{
    const char* named = std::getenv("KODRAN_SCREENSHOT");
    const fs::path folder = named && fs::is_directory(named) ? fs::path(named) : fs::temp_directory_path();
    std::error_code ec;
    fs::copy_file(shot, folder / name, fs::copy_options::overwrite_existing, ec);
}

bool HasStep(const GameReport& report, std::string_view e, std::string_view id)
{
    for (const Json& step : e2e::StepsNamed(report, e)) {
        if (step.value("id", "") == id) {
            return true;
        }
    }
    return false;
}

TEST(EventButtonSlowTest, ALiveEventsButtonOpensThePopupWhoseActionOpensTheLinkedScreen)
{
    const std::int64_t now = UtcNow();
    // The event is in force only on the server time's UTC day: a launch that
    // would cross midnight cannot show it.
    if (86'400 - now % 86'400 < 300) {
        GTEST_SKIP() << "too close to UTC midnight";
    }
    const fs::path home = e2e::FreshHome("event-button");
    // A first launch makes the profile; then the tutorial is behind the
    // player and the server last vouched for the clock just now.
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string device = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), device);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    save.doc["server_utc_time"] = std::to_string(now);
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, device));

    // Begun an hour ago, ending in two days: current for the whole launch.
    const Json event{{"_id", kEventId},
                     {"tp", "TRYOUT"},
                     {"nm", "Skater Try-out"},
                     {"ds", "Run as the skater for free until the event ends."},
                     {"st", now - 3'600},
                     {"et", now + 2 * 86'400},
                     {"dt", {{"id", kOutfit}, {"st", "Free try-out"}}},
                     {"dl", {{"screen", "cstore"}}}};
    fs::create_directories(e2e::DataDir(home) / "jsons");
    std::ofstream(e2e::DataDir(home) / "jsons" / "events") << Engine::JsonIO::Dump(Json{{"events", {event}}});

    const fs::path shot = home / "wardrobe.png";
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = kFrames,
                       .input = kOpenAndFollow,
                       .extra = {"--endless", "--quick-start", "--width", "540", "--height", "960", "--screenshot",
                                 shot.string()},
                       .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    Keep(shot, "event-wardrobe.png");
    ASSERT_TRUE(session.report && session.report->interfaceSteps) << session.reportError;
    const GameReport& report = *session.report;
    EXPECT_TRUE(HasStep(report, "event_button", kEventId)) << session.log;
    EXPECT_TRUE(HasStep(report, "event_popup", kEventId)) << session.log;
    const auto actions = e2e::StepsNamed(report, "event_action");
    ASSERT_EQ(actions.size(), 1u) << session.log;
    EXPECT_TRUE(actions.front().value("followed", false));

    // The wardrobe's gold heading stands where the home shows only the dark
    // mirsel counter.
    const e2e::ShotPixels pixels = e2e::ReadShot(shot);
    ASSERT_TRUE(pixels);
    const int heading = pixels.Count(220, 36, 520, 96, [](Engine::Color32 c) {
        return std::abs(c.r - 0xFF) < 40 && std::abs(c.g - 0xD6) < 40 && std::abs(c.b - 0x40) < 60;
    });
    EXPECT_GT(heading, 1500) << "the link opens the wardrobe";
}

}  // namespace
