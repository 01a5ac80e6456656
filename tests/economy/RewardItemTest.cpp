/*
 * Checks how RewardItem reads a single entry and a list of entries, and that the blank document it
 * hands out is a separate copy on each call.
 */
#include "economy/RewardItem.h"

#include <gtest/gtest.h>

using Engine::Json;

TEST(RewardItemTest, ReadsAnEntryAndItsDefaults)
{
    const auto item = RewardItem::GetRewardItemFromDoc(
        Orvel::Core::DocRef::Make({{"tp", "gift"}, {"ge", "IGC-007"}, {"qt", 25}}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->RewardType(), "gift");
    EXPECT_EQ(item->GameElementId(), "IGC-007");
    EXPECT_EQ(item->Quantity(), 25);

    // Missing texts read as no value, not as empty strings, while a missing quantity reads as 0.
    const auto bare = RewardItem::GetRewardItemFromDoc(Orvel::Core::DocRef::MakeEmpty());
    EXPECT_EQ(bare->RewardType(), std::nullopt);
    EXPECT_EQ(bare->GameElementId(), std::nullopt);
    EXPECT_EQ(bare->Quantity(), 0);
}

// The number and the text are dropped without leaving gaps, so "B" moves from index 3 to index 1.
TEST(RewardItemTest, AListKeepsOnlyItsObjectsInOrder)
{
    const auto list = RewardItem::GetRewardItemFromDoc(Orvel::Core::ArrayRef::Make(
        Json::array({Json{{"ge", "A"}}, 5, "text", Json{{"ge", "B"}, {"qt", 2}}})));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->GameElementId(), "A");
    EXPECT_EQ((*list)[1]->GameElementId(), "B");
    EXPECT_EQ((*list)[1]->Quantity(), 2);

    // An array reference that holds nothing gives no list at all, which callers can tell from an
    // empty one.
    EXPECT_EQ(RewardItem::GetRewardItemFromDoc(Orvel::Core::ArrayRef()), std::nullopt);
}

TEST(RewardItemTest, TheEmptyDocumentIsNewEachTime)
{
    auto first = RewardItem::GetEmptyRewardItemDocument();
    // Comparing the dumped text also fixes the order of the keys.
    EXPECT_EQ(first.dump(), R"({"tp":"","ge":"","qt":0})");
    // Changing one copy to 9 must not show in the next one.
    first["qt"] = 9;
    EXPECT_EQ(RewardItem::GetEmptyRewardItemDocument()["qt"], 0);
}
