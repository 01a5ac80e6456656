/*
 * Covers the replay of scripted input, from text lines to events to what the game sees. The parser
 * tests compare event lists and error texts; the others load a script into a replay object, step
 * frames and look at the player or a probe. A run clock waits for the run and stops with game
 * time, while a launch clock starts at the first frame and goes on through still time; events
 * marked with @ go by frame number instead. World, time scale and screen height are global, so
 * tests that change them put them back.
 */
#include "run/player/InputScript.h"

#include "run/support/PlayerFixture.h"

#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

using Engine::KeyCode;
using TestSupport::PlayerTest;

TEST(InputScriptParseTest, ReadsKeysAndSwipesInTimeOrder)
{
    std::vector<InputScript::Event> events;
    std::string error;
    // One text holds a comment, a blank line, leading spaces, a tab, a trailing space and a key
    // name in lower case, none of which may matter. Sorting by time moves the 1.5 swipe ahead of
    // the key at 2.0.
    ASSERT_TRUE(InputScript::Parse("# warm-up\n\n2.0 key Up\n1.5 swipe left\n  2.0\tkeydown w \n3 keyup W\n",
                                   events, error))
        << error;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputScript::Event::Kind::Swipe);
    EXPECT_FLOAT_EQ(events[0].time, 1.5f);
    EXPECT_EQ(events[0].swipe.x, -1.0f);
    EXPECT_EQ(events[1].key, KeyCode::UpArrow);  // equal times keep the file's order
    EXPECT_EQ(events[2].kind, InputScript::Event::Kind::KeyDown);
    EXPECT_EQ(events[2].key, KeyCode::W);
    EXPECT_EQ(events[3].kind, InputScript::Event::Kind::KeyUp);
}

TEST(InputScriptParseTest, NamesTheFirstBadLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 key Up\nsoon key Up\n", "line 2: bad time 'soon'"},
        {"-1 key Up\n", "line 1: bad time '-1'"},
        {"1 key Hyper\n", "line 1: unknown key 'Hyper'"},
        {"1 swipe sideways\n", "line 1: unknown swipe direction 'sideways'"},
        {"1 pinch 3\n", "line 1: unknown event 'pinch'"},
        {"\n\n1 key\n", "line 3: expected: seconds, then key/keydown/keyup NAME or swipe DIRECTION"},
    };
    for (const auto& c : cases) {
        std::vector<InputScript::Event> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, events, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(PlayerTest, AReplayedScriptSteersThePlayerFromTheRunStart)
{
    const auto path = std::filesystem::temp_directory_path() / "kodran-input-script-test.txt";
    {
        std::ofstream out(path);
        out << "0.5 swipe right\n1.0 key Left\n1.0 key Left\n1.5 swipe up\n2.5 swipe down\n";
    }
    auto* replay = Engine::GameObject::Create("replay")->AddComponent<InputScript>();
    ASSERT_TRUE(replay->LoadFile(path.string()));
    // The file can go before the replay begins, because LoadFile has already taken in the whole
    // script.
    std::filesystem::remove(path);

    Frames(30);  // nothing runs yet: the clock waits for the run
    EXPECT_EQ(replay->clock(), 0.0f);
    Run();
    // Waiting on the replay's own clock, not on a number of frames, puts the check just after the
    // swipe due at 0.5 and well before the keys at 1.0.
    ASSERT_TRUE(FramesUntil([&] { return replay->clock() >= 0.6f; }, 2.0f));
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    ASSERT_TRUE(FramesUntil([&] { return replay->clock() >= 1.1f; }, 2.0f));
    // Two presses due in one frame are one press.
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    int downs = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The condition also counts the frames in which the downward swipe is visible; the
            // total of 1 below means it lasts a single frame.
            downs += player->PlayerSwipeDirection == Swipe::Down ? 1 : 0;
            return replay->finished();
        },
        3.0f));
    Frames(3);
    EXPECT_EQ(host.stats.jumps_in_run, 1);
    EXPECT_EQ(downs, 1);
    // One change for the swipe right and one for the two Left presses together; counted separately
    // they would make 3.
    EXPECT_EQ(host.stats.lane_change, 2);

    EXPECT_FALSE(replay->LoadFile("/nonexistent/replay.txt"));
    EXPECT_EQ(replay->error(), "cannot read /nonexistent/replay.txt");
}

namespace {

// Bytes this process has read through system calls so far (Linux).
std::uint64_t BytesReadSoFar()
{
    // The file holds pairs of a name and a number. rchar counts bytes returned by read calls even
    // when they come from the page cache, so a cached file cannot hide how much was read.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    // Reached when the file cannot be opened or has no such entry; two readings taken that way
    // differ by 0.
    return 0;
}

class InputScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("kodran-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    InputScript script_;
};

}  // namespace

TEST_F(InputScriptFileTest, RefusesWhatIsNotARegularFileWithoutWaitingOnIt)
{
    // A FIFO with no writer would block a plain open for ever, and a device
    // never ends.
    const auto fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device, a FIFO and a directory all get the same message. One script object serves for all
    // three, so each failed load must replace the error of the one before.
    for (const std::string& path : {std::string("/dev/zero"), fifo.string(), dir_.string()}) {
        EXPECT_FALSE(script_.LoadFile(path)) << path;
        EXPECT_EQ(script_.error(), path + " is not a regular file");
    }
}

TEST_F(InputScriptFileTest, ReadsUpToTheLimitAndNoFurther)
{
    // A script of exactly the limit loads; one byte more is refused.
    const std::string event = "1 key Up\n";
    // The event takes 9 bytes, the "#" and the last newline 2 more, so the filler is the limit
    // less 11. The padding is a comment line, which leaves the script valid with a single event.
    std::string text = event + "#" + std::string(InputScript::kMaxFileBytes - event.size() - 2, '.') + "\n";
    ASSERT_EQ(text.size(), InputScript::kMaxFileBytes);
    const auto path = dir_ / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_TRUE(script_.LoadFile(path.string())) << script_.error();

    std::ofstream(path, std::ios::binary | std::ios::app) << "#";
    EXPECT_FALSE(script_.LoadFile(path.string()));
    EXPECT_EQ(script_.error(), path.string() + " is larger than 1 MiB");

    // A huge file is refused after reading just past the limit.
    const auto huge = dir_ / "huge.txt";
    std::ofstream(huge, std::ios::binary).close();
    // Grows the empty file to 100 MiB without the test having to write the data.
    std::filesystem::resize_file(huge, 100u << 20);
    const std::uint64_t before = BytesReadSoFar();
    EXPECT_FALSE(script_.LoadFile(huge.string()));
    // Twice the limit is 2 MiB: room for one read past the limit and for the reading of /proc
    // itself, yet far below the 100 MiB a full read would add.
    EXPECT_LT(BytesReadSoFar() - before, 2u * InputScript::kMaxFileBytes);
    EXPECT_EQ(script_.error(), huge.string() + " is larger than 1 MiB");
}

TEST(InputScriptParseTest, FramedEventsFollowTheTimedOnesAndClicksKeepTheirPlace)
{
    std::vector<InputScript::Event> events;
    std::string error;
    // Timed and framed lines are mixed and out of order on purpose. The result is 0.5 and 2 by
    // time, then frames 30 and 120.
    ASSERT_TRUE(InputScript::Parse("@120 key Escape\n2 click 270 520.5\n0.5 key B\n@30 key P\n", events, error))
        << error;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key, KeyCode::B);
    // A frame of -1 marks an event that goes by time.
    EXPECT_EQ(events[0].frame, -1);
    EXPECT_EQ(events[1].kind, InputScript::Event::Kind::Click);
    EXPECT_FLOAT_EQ(events[1].position.x, 270.0f);
    EXPECT_FLOAT_EQ(events[1].position.y, 520.5f);
    EXPECT_EQ(events[2].frame, 30);
    EXPECT_EQ(events[2].key, KeyCode::P);
    EXPECT_EQ(events[3].frame, 120);
}

// A frame must be a whole number that is not negative, and an error quotes it together with its @.
// A click takes exactly two numbers, neither negative; one too few and one too many give the same
// message.
TEST(InputScriptParseTest, NamesABadFrameOrPlace)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"@ key Up\n", "line 1: bad frame '@'"},
        {"@-3 key Up\n", "line 1: bad frame '@-3'"},
        {"@1.5 key Up\n", "line 1: bad frame '@1.5'"},
        {"1 click 10\n", "line 1: expected: seconds, then click X Y"},
        {"1 click 10 up\n", "line 1: bad place 'up'"},
        {"1 click -5 3\n", "line 1: bad place '-5'"},
        {"1 click 5 3 4\n", "line 1: expected: seconds, then click X Y"},
    };
    for (const auto& c : cases) {
        std::vector<InputScript::Event> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, events, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

namespace {

// What the game would see of the fed input, frame by frame.
class InputProbe : public Engine::Component {
public:
    // Counted up before the checks in Update, so the probe's first frame is 1.
    int frame = 0;
    // These hold frame numbers rather than mere counts, so a test can check both how often
    // something arrived and how far apart.
    std::vector<int> escapes, bees, presses, releases;
    // Starts at a place the parser refuses, so it cannot be mistaken for a scripted click.
    Engine::Vector2 pressedAt{-1.0f, -1.0f};
    void Update() override
    {
        ++frame;
        using Engine::Input;
        if (Input::GetKeyDown(KeyCode::Escape)) {
            escapes.push_back(frame);
        }
        if (Input::GetKeyDown(KeyCode::B)) {
            bees.push_back(frame);
        }
        if (Input::GetMouseButtonDown(0)) {
            presses.push_back(frame);
            pressedAt = Input::mousePosition();
        }
        if (Input::GetMouseButtonUp(0)) {
            releases.push_back(frame);
        }
    }
    std::string TypeName() const override { return "InputProbe"; }
};

}  // namespace

TEST(InputScriptRunTest, FramedEventsAndClicksGoOnWhileTimeStandsStill)
{
    Engine::ResetWorld();
    auto* replay = Engine::GameObject::Create("replay")->AddComponent<InputScript>();
    // No run ever starts in this test; without this the framed events would wait as well.
    replay->waitForRun = false;
    ASSERT_TRUE(replay->LoadText("@2 key Escape\n@5 click 100 200\n0.1 key B\n"));
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<InputProbe>();

    // Stops game time while frames still go by, which separates events that count frames from
    // those that wait for the clock.
    Engine::Time::timeScale = 0.0f;
    Engine::StepFrames(30);
    // Each event once, a frame after it was fed; the click is let go a frame
    // after its press, where it was pressed.
    EXPECT_EQ(probe->escapes.size(), 1u);
    ASSERT_EQ(probe->presses.size(), 1u);
    ASSERT_EQ(probe->releases.size(), 1u);
    EXPECT_EQ(probe->releases[0], probe->presses[0] + 1);
    // Frames 2 and 5 lie 3 apart. The difference is compared because the delay between feeding and
    // seeing is the same for both and drops out.
    EXPECT_EQ(probe->presses[0] - probe->escapes[0], 3);
    EXPECT_FLOAT_EQ(probe->pressedAt.x, 100.0f);
    EXPECT_FLOAT_EQ(probe->pressedAt.y, 200.0f);
    // The timed key waits for time to move again.
    EXPECT_TRUE(probe->bees.empty());
    EXPECT_EQ(replay->clock(), 0.0f);
    // The key due at 0.1 is still to come, so the script is not done although its framed events
    // are.
    EXPECT_FALSE(replay->finished());

    Engine::Time::timeScale = 1.0f;
    // Ten frames are about 0.17 s, enough to pass the 0.1 at which the key is due.
    Engine::StepFrames(10);
    EXPECT_EQ(probe->bees.size(), 1u);
    EXPECT_TRUE(replay->finished());
    Engine::ResetWorld();
}

TEST(InputScriptParseTest, ReadsTapsAndTheScriptsClock)
{
    const struct {
        const char* text;
        InputScript::Clock clock;
    } cases[] = {
        {"1 tap 270 440\n", InputScript::Clock::Run},
        {"# from launch\n\nclock launch\n1 tap 270 440\n", InputScript::Clock::Launch},
        {"CLOCK Launch\n1 TAP 270 440\n", InputScript::Clock::Launch},
        {"clock run\n1 tap 270 440\n", InputScript::Clock::Run},
    };
    for (const auto& c : cases) {
        std::vector<InputScript::Event> events;
        std::string error;
        // Starts as the opposite of the default, so the first case shows that Parse writes Run
        // when a script has no clock line instead of leaving the caller's value alone.
        InputScript::Clock clock = InputScript::Clock::Launch;
        ASSERT_TRUE(InputScript::Parse(c.text, events, error, &clock)) << c.text << ": " << error;
        EXPECT_EQ(clock, c.clock) << c.text;
        ASSERT_EQ(events.size(), 1u) << c.text;
        EXPECT_EQ(events[0].kind, InputScript::Event::Kind::Tap);
        // Kept as written; it is turned over only when fed, at the window's height then.
        EXPECT_FLOAT_EQ(events[0].position.x, 270.0f);
        EXPECT_FLOAT_EQ(events[0].position.y, 440.0f);
    }
}

// A clock line must stand before the first event and consist of exactly two words, the second
// being launch or run.
TEST(InputScriptParseTest, NamesABadTapOrClock)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 tap 3\n", "line 1: expected: seconds, then tap X Y"},
        {"1 tap 3 -1\n", "line 1: bad place '-1'"},
        {"1 key Up\nclock launch\n", "line 2: 'clock' must come before the first event"},
        {"clock\n", "line 1: expected: clock launch, or clock run"},
        {"clock later\n", "line 1: expected: clock launch, or clock run"},
        {"clock launch now\n", "line 1: expected: clock launch, or clock run"},
    };
    for (const auto& c : cases) {
        std::vector<InputScript::Event> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, events, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScriptRunTest, ALaunchClockRunsFromTheFirstFrameThroughStillTime)
{
    Engine::ResetWorld();
    // Saved because the height is shared by all tests; it is fixed below since the place of a tap
    // depends on it.
    const int height = Engine::Screen::height;
    Engine::Screen::height = 960;
    // No run ever starts here, and time stands still as on the result
    // screen: a run clock would wait for ever, a launch clock does not.
    auto* replay = Engine::GameObject::Create("replay")->AddComponent<InputScript>();
    ASSERT_TRUE(replay->LoadText("clock launch\n0.5 tap 100 160\n@40 key Escape\n"));
    EXPECT_EQ(replay->clockKind(), InputScript::Clock::Launch);
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<InputProbe>();

    Engine::Time::timeScale = 0.0f;
    Engine::StepFrames(60);
    ASSERT_EQ(probe->presses.size(), 1u);
    // Half a second of real time from the script's first frame.
    EXPECT_NEAR(probe->presses[0], 31, 1);
    EXPECT_FLOAT_EQ(probe->pressedAt.x, 100.0f);
    // A tap's y is turned over against the window height: 960 - 160 = 800. The click in the
    // earlier test arrives as written.
    EXPECT_FLOAT_EQ(probe->pressedAt.y, 800.0f);
    EXPECT_EQ(probe->escapes.size(), 1u);
    EXPECT_TRUE(replay->finished());

    Engine::Time::timeScale = 1.0f;
    Engine::Screen::height = height;
    Engine::ResetWorld();
}

TEST(InputScriptRunTest, ARunClockStillWaitsForTheRun)
{
    Engine::ResetWorld();
    auto* replay = Engine::GameObject::Create("replay")->AddComponent<InputScript>();
    // Both events would be long past after 30 frames if anything counted before the run: the time
    // and the frame number alike start with it.
    ASSERT_TRUE(replay->LoadText("0.1 key B\n@1 key Escape\n"));
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<InputProbe>();
    Engine::StepFrames(30);
    EXPECT_TRUE(probe->bees.empty());
    EXPECT_TRUE(probe->escapes.empty());
    EXPECT_FALSE(replay->finished());
    Engine::ResetWorld();
}
