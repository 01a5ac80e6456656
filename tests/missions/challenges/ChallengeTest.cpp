/*
 * Drives Challenge with JSON documents built in the test and a statistics reader backed by a map.
 * A document is wrapped in a DocRef, UpdateStatus judges its conditions through the reader, and
 * the outcome is read back from the challenge and, where it is stored, from the document itself.
 * The cases cover completion, the completion fraction, claiming, texts and rewards, and when the
 * record is marked dirty.
 */
#include "missions/challenges/Challenge.h"

#include "framework/core/DocRef.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Orvel::Challenges;
using Engine::Json;

namespace {

// Holds from the goal upward and gives a partial share below it: with a goal of 4, a value of 2
// counts as half done.
Json AtLeast(const std::string& stat, int goal) { return Json{{"prop", {stat}}, {"op", "gte"}, {"val", goal}}; }

// A challenge to collect 10 coins and jump 4 times.
Json CoinsAndJumps()
{
    // Holds no description, which ReadsItsTextsAndRewards relies on when it expects nullopt.
    return Json{{"id", "C1"},
                {"nm", "Runner"},
                {"sort", 3},
                {"cond", {AtLeast("coins", 10), AtLeast("jumps", 4)}},
                {"rwd", {{{"tp", "gift"}, {"ge", "IGC-001"}, {"qt", 50}}}}};
}

// Statistics the test sets by name; unknown names read as null.
Challenge::StatsReader Reader(const std::map<std::string, Json, std::less<>>& stats)
{
    // Captures the map by reference, so a test can change a statistic between two judgings, but
    // the map must outlive the reader. The transparent std::less<> lets find take the string_view
    // without building a std::string.
    return [&stats](std::string_view name) {
        const auto it = stats.find(name);
        return it == stats.end() ? Json() : it->second;
    };
}

// Stands for a subclass that restores a saved fraction.
class RestoredChallenge : public Challenge {
public:
    using Challenge::Challenge;
    // Makes the setter callable from the test body, which works on the challenge from outside.
    void Restore(float fraction) { SetRestoredCompletionPercentage(fraction); }
};

}  // namespace

TEST(ChallengeTest, CompletesTheFirstTimeEveryConditionHoldsAndStaysComplete)
{
    // Kept in a variable because the challenge writes to the same document; the "ic" check below
    // reads it through this handle.
    auto doc = Orvel::Core::DocRef::Make(CoinsAndJumps());
    Challenge challenge(doc);
    std::map<std::string, Json, std::less<>> stats{{"coins", 12}, {"jumps", 2}};

    EXPECT_FALSE(challenge.UpdateStatus(Reader(stats)));
    EXPECT_FALSE(challenge.IsComplete());
    EXPECT_FALSE(challenge.IsDirty());
    // Each share is capped at 1 before the mean is taken: 12 of 10 coins counts as 1, not 1.2, so
    // (1 + 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(challenge.CompletionPercentage(), 0.75f) << "mean of 1 and 0.5";

    stats["jumps"] = 4;
    EXPECT_TRUE(challenge.UpdateStatus(Reader(stats)));
    EXPECT_TRUE(challenge.IsComplete());
    EXPECT_TRUE(challenge.IsRecentlyCompleted());
    EXPECT_TRUE(challenge.IsDirty());
    EXPECT_EQ(doc.ToJson()["ic"], true) << "completion lives in the document";

    // A later run that falls short is reported but undoes nothing.
    stats["coins"] = 0;
    EXPECT_FALSE(challenge.UpdateStatus(Reader(stats)));
    EXPECT_TRUE(challenge.IsComplete());
    // These statistics alone would give (0 + 1) / 2 = 0.5; once complete, the fraction stays at 1.
    EXPECT_FLOAT_EQ(challenge.CompletionPercentage(), 1.0f);
}

TEST(ChallengeTest, EveryConditionIsJudgedEvenAfterOneFails)
{
    Challenge challenge(Orvel::Core::DocRef::Make(CoinsAndJumps()));
    std::map<std::string, Json, std::less<>> stats{{"coins", 0}, {"jumps", 2}};
    challenge.UpdateStatus(Reader(stats));
    const auto* conditions = challenge.Conditions();
    ASSERT_TRUE(conditions);
    ASSERT_EQ(conditions->size(), 2u);
    // If judging stopped at the failed coins, the jumps would not be read and this would not be 2
    // / 4 = 0.5.
    EXPECT_FLOAT_EQ((*conditions)[1]->CompletionPercentage(), 0.5f);
    EXPECT_EQ((*conditions)[1]->Parent(), &challenge);
}

TEST(ChallengeTest, AnEmptyConditionListCompletesAtOnceAndAMissingOneNever)
{
    std::map<std::string, Json, std::less<>> none;
    // With no condition that could fail, the first judging completes the challenge, even without
    // statistics.
    Challenge empty(Orvel::Core::DocRef::Make({{"id", "E"}, {"cond", Json::array()}}));
    EXPECT_TRUE(empty.UpdateStatus(Reader(none)));
    EXPECT_TRUE(empty.IsComplete());

    Challenge broken(Orvel::Core::DocRef::Make({{"id", "B"}}));
    // The null pointer tells a missing list from an empty one, so it cannot pass as "all
    // conditions hold".
    EXPECT_EQ(broken.Conditions(), nullptr);
    EXPECT_FALSE(broken.UpdateStatus(Reader(none)));
    EXPECT_FALSE(broken.IsComplete());
    EXPECT_FLOAT_EQ(broken.CompletionPercentage(), 0.0f);
}

TEST(ChallengeTest, TheFractionIsTheMeanOfTheConditionsWithARestoredFallback)
{
    Json doc = CoinsAndJumps();
    // These conditions carry a saved fraction and are not judged: (1 + 0.5 + 0) / 3 = 0.5.
    doc["cond"] = {Json{{"cp", 1}}, Json{{"cp", 0.5}}, Json{{"cp", 0}}};
    EXPECT_FLOAT_EQ(Challenge(Orvel::Core::DocRef::Make(doc)).CompletionPercentage(), 0.5f);

    // The conditions still average 0.5, so the 1 below comes from the rewarded flag alone.
    doc["ir"] = true;
    EXPECT_FLOAT_EQ(Challenge(Orvel::Core::DocRef::Make(doc)).CompletionPercentage(), 1.0f) << "rewarded is done";

    // Nothing is judged yet and no condition has a saved "cp", so the restored fraction stands in.
    RestoredChallenge restored(Orvel::Core::DocRef::Make(CoinsAndJumps()));
    restored.Restore(0.4f);
    EXPECT_FLOAT_EQ(restored.CompletionPercentage(), 0.4f);
    // Judging yields a true 0, so a mean of 0 must not by itself bring the 0.4 back.
    std::map<std::string, Json, std::less<>> nothing{{"coins", 0}, {"jumps", 0}};
    restored.UpdateStatus(Reader(nothing));
    EXPECT_FLOAT_EQ(restored.CompletionPercentage(), 0.0f) << "a fresh judging supersedes the restored fraction";
}

TEST(ChallengeTest, TheRewardIsClaimedOnceOnly)
{
    auto doc = Orvel::Core::DocRef::Make(CoinsAndJumps());
    Challenge challenge(doc);
    // Succeeds although nothing has been judged: a claim does not depend on completion.
    EXPECT_TRUE(challenge.Claim());
    EXPECT_TRUE(challenge.IsRewarded());
    EXPECT_EQ(doc.ToJson()["ir"], true);
    EXPECT_FALSE(challenge.Claim()) << "a second claim is refused";
    EXPECT_TRUE(challenge.IsRewarded());
    EXPECT_FALSE(challenge.IsDirty()) << "claiming is saved by its caller, not flagged";

    Challenge saved(Orvel::Core::DocRef::Make({{"id", "S"}, {"ir", true}}));
    EXPECT_FALSE(saved.Claim()) << "a reward claimed in an earlier session stays claimed";
}

TEST(ChallengeTest, ReadsItsTextsAndRewards)
{
    Challenge challenge(Orvel::Core::DocRef::Make(CoinsAndJumps()));
    EXPECT_EQ(challenge.Id(), "C1");
    EXPECT_EQ(challenge.Name(), "Runner");
    EXPECT_EQ(challenge.SortId(), 3);
    EXPECT_EQ(challenge.Description(), std::nullopt);
    EXPECT_EQ(challenge.ToString(), "Challenge");
    ASSERT_EQ(challenge.Rewards().Count(), 1);
    EXPECT_EQ(challenge.Rewards().Item(0)->GameElementId(), "IGC-001");
    EXPECT_EQ(challenge.Rewards().Item(0)->Quantity(), 50);

    Challenge bare(Orvel::Core::DocRef::Make({{"id", "B"}}));
    // Without "rwd" there is still a list to ask, with a count of 0.
    EXPECT_EQ(bare.Rewards().Count(), 0);
}

TEST(ChallengeTest, OnlyChangedDataMarksTheRecordDirty)
{
    Challenge challenge(Orvel::Core::DocRef::Make({{"id", "D"}, {"data", "abc"}}));
    challenge.SetDataStr("abc");
    EXPECT_FALSE(challenge.IsDirty());
    challenge.SetDataStr("abd");
    EXPECT_TRUE(challenge.IsDirty());
    EXPECT_EQ(challenge.DataStr(), "abd");

    Challenge values(Orvel::Core::DocRef::Make({{"id", "V"}}));
    EXPECT_EQ(values.GetDataValue("k"), std::nullopt);
    values.SetDataValue("k", 3);
    EXPECT_TRUE(values.IsDirty());
    EXPECT_EQ(values.GetDataValue("k"), Json(3));

    // The same value leaves the flag alone; 3.0 is another kind than 3.
    Challenge kinds(Orvel::Core::DocRef::Make({{"id", "K"}}));
    // Goes round SetDataValue so the flag stays unset and the next call meets a stored signed 3.
    kinds.Data()->operator[]("k") = 3;
    kinds.SetDataValue("k", Json::parse("3"));  // unsigned, as read back from a save
    EXPECT_FALSE(kinds.IsDirty());
    // 3 and 3.0 can compare equal as numbers, so the change is only noticed if the kind is
    // compared too. Signed and unsigned integers count as one kind.
    kinds.SetDataValue("k", 3.0);
    EXPECT_TRUE(kinds.IsDirty());
    EXPECT_TRUE(kinds.GetDataValue("k")->is_number_float());
}
