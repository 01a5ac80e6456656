// The first-run consent notice in the real game, headless at a phone's size:
// it opens over the home of a fresh install, a NO is kept in the save and the
// notice does not come back on the next launch, and an OK is kept as the
// player's yes. Places are window pixels of a 540 x 960 window, as measured
// on its screenshots: OK at 137, 807 and NO at 403, 807; the home is up
// (and the notice over it) by 6 s.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int kFrames = 60 * 9;
const std::vector<std::string> kPhone{"--width", "540", "--height", "960"};

std::string TapAt(int x, int y) { return "clock launch\n7 tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
const std::string kTapOk = TapAt(137, 807);
const std::string kTapNo = TapAt(403, 807);

// A stored flag as a number, whichever way the save wrote it; none when absent.
std::optional<long long> Flag(const Engine::Json& doc, const char* key)
{
    if (!doc.contains(key)) {
        return std::nullopt;
    }
    const Engine::Json& v = doc[key];
    if (v.is_number_integer()) {
        return v.get<long long>();
    }
    if (e2e::IsIntegerValue(v)) {
        return std::stoll(v.get<std::string>());
    }
    return std::nullopt;
}

Engine::Json LaunchAndRead(const std::filesystem::path& home, const std::string& input)
{
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = kFrames,
                                                    .input = input,
                                                    .stats = false,
                                                    .extra = kPhone,
                                                    .autoplay = false,
                                                    .noticeShown = false});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home));
    EXPECT_TRUE(save.good()) << save.why;
    return save.doc;
}

}  // namespace

TEST(ConsentNoticeSlowTest, ANoIsKeptAndTheNoticeDoesNotComeBack)
{
    const auto home = e2e::FreshHome("consent-no");
    const Engine::Json first = LaunchAndRead(home, kTapNo);
    EXPECT_EQ(Flag(first, "is_notif_shown"), 1) << first.dump();
    // Stored inverted: anything but 1 is "not accepted".
    EXPECT_NE(Flag(first, "notif_show"), 1) << first.dump();

    // Were the notice to open again, this tap would be its OK.
    const Engine::Json second = LaunchAndRead(home, kTapOk);
    EXPECT_NE(Flag(second, "notif_show"), 1) << "the refusal stands: " << second.dump();
}

TEST(ConsentNoticeSlowTest, AnOkIsKept)
{
    const auto home = e2e::FreshHome("consent-ok");
    const Engine::Json save = LaunchAndRead(home, kTapOk);
    EXPECT_EQ(Flag(save, "is_notif_shown"), 1) << save.dump();
    EXPECT_EQ(Flag(save, "notif_show"), 1) << save.dump();
}
