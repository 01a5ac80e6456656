// The shipped mission documents as the game relies on them: every level
// mission's script answers the three calls on an empty and on a full run
// record, every mission has its enemy record with cutscenes and drop items
// the game has, the sets keep the shape the interface shows, and the daily
// stations are letter words.

#include "framework/scripting/GameScriptManager.h"
#include "framework/scripting/ScriptConversions.h"
#include "game/wiring/ScriptHosts.h"
#include "profile/GameStats.h"
#include "run/track/ItemDropType.h"

#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

const fs::path kData = KODRAN_DATA_DIR;

// Gives the array under `root`, or an empty array after recording a failure, so callers can loop
// over the result without a check. The failures here do not stop the test; a caller that needs
// entries must assert on the size itself.
Json Document(const std::string& name, const std::string& root)
{
    const Engine::JsonResult parsed = Engine::JsonIO::ParseFile(kData / "jsons" / (name + ".json"));
    EXPECT_TRUE(parsed) << name << ": " << parsed.error;
    if (!parsed || !parsed.value->contains(root) || !(*parsed.value)[root].is_array()) {
        ADD_FAILURE() << name << " has no array under \"" << root << "\"";
        return Json::array();
    }
    return (*parsed.value)[root];
}

// Flattens the sets in document order, missions in order within their set. That order carries
// meaning: index 1 is the mission of the second level. A set without missions adds nothing.
std::vector<Json> AllMissions(const Json& sets)
{
    std::vector<Json> all;
    for (const Json& set : sets) {
        for (const Json& mission : set.value("missions", Json::array())) {
            all.push_back(mission);
        }
    }
    return all;
}

// The first mission whose description holds the text, or null.
Json MissionDescribed(const Json& sets, const std::string& text, const std::string& type = "")
{
    for (const Json& m : AllMissions(sets)) {
        // An empty `type` accepts any mission. With a type given, both the text and the type must
        // match, which tells a total over runs from another mission whose description shares the
        // word.
        if (m.value("dc", "").find(text) != std::string::npos && (type.empty() || m.value("tp", "") == type)) {
            return m;
        }
    }
    return Json();
}

// One mission script with the globals a level mission gives it, over a data
// dictionary the test holds, as the mission manager's would be.
class MissionScript {
public:
    // The three callbacks capture `this`, so a MissionScript has to stay where it was built; a
    // moved one would still write into the old object.
    MissionScript(const std::string& id, const std::string& code)
    {
        script_ = GameScriptManager::CreateScript(id, code);
        script_->SetGlobal("getDataValue", std::function<Json(std::string)>([this](std::string key) {
                               const auto it = data.find(key);
                               // A key that was never set answers with a null value, which is what
                               // a script meets on its first evaluation.
                               return it == data.end() ? Json() : it->second;
                           }));
        script_->SetGlobal("setDataValue", std::function<void(std::string, Engine::Lua::LuaValue)>(
                                               [this](std::string key, Engine::Lua::LuaValue value) {
                                                   data[key] = Orvel::GameScripts::ToJson(value);
                                               }));
        script_->SetGlobal("setWordChallenge", std::function<void(std::string)>([this](std::string w) {
                               // The first word wins and later calls change nothing, so a script
                               // that sets its word at each evaluation cannot swap it halfway
                               // through a test.
                               if (word.empty()) {
                                   word = std::move(w);
                               }
                           }));
    }
    // Hands over a plain pointer, so the record must outlive the script calls that follow. Binding
    // another record is how a test starts the next run while `data` keeps what the script has
    // stored.
    void Bind(GameStats* stats) { script_->SetGlobal("gameStats", stats); }
    bool Defines(const char* function) const { return script_->IsMethodPresent(function); }

    // These calls return a result that is either a value or an error. Test the result itself
    // before its value where a script failure should be told apart from a wrong answer.
    Engine::Lua::LuaResult<bool> Check() { return script_->ExecuteResult<bool>("checkStatus", Json::object()); }
    Engine::Lua::LuaResult<double> Percent() { return script_->ExecuteResult<double>("getCompletionPercentage"); }
    Engine::Lua::LuaResult<std::string> Text() { return script_->ExecuteResult<std::string>("getUpdateText"); }

    std::map<std::string, Json> data;
    std::string word;

private:
    // Declared last so that it is destroyed first, while the `data` and `word` its callbacks write
    // to still exist.
    std::unique_ptr<Orvel::GameScripts::IScript> script_;
};

// A run record past every goal a mission can set.
void FillRecord(GameStats& stats)
{
    // "Past" means zero for stumbles, since a clean run allows none. The collected word is left to
    // the caller because it differs from script to script.
    stats.distance_in_run = 1e6f;
    stats.coins_in_center_lane = 1e6f;
    stats.jumps_in_run = 100000;
    stats.rolls_in_center_lane = 100000;
    stats.dodges_in_run = 100000;
    stats.powers_collected_in_race = 100000;
    stats.stumbles_in_run = 0;
}

class MissionContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ScriptHosts::Wire(); }

    // The fixture is built anew for each test, so both documents are read again and a test cannot
    // pass on a changed copy to the next.
    Json sets = Document("luamission", "luamission");
    Json enemies = Document("me", "me");
};

TEST_F(MissionContentTest, EveryScriptAnswersTheThreeCallsOnAnEmptyAndAFullRun)
{
    const auto missions = AllMissions(sets);
    // Without this an empty document would skip the loop and pass with nothing checked.
    ASSERT_FALSE(missions.empty());
    for (const Json& m : missions) {
        const std::string id = m.value("id", "");
        SCOPED_TRACE(id);
        MissionScript script(id, m.value("code", ""));
        for (const char* f : {"checkStatus", "getCompletionPercentage", "getUpdateText"}) {
            ASSERT_TRUE(script.Defines(f)) << f;
        }

        // Built before any run: no run record at all.
        const auto unbound = script.Percent();
        ASSERT_TRUE(unbound) << unbound.error;
        EXPECT_EQ(unbound.value, 0.0);
        // Here the script has only to run without an error; its answer is not looked at.
        ASSERT_TRUE(script.Check()) << "without a run record";

        GameStats empty("empty");
        // The same script goes on from no record to an empty and then a full one, so whatever it
        // stored on the way must not keep it from completing at the end.
        script.Bind(&empty);
        const auto text = script.Text();
        ASSERT_TRUE(text) << text.error;
        EXPECT_FALSE(text.value.empty());
        const auto done = script.Check();
        ASSERT_TRUE(done) << done.error;
        EXPECT_FALSE(done.value) << "complete on an empty run";
        const auto none = script.Percent();
        ASSERT_TRUE(none) << none.error;
        EXPECT_EQ(none.value, 0.0);

        GameStats full("full");
        FillRecord(full);
        // The word is known only because the script was evaluated above; taken before that, it
        // would still be empty.
        full.word_collected = script.word;
        script.Bind(&full);
        const auto fullDone = script.Check();
        ASSERT_TRUE(fullDone) << fullDone.error;
        EXPECT_TRUE(fullDone.value) << "not complete on a run past its goal";
        const auto all = script.Percent();
        ASSERT_TRUE(all) << all.error;
        // The full record lies far beyond the goals, so exactly 1.0 also shows that the share is
        // capped.
        EXPECT_DOUBLE_EQ(all.value, 1.0);
        const auto fullText = script.Text();
        ASSERT_TRUE(fullText) << fullText.error;
        EXPECT_FALSE(fullText.value.empty());
    }
}

TEST_F(MissionContentTest, ATotalOverRunsCountsEachRunOnceHoweverOftenItIsJudged)
{
    const Json total = MissionDescribed(sets, "coins", "multiple");
    ASSERT_TRUE(total.is_object()) << "no mission totals coins over runs";
    MissionScript script(total.value("id", ""), total.value("code", ""));

    GameStats first("run-1");
    first.coins_in_center_lane = 10;
    script.Bind(&first);
    // Judges the same 10 coins five times. A script that added them at each call would already
    // hold 50.
    for (int second = 0; second < 5; ++second) {
        ASSERT_TRUE(script.Check());
    }
    // No Check follows the rise to 30, so Percent alone has to take it into the stored total. If
    // it did not, the next run would build on 10 and reach 30 instead of 50.
    first.coins_in_center_lane = 30;
    const double afterFirst = script.Percent().value;

    // The next run: a new session on a record reset to nothing.
    GameStats next("run-2");
    // Fewer coins than the first run ended with, so a script that kept just the highest count
    // would stay at 30.
    next.coins_in_center_lane = 20;
    script.Bind(&next);
    ASSERT_TRUE(script.Check());
    const double afterNext = script.Percent().value;
    EXPECT_GT(afterFirst, 0.0);
    // The goal cancels out of the ratio: 30/goal becomes 50/goal. This holds as long as the goal
    // is at least 50, because a capped share would fall short.
    EXPECT_NEAR(afterNext, afterFirst * 50.0 / 30.0, 1e-9) << "30 coins, then 20 more";
    EXPECT_NE(script.Text().value.find("50 of"), std::string::npos) << script.Text().value;
}

TEST_F(MissionContentTest, ACleanRunLosesItsMetresAtTheFirstStumble)
{
    const Json clean = MissionDescribed(sets, "without stumbling");
    ASSERT_TRUE(clean.is_object());
    MissionScript script(clean.value("id", ""), clean.value("code", ""));
    GameStats run("run");
    // The distance is far past the goal, which leaves the single stumble as the reason for
    // failing.
    run.distance_in_run = 1e5f;
    run.stumbles_in_run = 1;
    script.Bind(&run);
    EXPECT_FALSE(script.Check().value);
    EXPECT_EQ(script.Percent().value, 0.0);
}

TEST_F(MissionContentTest, AWordMissionKeepsItsCollectedLettersWhereTheGameReadsThem)
{
    const Json wordMission = MissionDescribed(sets, "letters of");
    ASSERT_TRUE(wordMission.is_object());
    MissionScript script(wordMission.value("id", ""), wordMission.value("code", ""));
    GameStats run("run");
    script.Bind(&run);
    // This first Check is what makes the script set its word, so it has to come before `word` is
    // read.
    ASSERT_FALSE(script.Check().value);
    ASSERT_GE(script.word.size(), 2u) << "the word is set at the first evaluation";
    // One letter of a word of two or more is a true part of it, so the mission must still be open.
    run.word_collected = script.word.substr(0, 1);
    EXPECT_FALSE(script.Check().value);
    // If the script stored nothing under this key, the lookup yields null and the comparison
    // fails.
    EXPECT_EQ(script.data["word_collected"], Json(script.word.substr(0, 1)));
    run.word_collected = script.word;
    EXPECT_TRUE(script.Check().value);
}

TEST_F(MissionContentTest, SetsHoldThreeMissionsAfterTheTutorialAndTheirMultiplierRises)
{
    ASSERT_GE(sets.size(), 13u);
    // The tutorial level is the first run of a new player, alone in its set.
    const Json& first = sets[0];
    ASSERT_EQ(first["missions"].size(), 1u);
    EXPECT_EQ(first["missions"][0].value("id", ""), "MIS1");

    std::set<std::string> setIds;
    std::set<std::string> missionIds;
    int lastSort = -1;
    // The multiplier starts at 1, so the first set must give 2, the second 3, and so on up to 30.
    // The 29th set is the first that can reach the cap; sets after it stay at 30.
    int lastMultiplier = 1;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const Json& set = sets[i];
        const std::string id = set.value("id", "");
        SCOPED_TRACE(id);
        EXPECT_TRUE(setIds.insert(id).second) << "set id twice";
        const int sort = set.value("sort", 0);
        EXPECT_GT(sort, lastSort) << "sets out of order";
        lastSort = sort;
        if (i > 0) {
            EXPECT_EQ(set["missions"].size(), 3u);
        }
        for (const Json& m : set["missions"]) {
            EXPECT_TRUE(missionIds.insert(m.value("id", "")).second) << m.value("id", "") << " twice";
            EXPECT_FALSE(m.value("dc", "").empty());
        }
        // The claim's multiplier entry, as the set's first reward.
        const Json item = set["rwd"][0]["it"][0];
        EXPECT_EQ(item.value("tp", ""), "multiplier");
        // The quantity is held as text. A missing one reads as 0 and fails the comparison, while
        // text that is no number makes stoi throw, which also fails the test.
        const int multiplier = std::stoi(item.value("qt", "0"));
        EXPECT_EQ(multiplier, std::min(lastMultiplier + 1, 30));
        lastMultiplier = multiplier;
    }
    EXPECT_EQ(lastMultiplier, 30) << "the last set's claim reaches the multiplier cap";
}

TEST_F(MissionContentTest, EveryMissionHasOneEnemyRecordTheGameCanPlay)
{
    std::set<std::string> missions;
    for (const Json& m : AllMissions(sets)) {
        missions.insert(m.value("id", ""));
    }
    const std::set<std::string> drops = {
        std::string(ItemDropType::Cheese), std::string(ItemDropType::Pastry), std::string(ItemDropType::Watermelon),
        std::string(ItemDropType::Jelly),  std::string(ItemDropType::Lollipop), std::string(ItemDropType::TNT),
        std::string(ItemDropType::Cone),   std::string(ItemDropType::Cactus)};
    std::map<std::string, int> records;
    for (const Json& r : enemies) {
        const std::string id = r.value("mi", "");
        SCOPED_TRACE(id);
        // Counts are kept by mission id and judged after the loop, when both gaps and repeats can
        // be seen.
        ++records[id];
        EXPECT_TRUE(missions.count(id)) << "a record for no mission";
        const std::string enemy = r.value("et", "");
        const std::string chase = r.value("ct", "");
        const std::string type = r.value("mt", "");
        EXPECT_TRUE(enemy == "DOG" || enemy == "GRAKKLE") << enemy;
        // The runner ahead belongs to the cutscenes that show the chase from behind.
        EXPECT_TRUE((chase == "CHASE" && type == "A") || (chase == "RUN" && type == "B")) << chase << type;
        // Type A, for example, needs CutScene_A.json, CutScene_A_Win.json and
        // CutScene_A_Lose.json.
        for (const char* suffix : {"", "_Win", "_Lose"}) {
            EXPECT_TRUE(fs::exists(kData / "Timelines" / ("CutScene_" + type + suffix + ".json"))) << suffix;
        }
        for (const Json& code : r.value("it", Json::array())) {
            // The string test comes first because get would throw on another type. A record
            // without a list of drops passes.
            EXPECT_TRUE(code.is_string() && drops.count(code.get<std::string>())) << code.dump();
        }
        const std::string env = r.value("env", "");
        EXPECT_TRUE(env == "int" || env == "ext") << env;
        EXPECT_TRUE(r.contains("cut") && r["cut"].is_boolean());
    }
    for (const std::string& id : missions) {
        // Looking up an id without a record creates a count of 0, so a missing record fails here
        // as well as a double one.
        EXPECT_EQ(records[id], 1) << id;
    }
}

TEST_F(MissionContentTest, TheFirstLevelsPlayAsTheGameHasAlwaysOpened)
{
    auto record = [&](const std::string& id) {
        for (const Json& r : enemies) {
            if (r.value("mi", "") == id) {
                return r;
            }
        }
        // An empty object instead of null lets the value calls below fall back to their defaults,
        // so a missing record shows up as failed expectations.
        return Json::object();
    };
    // The first run opens with its cutscene and the dog at the hero's heels.
    const Json tutorial = record("MIS1");
    EXPECT_EQ(tutorial.value("et", ""), "DOG");
    EXPECT_EQ(tutorial.value("ct", ""), "CHASE");
    EXPECT_TRUE(tutorial.value("cut", false));
    // The second level is the team's: level n plays the n-th mission of all.
    const auto missions = AllMissions(sets);
    ASSERT_GE(missions.size(), 2u);
    // The first set holds one mission, so index 1 is the first mission of the second set. The
    // order of the team's ids counts too.
    EXPECT_EQ(missions[1].value("team", Json()), (Json{"IGC-001", "IGC-002", "IGC-003"})) << missions[1].dump();
}

TEST_F(MissionContentTest, DailyStationsAreWordsOfLettersKeptOverRuns)
{
    const Json daily = Document("dailymissions", "dailymissions");
    ASSERT_FALSE(daily.empty());
    std::set<int> numbers;
    std::set<std::string> stations;
    std::set<std::string> kinds;
    for (const Json& set : daily) {
        const std::string id = set.value("id", "");
        SCOPED_TRACE(id);
        EXPECT_FALSE(id.empty());
        // A set without a number reads as 0, so two such sets are reported as a repeat.
        EXPECT_TRUE(numbers.insert(set.value("set", 0)).second) << "set number twice";
        ASSERT_FALSE(set.value("missions", Json::array()).empty());
        for (const Json& m : set["missions"]) {
            EXPECT_TRUE(stations.insert(m.value("id", "")).second) << m.value("id", "") << " twice";
            const std::string kind = m.value("tp", "");
            EXPECT_TRUE(kind == "multiple" || kind == "streak" || kind == "daily") << kind;
            kinds.insert(kind);
            const Json& cond = m["cond"][0];
            EXPECT_EQ(cond["prop"], Json{"letters_collected"});
            EXPECT_EQ(cond.value("op", ""), "eq");
            const std::string word = cond.value("val", "");
            EXPECT_GE(word.size(), 2u);
            for (const char c : word) {
                // isupper needs a value in the range of unsigned char; a plain negative char would
                // be undefined behaviour. A space, digit or lower-case letter in the word fails.
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c))) << word;
            }
        }
    }
    // The loop has already refused unknown kinds; this adds that each of the three occurs at least
    // once in the document.
    EXPECT_EQ(kinds, (std::set<std::string>{"multiple", "streak", "daily"}));
}

}  // namespace
