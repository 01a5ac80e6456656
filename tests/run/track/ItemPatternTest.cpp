/*
 * Checks how item and floor patterns are read from JSON and written back. Small builders make a
 * pattern of five columns, a test overwrites single slots, and Read turns the result into an
 * ItemPattern whose columns, derived lists and slot views are compared with exact vectors. The
 * floor tests do the same for the seven floor slots, which are stored as strings.
 */
#include "run/track/FloorPattern.h"
#include "run/track/ItemPattern.h"

#include "framework/core/DocRef.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Json;
using Engine::Vector4;
using Orvel::Core::DocRef;

// The four values end up in a Vector4 in this order: i is x, ht is y, cn is z and spd is w.
Json Slot(float i, float ht = 0, float cn = 0, float spd = 0)
{
    return Json{{"i", i}, {"ht", ht}, {"cn", cn}, {"spd", spd}};
}

Json Column(int n)
{
    Json column = Json::array();
    for (int k = 0; k < n; ++k) {
        column.push_back(Slot(0));
    }
    return column;
}

// A pattern whose five columns hold `n` empty slots each.
Json PatternJson(int n)
{
    Json p = Json::object();
    for (auto key : ItemPattern::kColumnKeys) {
        p[std::string(key)] = Column(n);
    }
    return p;
}

// Takes the JSON by value, so a test can change its own copy and read it again. Every test passes
// the same 36, and slots holding 36 are the ones that turn up in LevelItemList.
ItemPattern Read(Json p) { return ItemPattern::deserialize(DocRef::Make(std::move(p)), 36); }

}  // namespace

TEST(ItemPatternTest, MissingShouldIncludeReadsAsExcluded)
{
    Json p = PatternJson(2);
    EXPECT_FALSE(Read(p).ShouldInclude);
    EXPECT_TRUE(ItemPattern().ShouldInclude) << "a record not yet read is included";
    p["ShouldInclude"] = true;
    EXPECT_TRUE(Read(p).ShouldInclude);
    EXPECT_TRUE(Read(p).IncludePattern());
}

TEST(ItemPatternTest, LeftColumnSetsTheSlotCountOfEveryColumn)
{
    Json p = PatternJson(5);
    // Three entries here against five in the other columns, so slots 0 to 2 are read everywhere
    // and the rest stay zero.
    p["LeftSlot"] = Json::array({Slot(2, 1), Slot(3), Slot(4, 0, 2, 0.5f)});
    p["RightSlot"][3] = Slot(9);  // beyond the left column's length: never read
    p["MiddleSlot"][1] = Slot(16, 0, 3.8f);
    const ItemPattern pattern = Read(p);
    EXPECT_EQ(pattern.LeftItemSlot[0], (Vector4{2, 1, 0, 0}));
    EXPECT_EQ(pattern.LeftItemSlot[2], (Vector4{4, 0, 2, 0.5f}));
    EXPECT_EQ(pattern.MiddleItemSlot[1], (Vector4{16, 0, 3.8f, 0}));
    EXPECT_EQ(pattern.RightItemSlot[3], Vector4{});
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        for (int s = 3; s < ItemPattern::kSlotCount; ++s) {
            ASSERT_EQ(pattern.Column(c)[static_cast<std::size_t>(s)], Vector4{}) << c << "/" << s;
        }
    }
}

TEST(ItemPatternTest, ExtrasAreListedBySlotThenLeftToRight)
{
    Json p = PatternJson(10);
    p["MiddleSlot"][4] = Slot(24, 1, 0, 2);
    p["LeftSlot"][4] = Slot(24, 0, 0, 3);
    p["LeftSlot"][2] = Slot(24);
    p["SubRightSlot"][7] = Slot(36, 2);
    p["RightSlot"][1] = Slot(15);
    p["SubLeftSlot"][5] = Slot(24.5f);  // not exactly 24: an ordinary (unknown) item
    const ItemPattern pattern = Read(p);
    ASSERT_EQ(pattern.PickupList.size(), 3u);
    // An entry holds lane, height, slot and speed. The lane runs from -1 at the left through 0 in
    // the middle to 1 at the right, with 0.5 for the sub-right column. The left 24 in slot 4 with
    // speed 3 therefore becomes {-1, 0, 4, 3}.
    EXPECT_EQ(pattern.PickupList[0], (Vector4{-1, 0, 2, 0}));
    EXPECT_EQ(pattern.PickupList[1], (Vector4{-1, 0, 4, 3}));
    EXPECT_EQ(pattern.PickupList[2], (Vector4{0, 1, 4, 2}));
    ASSERT_EQ(pattern.LevelItemList.size(), 1u);
    EXPECT_EQ(pattern.LevelItemList[0], (Vector4{0.5f, 2, 7, 0}));
    ASSERT_EQ(pattern.AlphabetList.size(), 1u);
    EXPECT_EQ(pattern.AlphabetList[0], (Vector4{1, 0, 1, 0}));
}

TEST(ItemPatternTest, RandomPositionsComeFromTheListOrAreNone)
{
    ItemPattern empty = Read(PatternJson(3));
    // All four parts are -1 because a zero vector would be a real place: the middle lane at slot
    // 0.
    EXPECT_EQ(empty.GetRandomPositionForPickup(), (Vector4{-1, -1, -1, -1}));
    EXPECT_EQ(empty.GetRandomPositionForLevelItem(), (Vector4{-1, -1, -1, -1}));
    EXPECT_EQ(empty.GetRandomPositionForAlphabet(), (Vector4{-1, -1, -1, -1}));

    Json p = PatternJson(6);
    for (int s = 0; s < 6; ++s) {
        p["MiddleSlot"][static_cast<std::size_t>(s)] = Slot(36);
    }
    ItemPattern pattern = Read(p);
    // Copied first, because the call below shuffles the list in place. The list starts in slot
    // order and each slot occurs once, so sorting by z must restore exactly this copy.
    const auto before = pattern.LevelItemList;
    const Vector4 chosen = pattern.GetRandomPositionForLevelItem();
    EXPECT_EQ(chosen, pattern.LevelItemList.front()) << "the first entry of the shuffled list";
    auto sortedAfter = pattern.LevelItemList;
    const auto bySlot = [](const Vector4& a, const Vector4& b) { return a.z < b.z; };
    std::sort(sortedAfter.begin(), sortedAfter.end(), bySlot);
    EXPECT_EQ(sortedAfter, before) << "the list is reordered, never changed";
}

TEST(ItemPatternTest, WrittenPatternReadsBackTheSame)
{
    Json p = PatternJson(70);
    p["ShouldInclude"] = true;
    p["LeftSlot"][0] = Slot(3, 0, 1, 0);
    p["RightSlot"][69] = Slot(16, 0.25f, 3.8f, 0.3f);
    p["SubLeftSlot"][33] = Slot(24, 1, 0, 2);
    ItemPattern first = Read(p);
    first.gap = 5;
    first.heightOffset = 2;
    const Json written = first.ToDictionary();
    // Both numbers are written as strings but are not taken up again by a read, which is why the
    // second pattern has 0 for each.
    EXPECT_EQ(written["gap"], "5");
    EXPECT_EQ(written["hOffset"], "2");
    EXPECT_EQ(written["LeftSlot"].size(), 70u);
    const ItemPattern again = Read(written);
    for (int c = 0; c < ItemPattern::kColumnCount; ++c) {
        EXPECT_EQ(again.Column(c), first.Column(c)) << c;
    }
    EXPECT_TRUE(again.ShouldInclude);
    EXPECT_EQ(again.gap, 0.0f);
    EXPECT_EQ(again.heightOffset, 0.0f);
    EXPECT_EQ(again.PickupList, first.PickupList);
}

TEST(ItemPatternTest, OverlongColumnsStopAtTheEndOfThePiece)
{
    // Entries 70 to 74 have no slot to go to. The one set at 72 must be dropped and not land in
    // the last slot, 69.
    Json p = PatternJson(75);
    p["LeftSlot"][72] = Slot(3);
    const ItemPattern pattern = Read(p);
    EXPECT_EQ(pattern.LeftItemSlot[69], Vector4{});
}

TEST(ItemPatternTest, SlotCollectionsViewTheColumnArrays)
{
    Json p = PatternJson(4);
    p["RightSlot"][2] = Slot(12, 1.5f, 2, 0.25f);
    // A column missing from the JSON gives an empty collection, not four empty slots like its
    // neighbours.
    p.erase("SubLeftSlot");
    ItemPattern pattern = Read(p);
    ASSERT_EQ(pattern.RightSlotData().Count(), 4);
    const auto slot = pattern.RightSlotData().Item(2);
    EXPECT_EQ(slot->Template(), 12.0f);
    EXPECT_EQ(slot->Height(), 1.5f);
    EXPECT_EQ(slot->IncludeCoin(), 2.0f);
    EXPECT_EQ(slot->Speed(), 0.25f);
    EXPECT_EQ(pattern.SubLeftSlotData().Count(), 0);
    EXPECT_EQ(&pattern.RightSlotData(), &pattern.RightSlotData()) << "built once";
}

TEST(FloorPatternTest, SlotsAreDecimalStrings)
{
    const Json dict = {{"FloorSlots", {"1", "1", "2", "0", "1", "1", "3"}}};
    const FloorPattern floor = FloorPattern::deserialize(dict);
    EXPECT_EQ(floor.FloorSlot, (std::array<int, 7>{1, 1, 2, 0, 1, 1, 3}));
    EXPECT_EQ(floor.ToDictionary(), dict);

    // Text that is no number reads as 0, and so do the five entries that are not there.
    const FloorPattern partial = FloorPattern::deserialize(Json{{"FloorSlots", {"4", "x"}}});
    EXPECT_EQ(partial.FloorSlot, (std::array<int, 7>{4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FloorPattern::deserialize(Json::object()).FloorSlot, (std::array<int, 7>{}));
}
