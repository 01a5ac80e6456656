/*
 * Plays daily missions over station sets written as JSON: letters fill the current station's word,
 * a complete station is claimed, the set moves to its next station, and a finished set gives way
 * to the next one after a daily wait. DailyProgressTest calls the manager step by step, while
 * DailyRunTest lets a wired run take those steps. The manager's state is static and its position
 * is kept in LocalStorage, so a reload acts as a restart.
 */
#include "missions/daily/DailyMissionFixture.h"

#include "framework/messaging/Messages.h"
#include "missions/daily/DailyMissionRunWiring.h"

using namespace DailyTestSupport;

namespace {

using Manager = M::DailyMissionManager;

// Supplies three sets whose order of play, One, Two, Five, can come only from their numbers, since
// the document lists Five first.
class DailyProgressTest : public DailyMissionTest {
protected:
    DailyProgressTest()
    {
        // Listed out of order, numbered with a gap, stations out of order.
        UseSets(Engine::Json::array(
            {StationSet("Five", 5, Engine::Json::array({Station("E1", 1, "EGG")})),
             StationSet("One", 1, Engine::Json::array({Station("B", 2, "UP"), Station("A", 1, "GO")})),
             StationSet("Two", 2, Engine::Json::array({Station("C", 1, "AX"), Station("D", 2, "OK"),
                                                       Station("F", 3, "HI")}))}));
    }

    // Spells the current station's word, claiming it the way a run does.
    void SpellCurrent()
    {
        const auto mission = Manager::ActiveMission();
        ASSERT_TRUE(mission);
        const std::string word = mission->ExpectedValue();
        // Each update carries just the new letter and the station appends it to what it has, so GO
        // takes two calls.
        for (char c : word) {
            Manager::UpdateActiveMissionStatus(Letter(std::string(1, c)));
        }
        ASSERT_TRUE(mission->IsComplete());
        // Must come before UpdateCurrentMission: the claim applies to the active station, and the
        // update makes the next one active.
        ASSERT_TRUE(Manager::ClaimActiveMission());
        Manager::ActiveMissionSet()->UpdateCurrentMission();
    }

    // Spells station after station until the set reports complete: GO and UP for One; AX, OK and
    // HI for Two.
    void CompleteActiveSet()
    {
        const auto set = Manager::ActiveMissionSet();
        while (!set->IsComplete()) {
            SpellCurrent();
        }
    }
};

}  // namespace

TEST_F(DailyProgressTest, FirstUseStartsTheLowestSetAtItsFirstStationBySort)
{
    EXPECT_EQ(Manager::CurrentMissionSetId(), "One");
    EXPECT_EQ(Manager::ActiveMission()->MissionId(), "A");
    EXPECT_EQ(Manager::NextAlphabet(), "G");
    // The choice is stored at once, before any letter is collected, so a restart finds the same
    // place.
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault("curr_stationset_id"), "One");
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault("curr_station_id"), "A");
}

TEST_F(DailyProgressTest, AStationAdvancesOnItsLettersAndIsClaimedForTheSet)
{
    // Recording starts before the letters, so the single message expected below also shows that
    // letters sent straight to the manager publish nothing.
    auto sub = Record("//dailymission/");
    Manager::UpdateActiveMissionStatus(Letter("G"));
    EXPECT_EQ(Manager::NextAlphabet(), "O");
    EXPECT_FALSE(Manager::ActiveMission()->IsComplete());
    EXPECT_TRUE(Manager::UpdateActiveMissionStatus(Letter("O")));

    // Gives the message a number to recognise: the 4 must return as "rpm".
    PlayerProfile::SetRacesPlayedForCurrentMission(4);
    const int before = PlayerProfile::ChallengesCompleted();
    EXPECT_TRUE(Manager::ClaimActiveMission());
    EXPECT_EQ(PlayerProfile::ChallengesCompleted(), before + 1);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].topic, Orvel::Messages::DailyMissionCompleted);
    // The set's id, not the station's.
    EXPECT_EQ(published[0].parameters, (Engine::Json{{"mid", "One"}, {"rpm", 4}}));
    // The claim clears the saved letters, so those of GO are not left over for the next station.
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault("curr_miss_data"), "");

    EXPECT_TRUE(Manager::ActiveMissionSet()->UpdateCurrentMission());
    EXPECT_EQ(Manager::ActiveMission()->MissionId(), "B");
    EXPECT_EQ(Manager::NextAlphabet(), "U");
    // Before the first letter the display is the bare word. Collected letters are wrapped in
    // colour tags, as the endless run test shows.
    EXPECT_EQ(Manager::ActiveMission()->DisplayValue(), "UP");
}

TEST_F(DailyProgressTest, TheLastStationStaysCurrentUntilTheSetMovesOn)
{
    CompleteActiveSet();
    EXPECT_EQ(Manager::ActiveMission()->MissionId(), "B");
    // No station follows B, so the update reports no move and the finished B stays active.
    EXPECT_FALSE(Manager::ActiveMissionSet()->UpdateCurrentMission());
    EXPECT_TRUE(Manager::ActiveMissionSet()->IsComplete());
    EXPECT_EQ(Manager::NextAlphabet(), "");
}

TEST_F(DailyProgressTest, SetsFollowByNumberSkippingGapsAndWrapping)
{
    // After One comes 2, then 5 because no set is numbered 3 or 4, then 1 again.
    for (const std::string expected : {"Two", "Five", "One", "Two"}) {
        CompleteActiveSet();
        const auto next = Manager::MoveToNextActiveMissionSet();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->Id(), expected);
        EXPECT_EQ(Manager::ActiveMission()->MissionId(), next->Missions().front()->MissionId());
        // Matters most on the third pass: One was completed on the first and must come back with
        // its stations unspelled.
        EXPECT_FALSE(Manager::ActiveMission()->IsComplete());
        EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault("curr_miss_data"), "");
    }
}

TEST_F(DailyProgressTest, AnUnfinishedSetDoesNotMove)
{
    SpellCurrent();
    // GO is done but UP is not. The refusal must leave both the set and its current station as
    // they were.
    EXPECT_FALSE(Manager::MoveToNextActiveMissionSet());
    EXPECT_EQ(Manager::CurrentMissionSetId(), "One");
    EXPECT_EQ(Manager::ActiveMission()->MissionId(), "B");
}

TEST_F(DailyProgressTest, ARestartMarksTheStationsBeforeTheCurrentOneDone)
{
    // Only the two ids are written, so C and D count as done purely because they sort before F.
    LocalStorage::Instance().SetString("curr_stationset_id", "Two");
    LocalStorage::Instance().SetString("curr_station_id", "F");
    Reload();
    const auto& missions = Manager::ActiveMissionSet()->Missions();
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_TRUE(missions[0]->IsComplete());
    EXPECT_TRUE(missions[1]->IsComplete());
    EXPECT_FALSE(missions[2]->IsComplete());
    // C and D count fully and F, without letters, adds nothing: 2 / 3.
    EXPECT_NEAR(Manager::ActiveMissionSet()->CompletionPercentage(), 2.0f / 3.0f, 1e-6);
}

TEST_F(DailyProgressTest, AStoredIdThatNamesNothingLeavesNoActiveSet)
{
    LocalStorage::Instance().SetString("curr_stationset_id", "Gone");
    Reload();
    // A stored id without a matching set does not fall back to the lowest set, as an empty storage
    // does.
    EXPECT_FALSE(Manager::ActiveMissionSet());
    // There is no value at all here; a finished set still returns one, because it keeps its
    // current station.
    EXPECT_FALSE(Manager::NextAlphabet());
    EXPECT_FALSE(Manager::UpdateActiveMissionStatus(Letter("G")));
    EXPECT_FALSE(Manager::MoveToNextActiveMissionSet());
}

TEST_F(DailyProgressTest, DoneStationsLeaveOutTheCurrentOne)
{
    PlayerProfile::AddChallengeMission("C");  // of a set played earlier
    PlayerProfile::AddChallengeMission("A");
    PlayerProfile::AddChallengeMission("nope");
    std::vector<std::string> ids;
    for (const auto& m : Manager::DispChallenges()) {
        ids.push_back(m->MissionId());
    }
    // C is found although its set is not the active one. A is dropped as the current station, and
    // "nope" because no station has that id.
    EXPECT_EQ(ids, std::vector<std::string>{"C"});
}

// The gate: a finished set waits for a day since the last move, not just
// since the first check.
TEST_F(DailyProgressTest, TheGateMovesAFinishedSetOnOncePerDay)
{
    EXPECT_FALSE(Manager::CheckDailyChallengeTime());  // arms the gate
    CompleteActiveSet();
    // `now` is the clock of the test. One second short of the wait is refused, and the exact
    // length is enough.
    now += Manager::kDailyGateSeconds - 1;
    EXPECT_FALSE(Manager::CheckDailyChallengeTime());
    now += 1;
    EXPECT_TRUE(Manager::CheckDailyChallengeTime());
    EXPECT_EQ(Manager::CurrentMissionSetId(), "Two");

    // The same day: the next set is finished at once, but waits.
    CompleteActiveSet();
    now += 60;
    EXPECT_FALSE(Manager::CheckDailyChallengeTime());
    EXPECT_EQ(Manager::CurrentMissionSetId(), "Two");
    now += Manager::kDailyGateSeconds;
    // The move to Two was kDailyGateSeconds + 60 ago, so the wait counted from that move is over.
    EXPECT_TRUE(Manager::CheckDailyChallengeTime());
    EXPECT_EQ(Manager::CurrentMissionSetId(), "Five");
}

TEST_F(DailyProgressTest, ASaveHeldBackNeverLandsAfterTheClaimThatFollows)
{
    HoldWrites();
    // Two letters in one frame, then the claim's clear.
    Manager::UpdateActiveMissionStatus(Letter("G"));
    Manager::UpdateActiveMissionStatus(Letter("O"));
    // The station in memory runs ahead of the storage, where neither letter has landed yet.
    EXPECT_EQ(Manager::ActiveMission()->CalculatedValue(), "GO");
    Manager::ClaimActiveMission();
    // The hardest order: if each task wrote the text it was issued with, the oldest save, with
    // only G, would land last and undo the clear.
    held.RunNewestFirst();
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault("curr_miss_data"), "");
}

namespace {

// Sets a run on top of the daily document. Letters go in through the run manager, and stations and
// sets advance without the test calling the claim or update steps.
class DailyRunTest : public DailyMissionTest {
protected:
    DailyRunTest()
    {
        UseSets(Engine::Json::array(
            {StationSet("One", 1, Engine::Json::array({Station("A", 1, "GO"), Station("B", 2, "UP")})),
             StationSet("Two", 2, Engine::Json::array({Station("C", 1, "AX")}))}));
        // Connects the daily missions to the run before one is made. The base fixture's destructor
        // resets the GameStats providers, so they do not reach later tests.
        M::WireDailyMissionRunServices();
        MakeRun();
        manager->AllowInfiniteRun = true;
        Frames(1);
    }

    // What the letter items of the track would carry next.
    std::string Next() { return manager->NextAlphabet(); }
    // Picks up exactly the letter on offer, so each call takes the current word one letter
    // further.
    void Collect() { manager->HandleCollectLetter(Next()); }
};

}  // namespace

TEST_F(DailyRunTest, AnEndlessRunSpellsTheStationsAndMovesOnAfterTheGate)
{
    auto sub = Record("//dailymission/");
    ASSERT_EQ(Next(), "G");
    Collect();
    ASSERT_FALSE(published.empty());
    // This message names the station, "A", while the completion message names the set. Of GO only
    // the collected G is coloured.
    EXPECT_EQ(published.back().parameters, (Engine::Json{{"mid", "A"}, {"disp", "[F7D900]G[-]O"}}));
    Collect();
    // Station A done: claimable, one challenge box, and B is current.
    EXPECT_TRUE(PlayerProfile::CanClaimChallenge("A"));
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), 1);
    EXPECT_EQ(Next(), "U");
    Collect();
    Collect();
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), 2);
    // The set is finished: no letters until a day has passed.
    EXPECT_EQ(Next(), "");
    now += M::DailyMissionManager::kDailyGateSeconds;
    // Asking for a letter is what moves the set: the test makes no other call after advancing the
    // clock. The A is the first letter of AX, not station A.
    EXPECT_EQ(Next(), "A");
    EXPECT_EQ(M::DailyMissionManager::CurrentMissionSetId(), "Two");
}

TEST_F(DailyRunTest, TheRunStatisticsCarryTheCurrentStation)
{
    EXPECT_EQ(manager->PlayerGameStats->current_daily_challenge_id(), "A");
}

// Runs on the base fixture, which writes no sets of its own, so the manager has to supply the
// built-in ones.
TEST_F(DailyMissionTest, TheBuiltInStationsEachSpellAWord)
{
    const auto sets = M::DailyMissionManager::Instance()->Items();
    ASSERT_TRUE(sets);
    ASSERT_FALSE(sets->empty());
    for (const auto& set : *sets) {
        // Asserted rather than expected, because the next line dereferences the id.
        ASSERT_TRUE(set->Id()) << "set " << set->SetId();
        ASSERT_FALSE(set->Missions().empty()) << *set->Id();
        for (const auto& station : set->Missions()) {
            EXPECT_FALSE(station->ExpectedValue().empty()) << station->MissionId();
            EXPECT_TRUE(station->Accumulates()) << station->MissionId();
        }
    }
    const std::string word = M::DailyMissionManager::ActiveMission()->ExpectedValue();
    EXPECT_EQ(M::DailyMissionManager::NextAlphabet(), word.substr(0, 1));
}
