/*
 * Covers timed input scripts from text to gameplay: parsing into events sorted by time, error
 * messages that name the offending line, and a replay that steers a player through a run. The
 * replay test writes a script file, loads it into a component, then steps frames and checks lane,
 * jump and swipe results as the replay clock passes each event.
 */
#include "run/InputScript.h"

#include "run/support/PlayerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::KeyCode;
using TestSupport::PlayerTest;

TEST(InputScriptParseTest, ReadsKeysAndSwipesInTimeOrder)
{
    std::vector<InputScript::Event> events;
    std::string error;
    // The text mixes a comment, blank lines, a tab, stray spaces and both cases of W. Four events
    // remain, and the swipe at 1.5 moves ahead of the key at 2.0 written before it.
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
        {"1 tap 3\n", "line 1: unknown event 'tap'"},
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
        // The inner scope closes the stream, so the text is on disk before LoadFile opens the
        // path.
        std::ofstream out(path);
        out << "0.5 swipe right\n1.0 key Left\n1.0 key Left\n1.5 swipe up\n2.5 swipe down\n";
    }
    auto* replay = Engine::GameObject::Create("replay")->AddComponent<InputScript>();
    ASSERT_TRUE(replay->LoadFile(path.string()));
    // Removed before any frame runs, so the replay has to work from what it loaded.
    std::filesystem::remove(path);

    Frames(30);  // nothing runs yet: the clock waits for the run
    EXPECT_EQ(replay->clock(), 0.0f);
    Run();
    // Each wait stops slightly past an event's time, here 0.6 for the swipe at 0.5, so that the
    // event has been applied before the lane is checked.
    ASSERT_TRUE(FramesUntil([&] { return replay->clock() >= 0.6f; }, 2.0f));
    EXPECT_EQ(player->PlayerLane, Lane::Right);
    ASSERT_TRUE(FramesUntil([&] { return replay->clock() >= 1.1f; }, 2.0f));
    // Two presses due in one frame are one press.
    EXPECT_EQ(player->PlayerLane, Lane::Middle);
    int downs = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Counts the polls in which the direction reads Down; the total of 1 below means the
            // swipe does not linger into another frame.
            downs += player->PlayerSwipeDirection == Swipe::Down ? 1 : 0;
            return replay->finished();
        },
        3.0f));
    Frames(3);
    EXPECT_EQ(host.stats.jumps_in_run, 1);
    EXPECT_EQ(downs, 1);
    // One change to the right and one back to the middle; the doubled key press adds no third.
    EXPECT_EQ(host.stats.lane_change, 2);

    EXPECT_FALSE(replay->LoadFile("/nonexistent/replay.txt"));
    EXPECT_EQ(replay->error(), "cannot read /nonexistent/replay.txt");
}
