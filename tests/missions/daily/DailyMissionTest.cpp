/*
 * Checks how a daily mission turns run statistics into saved progress and what it shows of that
 * progress. A test builds a mission from a JSON document, feeds it statistics through
 * CalculateStatus, then reads back the value, the texts and the completion mark. Progress lives in
 * LocalStorage under DataKey, a slot that separate mission objects share, so a test that needs a
 * given start writes the slot before it builds the mission.
 */
#include "missions/daily/DailyMissionFixture.h"

#include "missions/daily/DailyMission.h"

using namespace DailyTestSupport;

namespace {

// Takes the document by value and moves it into the reference the mission holds, so a test that
// passes a named document keeps its own copy unchanged.
std::shared_ptr<M::DailyMission> Make(Engine::Json doc)
{
    return std::make_shared<M::DailyMission>(Orvel::Core::DocRef::Make(std::move(doc)));
}

}  // namespace

// The gold tag is closed with [-] only while letters are still due: T of TRAIN gives
// [F7D900]T[-]RAIN, the whole word leaves the tag open, and with no letters there is no tag at
// all.
TEST_F(DailyMissionTest, TheWordShowsItsCollectedLettersInGoldAndNamesTheNextOne)
{
    struct Case {
        std::string collected;
        std::string display;
        std::string next;
    };
    for (const Case& c : {Case{"", "TRAIN", "T"}, Case{"T", "[F7D900]T[-]RAIN", "R"},
                          Case{"TR", "[F7D900]TR[-]AIN", "A"}, Case{"TRAIN", "[F7D900]TRAIN", ""},
                          // More letters than the word has: still all gold, none due.
                          Case{"TRAINS", "[F7D900]TRAIN", ""}}) {
        // An empty string stands for no progress and wipes what the previous case left in the
        // slot.
        LocalStorage::Instance().SetString(M::DailyMission::DataKey,
                                           c.collected.empty() ? "" : R"({"letters_collected":")" + c.collected + "\"}");
        const auto mission = Make(Station("S1", 1, "TRAIN"));
        EXPECT_EQ(mission->CalculatedValue(), c.collected);
        EXPECT_EQ(mission->DisplayValue(), c.display) << c.collected;
        EXPECT_EQ(mission->NextAlphabet(), c.next) << c.collected;
    }
}

TEST_F(DailyMissionTest, EachLetterIsFoldedIntoTheSavedDataUntilTheWordIsSpelt)
{
    const auto mission = Make(Station("S1", 1, "GO"));
    EXPECT_FALSE(mission->CalculateStatus(Letter("G")));
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault(M::DailyMission::DataKey), R"({"letters_collected":"G"})");
    EXPECT_EQ(mission->NextAlphabet(), "O");

    // A fresh object (a restart) reads the letters back from the slot.
    const auto restarted = Make(Station("S1", 1, "GO"));
    EXPECT_EQ(restarted->CalculatedValue(), "G");
    // One letter held leaves the index at 0, so it must not be read as a count of letters.
    EXPECT_EQ(restarted->CurrentAlphabetIndex, 0);
    // The saved G and the new O make GO, which equals the expected word, so this letter completes
    // the mission.
    EXPECT_TRUE(restarted->CalculateStatus(Letter("O")));
    EXPECT_TRUE(restarted->IsComplete());
    EXPECT_EQ(restarted->DisplayValue(), "[F7D900]GO");
}

// The type is matched case-sensitively: Streak with a capital keeps nothing, just like single.
TEST_F(DailyMissionTest, OnlyTheAccumulatingTypesFoldTheirStatistics)
{
    for (const std::string type : {"multiple", "streak", "daily", "Streak", "single"}) {
        // Without this the A kept by one type would still be there for the next, which would then
        // judge AA against A and fail.
        LocalStorage::Instance().SetString(M::DailyMission::DataKey, "");
        const auto mission = Make(Station("S1", 1, "A", type));
        const bool done = mission->CalculateStatus(Letter("A"));
        const bool accumulates = type == "multiple" || type == "streak" || type == "daily";
        // Both judge the letter; only the accumulating ones keep it.
        EXPECT_TRUE(done) << type;
        EXPECT_EQ(mission->CalculatedValue(), accumulates ? "A" : "") << type;
    }
}

// The goal is 3. Two runs with a death bring the streak to 2, a run without one drops it to 0, the
// restore brings back 2, and one more death makes 3 and completes the mission.
TEST_F(DailyMissionTest, ARunThatMissesTheStreakBreaksItAndItCanBeRestored)
{
    // One death in every run keeps the streak going; a run without one ends it.
    Engine::Json doc = Station("K1", 1, "", "streak");
    // Replaces the condition list that Station made, so the deaths alone decide the result.
    doc["cond"] = Engine::Json::array(
        {Engine::Json{{"prop", Engine::Json::array({"multi_total_deaths"})}, {"op", "gte"}, {"val", 3}}});
    const auto mission = Make(doc);
    GameStats day("day");
    day.set_num_of_deaths(1);
    mission->CalculateStatus(day);
    mission->CalculateStatus(day);
    // Reads the value anew at each call; a missing one becomes a null Json, which fails the
    // comparison with a number.
    const auto streak = [&] { return mission->GetDataValue("multi_total_deaths").value_or(Engine::Json()); };
    ASSERT_EQ(streak(), Engine::Json(2.0));
    EXPECT_FALSE(mission->IsStreakBroken);

    day.set_num_of_deaths(0);
    EXPECT_FALSE(mission->CalculateStatus(day));
    EXPECT_EQ(streak(), Engine::Json(0.0));
    EXPECT_TRUE(mission->IsStreakBroken);

    mission->RestorePreviousStreakValue();
    EXPECT_FALSE(mission->IsStreakBroken);
    EXPECT_EQ(streak(), Engine::Json(2.0));
    day.set_num_of_deaths(1);
    EXPECT_TRUE(mission->CalculateStatus(day));
    EXPECT_FALSE(mission->IsStreakBroken);
}

TEST_F(DailyMissionTest, IdsReadAsTextWhateverTheDocumentHolds)
{
    EXPECT_EQ(Make(Engine::Json{{"id", 7}})->MissionId(), "7");
    EXPECT_EQ(Make(Engine::Json::object())->MissionId(), "0");
    EXPECT_EQ(Make(Engine::Json{{"id", "DM-3"}})->MissionId(), "DM-3");
}

TEST_F(DailyMissionTest, ConditionsAreOrderedBySequenceAndTheFirstGivesTheWord)
{
    Engine::Json doc = Station("S1", 1, "LAST");
    // The condition listed first gets the later sequence, so document order and sequence order
    // disagree and the test can tell which one counts.
    doc["cond"][0]["seq"] = 2;
    doc["cond"].push_back(Engine::Json{{"prop", Engine::Json::array({"letters_collected"})},
                                       {"op", "eq"},
                                       {"val", "FIRST"},
                                       {"seq", 1}});
    const auto mission = Make(doc);
    EXPECT_EQ(mission->ExpectedValue(), "FIRST");
    // Two conditions read the letter: it is folded in twice.
    mission->CalculateStatus(Letter("F"));
    EXPECT_EQ(mission->CalculatedValue(), "FF");
}

TEST_F(DailyMissionTest, TheProgressTextNamesTheFailingCondition)
{
    Engine::Json doc = Station("S1", 1, "GO");
    doc["cond"].push_back(
        Engine::Json{{"prop", Engine::Json::array({"multi_total_runs"})}, {"op", "gte"}, {"val", 3}, {"ut", "{0} of {1} runs"}, {"seq", 2}});
    const auto mission = Make(doc);
    // Nothing judged yet: the stored text stands and nothing is written.
    EXPECT_EQ(mission->UpdateText(), "");
    EXPECT_FALSE(LocalStorage::Instance().HasKey(M::DailyMission::UpdateTextKey));

    // Both fail; the later one's text wins.
    mission->CalculateStatus(Letter("G"));
    // {0} is filled with the value reached and {1} with the goal: one run judged so far, against
    // 3.
    EXPECT_EQ(mission->UpdateText(), "1 of 3 runs");
    EXPECT_EQ(mission->PreviousUpdateText, "");
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault(M::DailyMission::UpdateTextKey), "1 of 3 runs");

    // Without a text of its own, a failing condition shows the description
    // with the first condition's progress.
    mission->GetRaw().Find("cond")->at(1).erase("ut");
    EXPECT_EQ(mission->UpdateText(), "Collect GO : (G/GO)");
}

TEST_F(DailyMissionTest, TheTemplateIsAFreshDocumentEachTime)
{
    Engine::Json first = M::DailyMission::CreateNewDailyMission();
    EXPECT_EQ(first["id"], "DMS-00X");
    EXPECT_EQ(first["cond"][0]["op"], "eq");
    EXPECT_EQ(first["rwd"][0]["qt"], 0);
    // Changes a nested value, which would show up in the next template if the two shared that part
    // of the document.
    first["cond"][0]["op"] = "gt";
    EXPECT_EQ(M::DailyMission::CreateNewDailyMission()["cond"][0]["op"], "eq");
}
