/*
 * Checks that one seed makes each random generator of a run repeatable and independent of the
 * others. AllConcerns gives every generator a name and a draw function, Draws takes a series from
 * one of them, and the tests compare such series after calling SeedWiring::Seed again.
 */
#include "game/wiring/SeedWiring.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/RandomStreams.h"
#include "run/track/LevelDesigner.h"
#include "world/PickupConfigManager.h"
#include "world/PickupLocationManager.h"
#include "world/SpinRewardBucket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace Concerns = Orvel::RandomConcerns;

// 2 to the power of 30, or 1,073,741,824. So wide a range makes it very unlikely that two
// different streams agree by chance.
constexpr int kBig = 1 << 30;

struct Concern {
    std::string name;
    std::function<int()> draw;
};

std::function<int()> FromStream(std::string_view concern)
{
    // Looks the stream up at each draw, so a reseed in between is felt. The lambda keeps a view of
    // the name, not a copy, so the characters must outlive it.
    return [concern] { return Engine::RandomStreams::Of(concern).Next(); };
}

// Every generator a run draws from, each through its owner's own draw.
std::vector<Concern> AllConcerns()
{
    return {
        {"track layout", [] { return LevelDesigner::RandomSource().Next(); }},
        {"track extras", FromStream(Concerns::TrackExtras)},
        {"pickup locations", [] { return PickupLocation::GetRandomNumber(0, kBig); }},
        {"pickup rewards", [] { return PickupConfig::GetRandomNumber(0, kBig); }},
        {"boxes", [] { return SpinRandom::Between(0, kBig); }},
        {"box order", FromStream(Concerns::BoxOrder)},
        {"chase", FromStream(Concerns::Chase)},
        {"player", FromStream(Concerns::Player)},
        {"sound", FromStream(Concerns::Sound)},
        {"interface", FromStream(Concerns::Interface)},
        {"shuffle", FromStream(Concerns::Shuffle)},
        {"engine", [] { return Engine::Random::Range(0, kBig); }},
    };
}

std::vector<int> Draws(const Concern& concern, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(concern.draw());
    }
    return out;
}

class SeedWiringTest : public ::testing::Test {
protected:
    // The launch seed is global state and would otherwise reach later tests.
    ~SeedWiringTest() override { Engine::RandomStreams::SetLaunchSeed(std::nullopt); }
};

}  // namespace

TEST_F(SeedWiringTest, EachConcernReplaysUnderTheSeedWhateverTheOthersDraw)
{
    const std::vector<Concern> all = AllConcerns();
    for (const Concern& concern : all) {
        SCOPED_TRACE(concern.name);
        SeedWiring::Seed(5);
        const std::vector<int> alone = Draws(concern, 8);
        for (const Concern& other : all) {
            // Comparing addresses works because both loops walk the same vector.
            if (&other == &concern) {
                continue;
            }
            SeedWiring::Seed(5);
            // The values are thrown away. If the two shared a generator, these 50 draws would move
            // the next eight away from the series taken alone.
            Draws(other, 50);
            EXPECT_EQ(Draws(concern, 8), alone) << "moved by " << other.name;
        }
    }
}

TEST_F(SeedWiringTest, ASeedStillLaysTheTrackItAlwaysLaid)
{
    // The seeded tracks that tests and testers describe ("with seed 5 a
    // train stands in the middle lane...") come from the seed itself.
    SeedWiring::Seed(5);
    Engine::SystemRandom before(5);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(LevelDesigner::RandomSource().Next(), before.Next());
    }
}

TEST_F(SeedWiringTest, TwoSeedsGiveEveryConcernTwoStreams)
{
    for (const Concern& concern : AllConcerns()) {
        SeedWiring::Seed(5);
        const std::vector<int> five = Draws(concern, 8);
        SeedWiring::Seed(6);
        // Whole series are compared, so one differing draw out of eight is enough.
        EXPECT_NE(Draws(concern, 8), five) << concern.name;
    }
}
