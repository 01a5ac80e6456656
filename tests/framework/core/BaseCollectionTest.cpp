/*
 * Checks the collection types over small JSON arrays, with Level as the model and MakeLevel as the
 * converter handed to each of them. BaseCollection and its sorted form keep a raw array beside a
 * list of models, and the tests pin down which calls change both sides and which change one.
 * BaseList differs by carrying model changes back to its raw array. The last test covers the text
 * form and hash of Tuple.
 */
#include "framework/core/BaseCollection.h"
#include "framework/core/BaseList.h"
#include "framework/core/Tuple.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <array>

using Engine::Json;
using Orvel::Core::ArrayRef;
using Orvel::Core::BaseList;
using Orvel::Core::BaseModel;
using Orvel::Core::DocRef;

namespace {

struct Level : BaseModel {
    using BaseModel::BaseModel;
    int S() const { return GetInt("s"); }
    std::string ToString() const override { return "L" + std::to_string(S()); }
};

std::shared_ptr<Level> MakeLevel(DocRef d) { return std::make_shared<Level>(std::move(d)); }

ArrayRef Array(const char* json) { return ArrayRef::Make(Json::parse(json)); }

}  // namespace

TEST(BaseCollectionTest, AnAbsentArrayGivesAnEmptyCollection)
{
    BaseCollection<Level> c(ArrayRef(), MakeLevel);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.IndexOf(nullptr), -1);
    EXPECT_EQ(c.Item(0), nullptr);
    int walked = 0;
    for (const auto& item : c.GetEnumerator()) {
        (void)item;
        ++walked;
    }
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(c.ToString(), "[Collection Count:0\n<empty>]");
}

TEST(BaseCollectionTest, AddingAnObjectGrowsBothSidesAndAnItemOnlyOne)
{
    // The null element still becomes a Level, only one without a document, so it counts towards
    // the 2.
    BaseCollection<Level> c(Array(R"([{"s":1},null])"), MakeLevel);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_FALSE(c.Item(1)->HasDocument()) << "a null element reaches the constructor as nothing";
    c.Add(Json::parse(R"({"s":3})"));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.GetRaw().Size(), 3u);
    // A ready-made model joins only the model side: Count goes from 3 to 4 while the raw array
    // stays at 3.
    c.Add(std::make_shared<Level>(DocRef::Make(Json::parse(R"({"s":4})"))));
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(c.GetRaw().Size(), 3u);
    // Remove works on the model side alone too, so the raw array keeps the record of the removed
    // item.
    c.Remove(c.Item(0));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.GetRaw().Size(), 3u);
}

TEST(BaseCollectionTest, AnElementOfTheWrongKindFailsTheRebuild)
{
    TestSupport::LogCapture log;
    // A number is neither object nor null, and that one element empties the whole collection,
    // including the valid record before it. The collection stays usable: a later UpdateRaw with a
    // good array succeeds.
    BaseCollection<Level> c(Array(R"([{"s":1},3])"), MakeLevel);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(log.Contains("[BaseCollection]"));
    EXPECT_TRUE(c.UpdateRaw(Array(R"([{"s":2}])")));
    EXPECT_EQ(c.Count(), 1);
}

TEST(BaseCollectionTest, TheSortedCollectionSortsOnceAndOnRequest)
{
    // The comparator returns a signed difference, so a negative result puts a first and the order
    // is ascending by S().
    BaseCollectionSorted<Level> c(Array(R"([{"s":2},{"s":1}])"), MakeLevel,
                                  [](const Level& a, const Level& b) { return a.S() - b.S(); });
    EXPECT_EQ(c.Item(0)->S(), 1);
    EXPECT_EQ(c.Item(1)->S(), 2);
    c.Add(Json::parse(R"({"s":0})"));
    EXPECT_EQ(c.Item(2)->S(), 0) << "an added item stays at the end";
    c.Sort();
    EXPECT_EQ(c.Item(0)->S(), 0);
    EXPECT_EQ(c.ToString(), "[Collection Count:3\nL0\n\tL1\n\tL2]");
}

TEST(BaseCollectionTest, ListsMirrorModelChangesOntoTheRawRecords)
{
    // Unlike BaseCollection, a list skips null and 3 instead of failing. They stay in the raw
    // array, which therefore holds 4 elements against 2 models.
    BaseList<Level> list(Array(R"([{"s":1},null,3,{"s":2}])"), MakeLevel);
    ASSERT_EQ(list.Count(), 2);
    const auto added = std::make_shared<Level>(DocRef::Make(Json::parse(R"({"s":9})")));
    list.Add(added);
    EXPECT_EQ(list.GetRaw().Size(), 5u);
    added->Set("seen", 1);
    // The raw array had 4 elements before the add, so the new record sits at index 4. Setting a
    // key through the model must show up there.
    EXPECT_EQ(list.GetRaw().ToJson()[4]["seen"], 1) << "the model reads the raw list's copy";
    EXPECT_TRUE(list.Remove(added));
    EXPECT_EQ(list.GetRaw().Size(), 4u);
    EXPECT_EQ(list.GetRawEnumerator().size(), 2u);

    std::array<std::shared_ptr<Level>, 2> room;
    EXPECT_EQ(list.CopyTo(room, 0), Orvel::ValueError::None);
    // Two items starting at index 1 would need three slots, and room has two.
    EXPECT_EQ(list.CopyTo(room, 1), Orvel::ValueError::Argument);
    EXPECT_EQ(list.CopyTo(room, -1), Orvel::ValueError::Argument);
    EXPECT_EQ(room[1]->S(), 2);

    const auto converted = BaseList<Level>::GetListFromArray(Array(R"([{"a":1},null,3])"), MakeLevel);
    EXPECT_EQ(converted->size(), 1u);
}

TEST(BaseCollectionTest, TuplesJoinTheirTextForms)
{
    const auto pair = Tuple<std::string, int>::Create("a", 5);
    EXPECT_EQ(pair.ToString(), "a|5");
    const auto triple = Tuple<std::string, int, bool>::Creat("a", 5, true);
    EXPECT_EQ(triple.ToString(), "a|5|True");
    // The hash of a pair is the XOR of the hashes of its members.
    EXPECT_EQ(pair.GetHashCode(), std::hash<std::string>{}("a") ^ std::hash<int>{}(5));
}
