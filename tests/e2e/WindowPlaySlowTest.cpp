// The first minute of a player at a real window: the game opens its SDL
// window on a virtual X server of the test's own (the window back end and
// its renderer, not the headless one), and gets real mouse and key events
// from outside, through the X server: PLAY on the home, level 1 on the map,
// its mission card's PLAY, Space over the opening cutscene, the run steered
// with arrow keys and mouse drags, Escape for the pause and a click on
// RESUME, then the quit a desktop sends (SIGTERM). The report says the run
// happened and the pause was taken; pictures of the screen are kept (see Keep).
// Skips where Xvfb or xdotool is not installed (scripts/setup installs both).
//
// Places are fractions of the window's size, read from its screenshots at
// 540 x 960 and aimed at the middle of big targets, so a button that moves a
// little is still hit. Waits are real time, as a player's are, except for
// those the machine's speed decides, which watch the screen: the home's PLAY
// after the load, the run's pause button after the map and the cutscene.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/VirtualDisplay.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Where things are, as fractions of the window (from the top left).
struct Spot {
    double x;
    double y;
};
constexpr Spot kPlay{0.50, 0.735};     // the home's big green PLAY
constexpr Spot kPlayDisc{0.40, 0.735};  // its green, left of the white arrow on it
constexpr Spot kLevelOne{0.596, 0.55};  // level 1's disc on the map, the current level
constexpr Spot kCardPlay{0.50, 0.652};  // PLAY on the level's mission card
constexpr Spot kResume{0.50, 0.46};    // RESUME on the pause panel
constexpr Spot kTrack{0.50, 0.70};     // where a swipe starts, over the track below the hero

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Asks `done` a few times a second until it holds or `seconds` have passed.
template <class Done>
bool WaitFor(double seconds, Done done)
{
    for (const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(seconds));
         Clock::now() < deadline; Sleep(0.1)) {
        if (done()) {
            return true;
        }
    }
    return false;
}

// DISPLAY and SDL's drivers for the launches of one test, put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The real game in its window, and the player's hands on it.
class Player {
public:
    Player(const e2e::VirtualDisplay& display, std::string window, int width, int height)
        : display_(display), window_(std::move(window)), width_(width), height_(height)
    {
    }

    std::string X(Spot s, double dx = 0) const { return std::to_string(static_cast<int>(s.x * width_ + dx)); }
    std::string Y(Spot s, double dy = 0) const { return std::to_string(static_cast<int>(s.y * height_ + dy)); }

    // A press held as long as a finger's, and let go where it was pressed.
    bool Click(Spot s) const
    {
        return display_
                   .Xdo({"mousemove", "--window", window_, X(s), Y(s), "mousedown", "1", "sleep", "0.08", "mouseup",
                         "1"})
                   .code == 0;
    }
    bool Key(const std::string& name) const
    {
        return display_.Xdo({"key", "--delay", "80", name}).code == 0;
    }
    // A drag of `dx`, `dy` pixels over about a fifth of a second, so the
    // game sees the pointer move while the button is held.
    bool Drag(double dx, double dy) const
    {
        std::vector<std::string> args{"mousemove", "--window", window_, X(kTrack), Y(kTrack), "mousedown", "1"};
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i) {
            const double f = static_cast<double>(i) / kSteps;
            args.insert(args.end(), {"sleep", "0.03", "mousemove", "--window", window_, X(kTrack, dx * f),
                                     Y(kTrack, dy * f)});
        }
        args.insert(args.end(), {"mouseup", "1"});
        return display_.Xdo(args).code == 0;
    }

private:
    const e2e::VirtualDisplay& display_;
    std::string window_;
    int width_;
    int height_;
};

// The share of green pixels in a square around a spot, a tenth of the
// screen's width across.
double GreenShare(const Engine::Image& img, Spot s)
{
    const int cx = static_cast<int>(s.x * img.width);
    const int cy = static_cast<int>(s.y * img.height);
    const int r = std::max(2, img.width / 20);
    long green = 0;
    long n = 0;
    for (int y = std::max(0, cy - r); y < std::min(img.height, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x < std::min(img.width, cx + r); ++x) {
            const Engine::Color32 c = img.pixels[static_cast<std::size_t>(y) * img.width + x];
            green += c.g > c.r + 40 && c.g > c.b + 40;
            ++n;
        }
    }
    return n ? static_cast<double>(green) / static_cast<double>(n) : 0.0;
}

// The run's HUD is up: its pause button's white bars in the top right
// corner, a few hundredths of it. Nothing else there is white: the home and
// the map keep a counter with a coloured number there, a cutscene the sky,
// and the key itself is translucent, so its colour is the scene's.
bool PauseButtonShows(const Engine::Image& img)
{
    long white = 0;
    long n = 0;
    for (int y = img.height * 2 / 100; y < img.height * 11 / 100; ++y) {
        for (int x = img.width * 78 / 100; x < img.width * 97 / 100; ++x) {
            const Engine::Color32 c = img.pixels[static_cast<std::size_t>(y) * img.width + x];
            white += std::min({c.r, c.g, c.b}) > 215;
            ++n;
        }
    }
    return white * 100 > n && white * 100 < n * 15;  // between 1% and 15%
}

// How many different colours a picture has, counted on a coarse grid: a
// window that draws nothing, or one flat colour, has a handful.
std::size_t Colours(const Engine::Image& img)
{
    std::set<std::uint32_t> seen;
    for (int y = 0; y < img.height; y += 4) {
        for (int x = 0; x < img.width; x += 4) {
            const Engine::Color32 c = img.pixels[static_cast<std::size_t>(y) * img.width + x];
            seen.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    }
    return seen.size();
}

// Pictures outlive the test's home: in $KODRAN_SCREENSHOT's folder when it
// names one, else in the temporary folder, as window-play-<what>.png.
std::filesystem::path Keep(const Engine::Image& img, const std::string& what)
{
    const char* named = std::getenv("KODRAN_SCREENSHOT");
    const std::filesystem::path folder = named && std::filesystem::is_directory(named)
                                             ? std::filesystem::path(named)
                                             : std::filesystem::temp_directory_path();
    const std::filesystem::path file = folder / ("window-play-" + what + ".png");
    EXPECT_TRUE(img.width > 0 && img.SavePNG(file)) << file;
    std::cout << "screenshot: " << file.string() << "\n";
    return file;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the interface's steps, in order.
std::vector<std::string> StepNames(const std::vector<Engine::Json>& steps)
{
    std::vector<std::string> names;
    for (const Engine::Json& step : steps) {
        names.push_back(step.value("e", ""));
    }
    return names;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& names, const std::string& name, std::size_t from = 0)
{
    for (std::size_t i = from; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// A number from xdotool's `--shell` output, e.g. WIDTH=540.
int ShellValue(const std::string& out, const std::string& key)
{
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key + "=", 0) == 0) {
            return std::atoi(line.c_str() + key.size() + 1);
        }
    }
    return 0;
}

TEST(WindowPlaySlowTest, TheFirstMinuteInARealWindowWithRealInput)
{
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (e2e::VirtualDisplay::FindProgram(program).empty()) {
            GTEST_SKIP() << program << " is not installed (scripts/setup installs xvfb and xdotool)";
        }
    }
    const auto home = e2e::FreshHome("window-play");
    // A first launch makes the profile; its tutorial is then behind the
    // player, whose first minute is a level of their own.
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));

    const e2e::VirtualDisplay display(kWidth, kHeight, home / "x");
    ASSERT_TRUE(display.ok()) << display.error();
    const ScopedEnv displayEnv("DISPLAY", display.name());
    const ScopedEnv videoEnv("SDL_VIDEODRIVER", "x11");
    // No sound card here; the game's mixer still runs on SDL's silent device.
    const ScopedEnv audioEnv("SDL_AUDIODRIVER", "dummy");
    // SDL unloads the GL driver with the window, so what the driver still
    // held reads as leaked and can no longer be named to be suppressed; the
    // game's own code is leak-checked by every headless test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan && *asan ? std::string(asan) + ":" : "";
    const ScopedEnv leakEnv("ASAN_OPTIONS", asanBefore + "detect_leaks=0");

    const pid_t game = e2e::StartGame({"--home", home.string(), "--seed", "5", "--width", std::to_string(kWidth),
                                       "--height", std::to_string(kHeight), "--stats",
                                       e2e::ReportPath(home).string()},
                                      e2e::LogPath(home));
    ASSERT_GT(game, 0);
    // The quit a desktop sends; SDL turns it into the window's own quit.
    const auto stop = [&] {
        ::kill(game, SIGTERM);
        for (const auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline;) {
            if (const std::optional<e2e::GameEnd> end = e2e::PollGame(game)) {
                return *end;
            }
            Sleep(0.05);
        }
        ::kill(game, SIGKILL);
        e2e::WaitGame(game);
        return e2e::GameEnd{};  // reads as neither exited nor signalled: it hung
    };

    // The window, then its size: every place is taken from it.
    std::string window;
    WaitFor(30, [&] {
        const e2e::VirtualDisplay::Run found = display.Xdo({"search", "--name", "^Kodran Run$"});
        window = found.code == 0 ? found.out.substr(0, found.out.find('\n')) : "";
        return !window.empty();
    });
    if (window.empty()) {
        stop();
        FAIL() << "no game window appeared on " << display.name();
    }
    const e2e::VirtualDisplay::Run geometry = display.Xdo({"getwindowgeometry", "--shell", window});
    const int width = ShellValue(geometry.out, "WIDTH");
    const int height = ShellValue(geometry.out, "HEIGHT");
    if (width <= 0 || height <= 0) {
        stop();
        FAIL() << "no size for window " << window << ": " << geometry.out;
    }
    const Player player(display, window, width, height);
    const auto launched = Clock::now();

    // The splash takes its three seconds and then loads the main scene: the
    // home is up when its PLAY shows.
    if (!WaitFor(60, [&] { return GreenShare(display.Screen(), kPlayDisc) > 0.5; })) {
        Keep(display.Screen(), "no-home");
        stop();
        FAIL() << "the home's PLAY never showed\n" << ReadText(e2e::LogPath(home));
    }
    Keep(display.Screen(), "home");
    Sleep(1.0);  // the home takes a tap once its buttons have settled
    EXPECT_TRUE(player.Click(kPlay));
    Sleep(2.5);  // the hero's train leaves, then the map
    Keep(display.Screen(), "map");
    EXPECT_TRUE(player.Click(kLevelOne));
    Sleep(1.5);  // the mission card comes in
    EXPECT_TRUE(player.Click(kCardPlay));
    Sleep(1.0);
    EXPECT_TRUE(player.Key("space"));  // skips the opening cutscene
    if (!WaitFor(30, [&] { return PauseButtonShows(display.Screen()); })) {
        Keep(display.Screen(), "no-run");
        stop();
        FAIL() << "no run began after the tap on level 1\n" << ReadText(e2e::LogPath(home));
    }

    // The run on the seeded track, whose middle lane has a train at about
    // 60 m and the left one a row of coins: a key over to the left (twice,
    // should the first come as the run was still starting: the left lane is
    // the last), and a jump by dragging up (a touch sideways: a drag
    // straight up is no swipe).
    Sleep(0.3);
    EXPECT_TRUE(player.Key("Left"));
    Sleep(0.5);
    EXPECT_TRUE(player.Key("Left"));
    Sleep(0.5);
    EXPECT_TRUE(player.Drag(0.01 * width, -0.2 * height));
    // The pause soon after: a busy machine sees the run's start late, and a
    // pause that waited could come after the train ahead had ended the run.
    Sleep(0.3);
    const Engine::Image running = display.Screen();
    Keep(running, "run");
    EXPECT_TRUE(player.Key("Escape"));
    // The panel covers the HUD, its pause button too.
    EXPECT_TRUE(WaitFor(5, [&] { return !PauseButtonShows(display.Screen()); })) << "Escape paused nothing";
    Sleep(0.5);
    Keep(display.Screen(), "paused");
    EXPECT_TRUE(player.Click(kResume));
    // 3, 2, 1, and the HUD is back.
    EXPECT_TRUE(WaitFor(10, [&] { return PauseButtonShows(display.Screen()); })) << "RESUME brought no run back";
    // On to the end of the first minute, swiping as a player does, blindly:
    // whatever catches him, the free revive's popup then waits.
    const struct {
        const char* key;  // or a drag when null
        double dx, dy;    // fractions of the window
    } moves[] = {{"Up", 0, 0},    {nullptr, 0.3, 0},     {"Down", 0, 0}, {nullptr, -0.3, 0},
                 {"Right", 0, 0}, {nullptr, 0.01, -0.2}, {"Left", 0, 0}, {nullptr, -0.01, 0.2}};
    for (std::size_t i = 0; Clock::now() < launched + std::chrono::seconds(58); ++i) {
        const auto& m = moves[i % std::size(moves)];
        EXPECT_TRUE(m.key ? player.Key(m.key) : player.Drag(m.dx * width, m.dy * height));
        Sleep(1.2);
    }
    Keep(display.Screen(), "last");

    const e2e::GameEnd end = stop();
    const std::string log = ReadText(e2e::LogPath(home));
    ASSERT_TRUE(end.exited && end.code == 0) << "exit " << end.code << ", signal " << end.signal << "\n" << log;
    EXPECT_EQ(log.find("[Backend] no window could be opened"), std::string::npos) << log;

    // The window's renderer drew the run: a picture, not a flat fill.
    EXPECT_GT(Colours(running), 64u) << "the run's frame in the window looks empty";

    const GameReportResult report = GameReport::FromFile(e2e::ReportPath(home));
    ASSERT_TRUE(report) << report.error;
    ASSERT_TRUE(report.value->runs && report.value->interfaceSteps);
    EXPECT_GE(report.value->runs->started, 1) << "PLAY and the level's tap started a run";
    const std::vector<std::string> names = StepNames(*report.value->interfaceSteps);
    std::string journal;
    for (const std::string& name : names) {
        journal += " " + name;
    }
    SCOPED_TRACE("the interface's steps:" + journal);
    const std::ptrdiff_t started = IndexOf(names, "start_game");
    ASSERT_GE(started, 0) << "no run started";
    const std::ptrdiff_t paused = IndexOf(names, "pause", static_cast<std::size_t>(started));
    ASSERT_GE(paused, 0) << "Escape paused no run";
    EXPECT_GE(IndexOf(names, "resume", static_cast<std::size_t>(paused)), 0) << "RESUME did not resume the run";
    ASSERT_TRUE(report.value->stats);
    const GameReport::Stats& stats = *report.value->stats;
    EXPECT_GE(stats.laneChange, 1) << "the Left key reached no hero";
    EXPECT_GE(stats.jumpsInRun, 1) << "the drag up reached no hero";
    ASSERT_TRUE(report.value->run);
    EXPECT_GT(report.value->run->distance, 10.0f) << "the hero ran";
}

}  // namespace
