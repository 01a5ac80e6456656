/*
 * Checks that each named stream of random numbers depends on the launch seed and its own name, and
 * on nothing drawn elsewhere. Of hands out a lasting reference per name, SetLaunchSeed restarts
 * the streams, and Derive gives the start that a seed and a name lead to, so a test can build the
 * expected stream separately. The seed is shared by the whole process, which is why the fixture
 * clears it after each test.
 */
#include "platform/engine/RandomStreams.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using Engine::Random;
using Engine::RandomStreams;
using Engine::SystemRandom;

namespace {

std::vector<int> Draws(SystemRandom& stream, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(stream.Next());
    }
    return out;
}

class RandomStreamsTest : public ::testing::Test {
protected:
    ~RandomStreamsTest() override { RandomStreams::SetLaunchSeed(std::nullopt); }
};

}  // namespace

TEST_F(RandomStreamsTest, AConcernsStreamIgnoresEveryDrawOfAnother)
{
    SystemRandom& track = RandomStreams::Of("test.track");
    SystemRandom& sound = RandomStreams::Of("test.sound");
    // Set after both references were taken: the seed restarts streams already handed out, so they
    // need not be fetched again.
    RandomStreams::SetLaunchSeed(5);
    const std::vector<int> alone = Draws(track, 20);

    RandomStreams::SetLaunchSeed(5);
    Draws(sound, 1000);
    EXPECT_EQ(Draws(track, 10), std::vector<int>(alone.begin(), alone.begin() + 10));
    Draws(sound, 3);
    // The second half continues at draw 11, although the other stream moved in between.
    EXPECT_EQ(Draws(track, 10), std::vector<int>(alone.begin() + 10, alone.end()));
}

TEST_F(RandomStreamsTest, TheLaunchSeedStartsStreamsMadeBeforeAndAfterItAlike)
{
    SystemRandom& early = RandomStreams::Of("test.early");
    Draws(early, 7);  // drawn fresh before the seed was known
    RandomStreams::SetLaunchSeed(-3);
    // Built from the derived seed alone, so equality also proves that the seven earlier draws left
    // no trace.
    SystemRandom expectEarly = SystemRandom::FromSeed(RandomStreams::Derive(-3, "test.early"));
    EXPECT_EQ(Draws(early, 10), Draws(expectEarly, 10));

    SystemRandom& late = RandomStreams::Of("test.late");
    SystemRandom expectLate = SystemRandom::FromSeed(RandomStreams::Derive(-3, "test.late"));
    EXPECT_EQ(Draws(late, 10), Draws(expectLate, 10));
    EXPECT_EQ(&RandomStreams::Of("test.late"), &late) << "one stream per concern";
}

TEST_F(RandomStreamsTest, NeighbouringSeedsAndNamesStartApart)
{
    struct Case {
        int seed;
        std::string_view concern;
    };
    // Neighbours on purpose: seeds one apart, a flipped sign, one changed letter, an empty name
    // and seed zero.
    const Case cases[] = {{5, "chase"}, {6, "chase"}, {5, "chasf"}, {-5, "chase"}, {5, ""}, {0, "chase"}};
    for (const Case& a : cases) {
        EXPECT_EQ(RandomStreams::Derive(a.seed, a.concern), RandomStreams::Derive(a.seed, a.concern));
        for (const Case& b : cases) {
            if (&a != &b) {
                EXPECT_NE(RandomStreams::Derive(a.seed, a.concern), RandomStreams::Derive(b.seed, b.concern))
                    << a.seed << " " << a.concern << " / " << b.seed << " " << b.concern;
            }
        }
    }
}

TEST_F(RandomStreamsTest, TheEngineWideStreamFollowsTheLaunchSeedAndWithoutOneStaysFresh)
{
    const auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            // A range of 2^30 values makes twenty equal draws by accident practically impossible,
            // which the inequality below relies on.
            out.push_back(Random::Range(0, 1 << 30));
        }
        return out;
    };
    RandomStreams::SetLaunchSeed(11);
    const std::vector<int> first = draw();
    RandomStreams::SetLaunchSeed(11);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(RandomStreams::LaunchSeed(), 11);

    RandomStreams::SetLaunchSeed(std::nullopt);
    EXPECT_FALSE(RandomStreams::LaunchSeed());
    const std::vector<int> fresh = draw();
    RandomStreams::SetLaunchSeed(std::nullopt);
    EXPECT_NE(draw(), fresh);
    EXPECT_NE(RandomStreams::StartOf("test.fresh"), RandomStreams::StartOf("test.fresh"));
}
