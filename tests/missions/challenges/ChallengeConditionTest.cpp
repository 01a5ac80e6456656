// Conditions over the generic values (and the numeric variant where it
// differs), evaluated against a small table of statistics.

#include "missions/challenges/ChallengeCondition.h"
#include "missions/challenges/GenericChallengeCondition.h"

#include "framework/core/DocRef.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Orvel::Challenges;
using Engine::Json;

namespace {

// Fills the owner parameter of both condition templates. Make passes a null owner, so the
// verdicts, fractions and texts tested here come from the document and the statistics alone.
struct NoOwner {};
using Condition = GenericChallengeCondition<NoOwner>;
using NumericCondition = ChallengeCondition<NoOwner>;

// Statistics by name; a name it lacks reads as null, and every read is noted.
struct Stats {
    using Values = std::map<std::string, Json, std::less<>>;
    explicit Stats(Values v = {}) : values(std::move(v)) {}

    // The transparent comparator lets Reader look up a string_view without building a std::string
    // first.
    Values values;
    mutable std::vector<std::string> reads;

    // The returned function keeps a pointer to this object, so the Stats must outlive each update
    // that uses the reader. It also sees later changes to values, which lets a test move a
    // statistic between two updates. The log is mutable because this method is const.
    Condition::StatsReader Reader() const
    {
        return [this](std::string_view name) {
            reads.emplace_back(name);
            const auto it = values.find(name);
            return it == values.end() ? Json() : it->second;
        };
    }
};

// Wraps the document in a new DocRef, so a condition made here shares no state with another one.
std::shared_ptr<Condition> Make(Json doc)
{
    return Condition::GetChallengeCondition(Orvel::Core::DocRef::Make(std::move(doc)), nullptr);
}

// A missing value becomes the empty text, so a table can list "missing" beside ordinary results.
std::string Text(const ConditionValue& value) { return ConditionValues::ToString(value); }

}  // namespace

TEST(ChallengeConditionTest, EachOperatorGivesItsVerdictAndFraction)
{
    struct Case {
        const char* op;
        Json calculated;
        Json expected;
        bool valid;
        float fraction;
    };
    // A true verdict comes with fraction 1 in each row. When the verdict is false, eq, gt and gte
    // divide calculated by expected (5 / 10 = 0.5), while lt and lte divide the other way round
    // (10 / 20 = 0.5, 10 / 40 = 0.25), so getting closer to the limit raises the fraction. The two
    // are separate results: gt with 10 against 10 is false and still has fraction 1.
    const Case cases[] = {
        {"eq", 10, 10, true, 1.0f},
        {"eq", 5, 10, false, 0.5f},
        {"eq", 12, 10, false, 1.0f},  // 1.2, clamped
        {"ne", 3, 4, true, 1.0f},
        {"ne", 4, 4, false, 1.0f},
        {"gt", 11, 10, true, 1.0f},
        {"gt", 10, 10, false, 1.0f},
        {"gte", 5, 10, false, 0.5f},
        {"gte", -5, 10, false, -0.5f},  // no lower bound
        {"lt", 5, 10, true, 1.0f},
        {"lt", 20, 10, false, 0.5f},
        {"lt", 0, 0, false, 0.0f},  // denominator 0
        {"lte", 10, 10, true, 1.0f},
        {"lte", 40, 10, false, 0.25f},
        {"eq", "PLA", "PLANET", false, 0.0f},  // texts earn no partial progress
        {"eq", "PLANET", "PLANET", true, 1.0f},
        {"gt", "B", "A", false, 0.0f},
        {"gte", "A", "A", true, 1.0f},
        {"eq", 5, "5", false, 0.0f},  // the text counts as 0
        {"eq", 0, "5", true, 1.0f},
        {"EQ", 10, 10, false, 0.0f},  // operators match exactly
        {"between", 10, 10, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.calculated.dump() + " vs " + c.expected.dump());
        Stats stats{{{"s", c.calculated}}};
        const auto condition = Make({{"prop", {"s"}}, {"op", c.op}, {"val", c.expected}});
        EXPECT_EQ(condition->UpdateCondition(stats.Reader()), c.valid);
        // IsValid must repeat the verdict that the update has just returned.
        EXPECT_EQ(condition->IsValid(), c.valid);
        EXPECT_FLOAT_EQ(condition->CompletionPercentage(), c.fraction);
    }
}

TEST(ChallengeConditionTest, ConditionsWithoutAnOperatorOrValueStayFalse)
{
    Stats stats{{{"s", 0}}};
    // The statistic and the expected value are both 0, so any fallback to eq would turn this
    // condition true.
    const auto noOp = Make({{"prop", {"s"}}, {"val", 0}});
    EXPECT_FALSE(noOp->UpdateCondition(stats.Reader()));
    EXPECT_FLOAT_EQ(noOp->CompletionPercentage(), 0.0f);

    // A missing "val" is the number 0.
    const auto noVal = Make({{"prop", {"s"}}, {"op", "eq"}});
    EXPECT_TRUE(noVal->UpdateCondition(stats.Reader()));
}

TEST(ChallengeConditionTest, StatisticsFoldLeftToRightFromTheFirst)
{
    struct Case {
        std::vector<std::string> props;
        const char* propOp;
        std::string calculated;
    };
    // The fold is left-associative: diff over a, b, c is (7 - 2) - 1 = 4, where grouping from the
    // right would give 7 - (2 - 1) = 6. An empty expected text means a missing value, which is
    // what an unknown operator over two statistics and an empty list both produce.
    const Case cases[] = {
        {{"a", "b"}, "sum", "9"},
        {{"a", "b"}, "SUM", "9"},  // the combine operator ignores case
        {{"a", "b"}, "diff", "5"},
        {{"a", "b", "c"}, "diff", "4"},
        {{"p", "an"}, "diff", "PLET"},
        {{"p", "an"}, "sum", "PLANETAN"},
        {{"a", "p"}, "sum", "0"},  // a number and a text give 0
        {{"a"}, "bogus", "7"},     // one statistic needs no operator
        {{"a", "b"}, "bogus", ""},
        {{}, "sum", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.propOp) + " over " + std::to_string(c.props.size()));
        Stats stats{{{"a", 7}, {"b", 2}, {"c", 1}, {"p", "PLANET"}, {"an", "AN"}}};
        const auto condition = Make({{"prop", c.props}, {"prop_op", c.propOp}, {"op", "eq"}, {"val", 0}});
        // The verdict is ignored; op and val are there to complete the document, and only the
        // folded value matters.
        condition->UpdateCondition(stats.Reader());
        EXPECT_EQ(Text(condition->LastCalculatedValue()), c.calculated);
        // This also holds for the unknown operator: both names are read although no result can
        // come of them.
        EXPECT_EQ(stats.reads, c.props) << "every statistic is read, in order";
    }
}

TEST(ChallengeConditionTest, TwoNumbersUnderDiffGiveTheirDifference)
{
    Stats stats{{{"coins", 7}, {"spent", 2}}};
    // 7 - 2 = 5 meets the limit exactly, so the test also covers the equal case of gte.
    const auto condition = Make({{"prop", {"coins", "spent"}}, {"prop_op", "diff"}, {"op", "gte"}, {"val", 5}});
    EXPECT_TRUE(condition->UpdateCondition(stats.Reader()));
    // Stops the test here when the value is missing, because the next line dereferences it.
    ASSERT_TRUE(condition->LastCalculatedValue());
    EXPECT_FLOAT_EQ(condition->LastCalculatedValue()->FloatValue(), 5.0f);
}

TEST(ChallengeConditionTest, AMissingCalculatedValueEqualsNothing)
{
    Stats stats;
    // An empty property list is the way to get a missing calculated value: nothing is read, so
    // there is nothing to fold.
    const auto eq = Make({{"prop", Json::array()}, {"op", "eq"}, {"val", 10}});
    EXPECT_FALSE(eq->UpdateCondition(stats.Reader()));
    EXPECT_FALSE(eq->LastCalculatedValue());
    EXPECT_FLOAT_EQ(eq->CompletionPercentage(), 0.0f);
    // The missing side is written as nothing, and the separator and expected value stay.
    EXPECT_EQ(eq->UpdateText(), "/10");

    const auto ne = Make({{"prop", Json::array()}, {"op", "ne"}, {"val", 10}});
    EXPECT_TRUE(ne->UpdateCondition(stats.Reader()));
    EXPECT_FLOAT_EQ(ne->CompletionPercentage(), 1.0f);

    // Ordering against a missing value never holds.
    const auto lt = Make({{"prop", Json::array()}, {"op", "lt"}, {"val", 10}});
    // This shows that missing is not treated as 0, since 0 < 10 would hold.
    EXPECT_FALSE(lt->UpdateCondition(stats.Reader()));
}

TEST(ChallengeConditionTest, AnUnreadableStatisticCountsAsMissingAndAnUnknownOneAsZero)
{
    Stats stats{{{"list", Json::array({1, 2})}}};
    // An array cannot become a condition value. Expecting 0 tells the two outcomes apart: had the
    // list been read as 0, eq would hold.
    const auto unreadable = Make({{"prop", {"list"}}, {"op", "eq"}, {"val", 0}});
    EXPECT_FALSE(unreadable->UpdateCondition(stats.Reader()));
    EXPECT_FALSE(unreadable->LastCalculatedValue());

    // The reader returns null for a name it lacks, and null converts to the number 0, so 0 eq 0
    // holds.
    const auto unknown = Make({{"prop", {"nobody_knows"}}, {"op", "eq"}, {"val", 0}});
    EXPECT_TRUE(unknown->UpdateCondition(stats.Reader()));
}

TEST(ChallengeConditionTest, TheProgressTextFormatsCalculatedAndExpected)
{
    struct Case {
        Json format;
        Json calculated;
        Json expected;
        std::string text;
    };
    // Without a format, or with an empty one, the text is calculated/expected. In the last row the
    // doubled braces are literal ones around the placeholder {0}, which gives {1} for the value 1.
    const Case cases[] = {
        {nullptr, 3, 10, "3/10"},
        {"", 2.5, 10, "2.5/10"},
        {"{0} of {1} coins", 3, 10, "3 of 10 coins"},
        {"{0:0} letters: {1}", "PLA", "PLANET", "PLA letters: PLANET"},  // values write their own text
        {"{{{0}}}", 1, 2, "{1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.dump());
        Stats stats{{{"s", c.calculated}}};
        Json doc{{"prop", {"s"}}, {"op", "gte"}, {"val", c.expected}};
        // A null format leaves "ut" out altogether, so an absent key and an empty text are tested
        // as separate cases.
        if (!c.format.is_null()) {
            doc["ut"] = c.format;
        }
        const auto condition = Make(doc);
        condition->UpdateCondition(stats.Reader());
        EXPECT_EQ(condition->UpdateText(), c.text);
    }
}

TEST(ChallengeConditionTest, TheFractionIsWrittenIntoTheChallengeDocumentAndThePreviousOneKept)
{
    const Json saved{{"prop", {"s"}}, {"op", "gte"}, {"val", 10}, {"cp", 0.2}};
    auto challenge = Orvel::Core::DocRef::Make({{"cond", Json::array({saved})}});
    // The condition gets a reference into the challenge, not a copy, so the fraction it writes to
    // "cp" shows up in the parent document.
    const auto condition = Condition::GetChallengeCondition(challenge.ArrayAt("cond").ObjectAt(0), nullptr);
    // Before the first update the fraction is the saved "cp".
    EXPECT_FLOAT_EQ(condition->CompletionPercentage(), 0.2f);

    Stats stats{{{"s", 4}}};
    condition->UpdateCondition(stats.Reader());
    // 4 / 10 = 0.4 replaces the saved 0.2, which moves to the previous fraction. The next update
    // shifts them again: 10 / 10 = 1 is current and 0.4 previous.
    EXPECT_FLOAT_EQ(challenge.ToJson()["cond"][0]["cp"].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(condition->LastCompletionPercentage(), 0.2f);

    stats.values["s"] = 10;
    condition->UpdateCondition(stats.Reader());
    EXPECT_FLOAT_EQ(condition->CompletionPercentage(), 1.0f);
    EXPECT_FLOAT_EQ(condition->LastCompletionPercentage(), 0.4f);
}

TEST(ChallengeConditionTest, TheEmptyDocumentIsFreshEachTimeAndDescribesItself)
{
    auto first = Condition::GetEmptyChallengeDoc();
    // Comparing the dumped text pins the key order, which is not alphabetical, and the value as
    // 0.0 rather than 0.
    EXPECT_EQ(first.dump(), R"({"prop":[""],"prop_op":"sum","op":"eq","val":0.0})");
    // Changing one returned document must not leak into the next one handed out.
    first["op"] = "ne";
    EXPECT_EQ(NumericCondition::GetEmptyChallengeDoc()["op"], "eq");

    const auto condition = Make({{"prop", {"a", "b"}}, {"prop_op", "sum"}, {"op", "gte"}, {"val", 12}});
    EXPECT_EQ(condition->ToString(),
              "[ChallengeCondition: Properties=a,b, PropertyOperator=sum, Operator=gte, ValueExpected=12]");
}

TEST(ChallengeConditionTest, TheNumericVariantReadsOnlyFractionNumbersAndFormatsThem)
{
    Stats stats{{{"whole", 5}, {"fraction", 2.6}}};
    const auto make = [](Json doc) {
        return NumericCondition::GetChallengeCondition(Orvel::Core::DocRef::Make(std::move(doc)), nullptr);
    };
    // The statistic is 5, so eq 0 can hold only because the integer is not read.
    const auto whole = make({{"prop", {"whole"}}, {"op", "eq"}, {"val", 0}});
    EXPECT_TRUE(whole->UpdateCondition(stats.Reader())) << "an integer statistic reads as 0";

    // Subtracting the statistic from itself gives 2.6 - 2.6 = 0, which is below 1. Here the text
    // "1" counts as 1, while the generic condition would take it as 0.
    const auto sum = make({{"prop", {"fraction", "fraction"}}, {"prop_op", "diff"}, {"op", "lt"}, {"val", "1"},
                           {"ut", "{0:0}/{1:0.0}"}});
    EXPECT_TRUE(sum->UpdateCondition(stats.Reader()));
    EXPECT_FLOAT_EQ(sum->LastCalculatedValue(), 0.0f);
    EXPECT_FLOAT_EQ(sum->ValueExpected(), 1.0f) << "the text form of val is read as a number";

    const auto progress = make({{"prop", {"fraction"}}, {"op", "gte"}, {"val", 10}, {"ut", "{0:0} of {1}"}});
    progress->UpdateCondition(stats.Reader());
    // Rounding affects the text only: 2.6 is shown as 3, but the fraction below is 2.6 / 10 =
    // 0.26.
    EXPECT_EQ(progress->UpdateText(), "3 of 10");
    EXPECT_FLOAT_EQ(progress->CompletionPercentage(), 0.26f);
}
