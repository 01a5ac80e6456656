/*
 * Drives the mission sets through MissionManager and reads the outcome from the profile, the
 * stored keys and the published messages. A test puts documents in place, then records missions as
 * completed or skipped in the profile; a set whose missions are all recorded can be claimed, which
 * moves the active set on, raises the set number and announces "//mission/set_complete". The
 * profile reaches back to the manager through ProfileServices, so the fixture wires these before a
 * test and resets them after it. Tests that touch the running stats need MakeMissionRun first.
 */
#include "missions/support/MissionFixture.h"

#include "framework/storage/LocalStorage.h"
#include "profile/ProfileServices.h"

using namespace MissionTestSupport;

namespace {

Engine::Json ThreeMissions(const std::string& prefix)
{
    return Engine::Json::array({StatMission(prefix + "1", 1, "jumps_in_run", 1),
                                StatMission(prefix + "2", 2, "jumps_in_run", 2),
                                StatMission(prefix + "3", 3, "jumps_in_run", 3)});
}

void RecordSet(const std::string& prefix)
{
    for (const char* n : {"1", "2", "3"}) {
        PlayerProfile::AddMissionToCompletedList(prefix + n, "c");
    }
}

class MissionManagerTest : public MissionTest {
protected:
    MissionManagerTest() { M::WireProfileServices(); }
    ~MissionManagerTest() override { ProfileServices::Reset(); }

    // Sets with the sort ids 1, 2 and 5, listed out of order.
    void UseThreeSets()
    {
        // The mixed order shows that sorting comes from the sort id, and the gap between 2 and 5
        // that the next set is looked up rather than counted.
        UseDocuments(Engine::Json::array({Set("S5", 5, ThreeMissions("E")), Set("S1", 1, ThreeMissions("A")),
                                          Set("S2", 2, ThreeMissions("B"))}));
    }
};

}  // namespace

TEST_F(MissionManagerTest, WithNothingStoredTheFirstSetBySortIsActiveAndStored)
{
    UseThreeSets();
    // Has to come first: asking for the active set is what stores its id.
    EXPECT_FALSE(LocalStorage::Instance().GetString(M::MissionManager::CurrentSetIdKey));
    ASSERT_TRUE(M::MissionManager::ActiveMissionSet());
    EXPECT_EQ(M::MissionManager::ActiveMissionSet()->Id(), "S1");
    EXPECT_EQ(LocalStorage::Instance().GetString(M::MissionManager::CurrentSetIdKey), "S1");
    // All missions in set order; the current one is the first not recorded.
    EXPECT_EQ(M::MissionManager::Instance()->MissionCount(), 9);
    // A1 to A3 take the indexes 0 to 2 and B1 takes 3, so B2 is at 4.
    EXPECT_EQ(M::MissionManager::Instance()->GetMissionIndex("B2"), 4);
    PlayerProfile::AddMissionToCompletedList("A1", "c");
    EXPECT_EQ(M::MissionManager::Instance()->CurrentMission()->MissionId(), "A2");
}

TEST_F(MissionManagerTest, ClaimingMovesThroughTheSetsSkippingGapsAndWrapping)
{
    UseThreeSets();
    std::vector<std::string> order;
    // A comes twice because the claim of S5 wraps around to S1; its missions are recorded anew
    // before S1 is claimed a second time.
    for (const std::string prefix : {"A", "B", "E", "A"}) {
        order.push_back(M::MissionManager::ActiveMissionSet()->Id().value_or(""));
        RecordSet(prefix);
        ASSERT_TRUE(M::MissionManager::ClaimActiveMission()) << prefix;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"S1", "S2", "S5", "S1"}));
    EXPECT_EQ(M::MissionManager::ActiveMissionSet()->Id(), "S2");
    // The set number keeps counting over the wrap: it starts at 1 and four claims make it 5,
    // though the active set is S2 again.
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 5);
    EXPECT_EQ(PlayerProfile::MissionsCompleted(), 4);
}

TEST_F(MissionManagerTest, AClaimRaisesTheMultiplierAndFromThirtyOnGivesABox)
{
    UseThreeSets();
    PlayerProfile::SetCurrentMissionSetNum(29);
    PlayerProfile::UpdateScoreMultiplier(29);
    PlayerProfile::SetRacesPlayedForCurrentMission(7);
    auto sub = Record("//mission/set_complete");

    RecordSet("A");
    ASSERT_TRUE(M::MissionManager::ClaimActiveMission());
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 30);
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
    EXPECT_EQ(PlayerProfile::RacesPlayedForCurrentMission(), 0);
    EXPECT_TRUE(PlayerProfile::FirstMissionCompleted());
    ASSERT_EQ(published.size(), 1u);
    // The message carries the 7 races although the counter already reads 0, so the claim takes the
    // count before it clears it.
    EXPECT_EQ(published[0].parameters, (Engine::Json{{"mid", "S1"}, {"rpm", 7}}));

    // The claim made while the multiplier already stands at 30 is the first with a box.
    RecordSet("B");
    ASSERT_TRUE(M::MissionManager::ClaimActiveMission());
    // The set number goes on to 31 while the multiplier stays at 30.
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 31);
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 1);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1].parameters["mid"], "S2");
}

TEST_F(MissionManagerTest, AnIncompleteSetIsNotClaimed)
{
    UseThreeSets();
    auto sub = Record("//mission/set_complete");
    PlayerProfile::AddMissionToCompletedList("A1", "c");
    // Two of three missions are recorded, one done and one skipped; the open A3 is enough to
    // refuse the claim, and neither the set nor its number moves.
    PlayerProfile::AddToSkippedMissions("A2", "");
    EXPECT_FALSE(M::MissionManager::ClaimActiveMission());
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(M::MissionManager::CurrentMissionSetId(), "S1");
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 1);
}

TEST_F(MissionManagerTest, SkippedMissionsCountAsDoneForTheSet)
{
    UseThreeSets();
    const auto set = M::MissionManager::ActiveMissionSet();
    EXPECT_EQ(set->IncompleteMission()->MissionId(), "A1");
    PlayerProfile::AddToSkippedMissions("A1", "");
    EXPECT_FLOAT_EQ(set->CompletionPercentage(), 1.0f / 3.0f);
    EXPECT_EQ(set->IncompleteMission()->MissionId(), "A2");
    EXPECT_EQ(set->CurrentMissionId(), "A2");
    PlayerProfile::AddMissionToCompletedList("A2", "c");
    PlayerProfile::AddToSkippedMissions("A3", "");
    EXPECT_TRUE(set->IsComplete());
    EXPECT_EQ(set->IncompleteMission(), nullptr);
    // All recorded: the stored id stays, and with no current mission the set counts as done.
    EXPECT_EQ(set->CurrentMissionId(), "A2");
    // The stored id is handed back as it is, even when no mission of the set has it;
    // CalculateStatus then finds no current mission and reports the set as done.
    PlayerProfile::SetCurrentMissionId(std::string("gone"));
    EXPECT_EQ(set->CurrentMissionId(), "gone");
    EXPECT_TRUE(set->CalculateStatus());
}

TEST_F(MissionManagerTest, MissionsByOrderAlmostCompleteAndTheMultiplierEntry)
{
    Engine::Json withRewards = Set("S1", 1,
                                   Engine::Json::array({StatMission("A1", 1, "jumps_in_run", 10),
                                                        StatMission("A2", 2, "jumps_in_run", 20),
                                                        StatMission("A3", 3, "jumps_in_run", 30)}));
    // Two entries name a multiplier, 4 and 9, and the first one counts. Quantities are texts in
    // the document, and "100" has to come out as the number 100.
    withRewards["rwd"] = Engine::Json::array(
        {Engine::Json{{"pr", 1.5},
                      {"ds", "Multiplier"},
                      {"it", Engine::Json::array({Engine::Json{{"ge", "coins"}, {"qt", "100"}, {"tp", "coins"}},
                                                  Engine::Json{{"ge", "x"}, {"qt", "4"}, {"tp", "multiplier"}}})}},
         Engine::Json{{"it", Engine::Json::array({Engine::Json{{"qt", "9"}, {"tp", "multiplier"}}})}}});
    Engine::Json noMultiplier = Set("S2", 2, ThreeMissions("B"));
    noMultiplier["rwd"] = Engine::Json::array({Engine::Json{{"it", Engine::Json::array({Engine::Json{{"tp", "coins"}}})}}});
    UseDocuments(Engine::Json::array({withRewards, noMultiplier, Set("S3", 3, ThreeMissions("C"))}));

    const auto first = M::MissionManager::GetMissionSetById("S1");
    EXPECT_EQ(first->Multiplier(), 4);
    ASSERT_EQ(first->Rewards().size(), 2u);
    EXPECT_FLOAT_EQ(first->Rewards()[0]->Priority(), 1.5f);
    EXPECT_EQ(first->Rewards()[0]->Items()[0]->Quantity(), 100);
    EXPECT_EQ(first->Rewards()[0]->Items()[0]->Id(), "coins");
    // A set without a multiplier entry falls back to 1, whether its rewards hold just coins, as in
    // S2, or are missing, as in S3.
    EXPECT_EQ(M::MissionManager::GetMissionSetById("S2")->Multiplier(), 1);
    EXPECT_EQ(M::MissionManager::GetMissionSetById("S3")->Multiplier(), 1);

    struct Case {
        int n;
        const char* id;
    };
    // A number past the end gives the last mission, so 9 leads to A3, while a negative one gives
    // none.
    for (const Case c : {Case{2, "A2"}, Case{9, "A3"}, Case{-4, nullptr}, Case{3, "A3"}}) {
        const auto mission = first->GetMissionBySortOrder(c.n);
        EXPECT_EQ(mission ? mission->MissionId() : std::string("none"), c.id ? c.id : "none") << c.n;
    }

    // The current mission, A1, wants ten jumps: from 8 short of 10 it is almost complete.
    MakeMissionRun();
    struct Almost {
        int jumps;
        bool almost;
    };
    // The target of 10 itself is out: at 10 jumps the mission is complete and no longer almost.
    for (const Almost c : {Almost{7, false}, Almost{8, true}, Almost{9, true}, Almost{10, false}}) {
        manager->PlayerGameStats->jumps_in_run = c.jumps;
        const auto almost = first->AlmostCompleteMission();
        EXPECT_EQ(almost ? almost->MissionId() : "none", c.almost ? "A1" : "none") << c.jumps;
        EXPECT_EQ(M::MissionSet::IsMissionAlmostComplete(*first->GetMissionById("A1")), c.almost) << c.jumps;
    }
    EXPECT_TRUE(first->ContainsMission(first->GetMissionById("A3").get()));
    EXPECT_FALSE(first->ContainsMission(M::MissionManager::Instance()->GetMissionById("B1").get()));
}

TEST_F(MissionManagerTest, AReplayFromTheMapStartsTheMissionAfreshWithoutMovingTheSet)
{
    UseThreeSets();
    MakeMissionRun();
    // Set number and multiplier start apart, so the check below can see the replay lift the
    // multiplier from 1 to 4.
    PlayerProfile::SetCurrentMissionSetNum(4);
    PlayerProfile::UpdateScoreMultiplier(1);
    M::MissionManager::Instance()->SetDataValue("runs", Engine::Json(3));
    // Written to the save as well, so the test can tell that the reset clears both the value in
    // memory and the stored key.
    M::MissionManager::Instance()->PersistMissionState();
    manager->PlayerGameStats->jumps_in_run = 1;
    const auto played = M::MissionManager::Instance()->GetMissionById("A1");
    // The first jump completes A1; without this the later check that it is open again would prove
    // nothing.
    ASSERT_TRUE(played->CheckStatus());
    manager->PlayerGameStats->word_collected = "AB";

    RunServices::Get().resetMissionStatsForMap();
    EXPECT_TRUE(manager->isReplayingMission);
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 4);
    EXPECT_EQ(PlayerProfile::CurrentMissionSetNum(), 4);
    EXPECT_EQ(PlayerProfile::CurrentMissionId(), std::nullopt);
    EXPECT_EQ(PlayerProfile::MissionsCompleted(), 1);
    EXPECT_TRUE(M::MissionManager::Instance()->GetDataValue("runs").is_null());
    EXPECT_FALSE(LocalStorage::Instance().GetString(M::MissionManager::DataKey));
    EXPECT_EQ(manager->PlayerGameStats->jumps_in_run, 0);
    EXPECT_EQ(manager->PlayerGameStats->word_collected, "");
    // The mission object fetched before the reset is asked, so the reset has to reach missions
    // already handed out.
    EXPECT_FALSE(played->IsComplete());
    EXPECT_EQ(M::MissionManager::CurrentMissionSetId(), "S1");
}

TEST_F(MissionManagerTest, AFreshProfileHasNotDoneAllMissions)
{
    // Before any document is read, and with no missions at all.
    ProfileServices::Reset();
    EXPECT_FALSE(PlayerProfile::IsAllMissionsDone());
    M::WireProfileServices();
    UseDocuments(Engine::Json::array());
    // Zero missions must not count as all of them done.
    EXPECT_FALSE(PlayerProfile::IsAllMissionsDone());

    UseThreeSets();
    EXPECT_FALSE(PlayerProfile::IsAllMissionsDone());
    for (const std::string prefix : {"A", "B", "E"}) {
        RecordSet(prefix);
    }
    EXPECT_TRUE(PlayerProfile::IsAllMissionsDone());
}

TEST_F(MissionManagerTest, ASkipBoughtInEndlessModeClaimsTheSetThroughTheProfile)
{
    UseThreeSets();
    // Replaces one service after the fixture has wired them, as wiring later could overwrite it.
    ProfileServices::Get().allowsInfiniteRun = [] { return true; };
    PlayerProfile::AddMissionToCompletedList("A1", "c");
    PlayerProfile::AddMissionToCompletedList("A2", "c");
    // A3 is the last open mission of S1, so skipping it completes the set, and the claim follows
    // without a call from the test: S2 becomes active and the multiplier goes to 2.
    EXPECT_TRUE(PlayerProfile::SkippMission("A3", "Three"));
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("A3"));
    EXPECT_EQ(M::MissionManager::CurrentMissionSetId(), "S2");
    EXPECT_EQ(PlayerProfile::ScoreMultiplier(), 2);
}
