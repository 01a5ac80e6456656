// The boards we ship and the ride figures their property sets give.

#include "economy/BoardManager.h"

#include <gtest/gtest.h>

namespace {

// Both managers are singletons whose state outlives a test, so they are cleared before and after
// each one.
class BoardManagerTest : public ::testing::Test {
protected:
    BoardManagerTest() { Clear(); }
    ~BoardManagerTest() override { Clear(); }
    static void Clear()
    {
        BoardManager::Instance()->Clear();
        BikePropertyManager::Instance()->Clear();
    }
};

}  // namespace

TEST_F(BoardManagerTest, TheShippedBoardsGiveTheirRideFigures)
{
    // The figures are written as sums to show their parts: IGF-009 lasts 8 + 3 = 11, IGF-010 lasts
    // 9 + 6 = 15 with speed 1.25 * 1.15 = 1.4375 and a recover factor of -0.5.
    const struct {
        const char* id;
        float duration;  // base + increase
        float speed;     // base × (1 + increase)
        float recover;
    } cases[] = {
        {"IGF-009", 8.0f + 0.2f * 15.0f, 1.1f, 0.0f},
        // Only the first "dur" property counts.
        {"IGF-010", 9.0f + 0.4f * 15.0f, 1.25f * 1.15f, -0.1f * 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto board = BoardManager::GetBoardById(c.id);
        // The pointer is used right below, so a missing board has to end the test here.
        ASSERT_TRUE(board);
        EXPECT_FLOAT_EQ(board->BaseDuration() + board->DurationIncreaseFactor(), c.duration);
        EXPECT_FLOAT_EQ(board->BaseSpeed() * (1.0f + board->SpeedIncreaseFactor()), c.speed);
        EXPECT_FLOAT_EQ(board->RecoverSpeedFactor(), c.recover);
    }
}

TEST_F(BoardManagerTest, AnUnknownBoardOrASetWithoutPropertiesReadsAsNothing)
{
    EXPECT_FALSE(BoardManager::GetBoardById("IGF-999"));
    // Built directly from a document, past the lookup that refuses this id, to show that a board
    // without a property set adds up to zero.
    const Board orphan(Orvel::Core::DocRef::Make(Orvel::Core::Json{{"Id", "IGF-999"}}));
    EXPECT_FALSE(orphan.PropertySet());
    EXPECT_FLOAT_EQ(orphan.BaseDuration() + orphan.DurationIncreaseFactor(), 0.0f);
    // The base duration is still read when the set lists no properties; only the property value
    // falls back to zero.
    const BikePropertySet bare(Orvel::Core::DocRef::Make(Orvel::Core::Json{{"Id", "X"}, {"bdur", 4}}));
    EXPECT_FLOAT_EQ(bare.FirstValue(BikePropertyTypes::CoolDown), 0.0f);
    EXPECT_FLOAT_EQ(bare.BaseDuration(), 4.0f);
}
