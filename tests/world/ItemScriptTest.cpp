/*
 * Checks what a track item does to a run when it is touched, placed, animated or reached by a
 * broadcast message. The fixture lays an item on a floor piece. A test then prepares the run's
 * state, usually calls UseItem, and reads the outcome from the attributes, the player, the stats,
 * the profile, and the recorded sounds and camera shakes. UseItem needs a running game, so tests
 * that loop with ResetGame switch isPlaying back on before touching anything. Loops without a
 * reset let totals build up, and compare either against a baseline or against the sum at the end.
 */
#include "world/ItemScript.h"

#include "world/support/ItemFixture.h"

#include "framework/core/DocRef.h"
#include "framework/messaging/Messages.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "platform/widgets/TweenRotation.h"
#include "world/RotateScript.h"

#include <gtest/gtest.h>

using WorldTestSupport::ItemTest;

namespace {

using Kind = TrackItem::ItemType;
using Result = GameAttribute::Result;

}  // namespace

// Two separate refusals are checked. With isPlaying off, a coin pays nothing and stays on the
// track, and an obstacle raises no catch flag. With it on, a kind value that has no case behind it
// must fall through without any effect.
TEST_F(ItemTest, NothingHappensOutsideARunOrForAKindOutsideTheList)
{
    ItemScript* coin = Item(Kind::Coin);
    ItemScript* obstacle = Item(Kind::Obstacle);
    attributes->isPlaying = false;
    coin->UseItem();
    obstacle->UseItem();
    EXPECT_EQ(attributes->coin, 0.0f);
    EXPECT_FALSE(attributes->ShouldCatch);
    EXPECT_TRUE(OnTrack(coin));

    // The run has to be on again here, otherwise the odd kind would be refused for the stopped run
    // and its own handling would go untested.
    attributes->isPlaying = true;
    ItemScript* odd = Item(static_cast<Kind>(30));
    odd->UseItem();
    EXPECT_FALSE(attributes->ShouldCatch);
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    // Silence covers the first half as well, since the sound list is not cleared in between:
    // neither the touches outside the run nor the odd kind played a clip.
    EXPECT_TRUE(sound->played.empty());
}

// A touch by any kind in the table costs the player and the character one life apiece. The kinds
// differ in which flag they raise: the moving obstacle sets its own flag and leaves both the catch
// flag and the result alone, while the other five raise the catch flag and end as Caught.
TEST_F(ItemTest, EachObstacleKindSetsItsFlagAndHits)
{
    struct Case {
        Kind kind;
        bool catchFlag;
        bool movingFlag;
        Result result;
    };
    const Case cases[] = {
        {Kind::Obstacle, true, false, Result::Caught},
        {Kind::StaticTrain, true, false, Result::Caught},
        {Kind::Signal, true, false, Result::Caught},
        {Kind::Roll_Obstacle, true, false, Result::Caught},
        {Kind::StaticEnemy, true, false, Result::Caught},
        // The player controller ends a run by a moving obstacle itself.
        {Kind::Moving_Obstacle, false, true, Result::Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Lives have to be full again for each case, because the checks expect exactly one less
        // than the initial value. A life lost in the previous pass would otherwise add up, and an
        // old result or flag would hide what this kind does.
        manager->ResetGame(false);
        attributes->isPlaying = true;
        sound->played.clear();
        ItemScript* item = Item(c.kind);
        item->UseItem();
        EXPECT_EQ(attributes->ShouldCatch, c.catchFlag);
        EXPECT_EQ(attributes->IsHitByMovingObstacle, c.movingFlag);
        EXPECT_EQ(attributes->GameResult, c.result);
        EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife - 1);
        EXPECT_EQ(attributes->CharacterLife, attributes->CharacterInitalLife - 1);
        // The whole list is compared, so the order counts too: the general hit sound comes first,
        // then the character's own, and nothing else plays.
        EXPECT_EQ(sound->played, (std::vector<std::string>{"hit", "char:hit"}));
        // Obstacles stand where they were hit.
        EXPECT_TRUE(OnTrack(item));
    }
}

TEST_F(ItemTest, APlainHitOnlyMakesTheCharacterDizzyAndASecondOneEndsTheRun)
{
    ItemScript* first = Item(Kind::Obstacle);
    // HitObstacle is called directly, past UseItem, which is what raises the catch flag for this
    // kind. With the flag down, the hit is a plain one.
    attributes->ShouldCatch = false;
    first->HitObstacle(false);
    EXPECT_TRUE(manager->isDizzy);
    EXPECT_EQ(attributes->GameResult, Result::Null);
    // A new obstacle gives the second hit. Nothing but the dizziness left by the first one
    // differs, so that alone turns the same call from no result into Caught.
    Item(Kind::Obstacle)->HitObstacle(false);
    EXPECT_EQ(attributes->GameResult, Result::Caught);
}

TEST_F(ItemTest, ACoinUnderAMagnetPullIsIgnoredUntilThePullIsStopped)
{
    ItemScript* coin = Item(Kind::Coin);
    // Setting the flag by hand puts the coin in the state of a pull without moving it. While the
    // flag is up, a touch must not pay, or a coin met on its way to the player could count once
    // for the touch and again at the end of the pull.
    coin->useAbsorb = true;
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 0.0f);
    EXPECT_TRUE(OnTrack(coin));

    // StopAbsorbing makes the coin an ordinary one again, so the same touch that was ignored
    // before now pays 1 and takes it off the track.
    coin->StopAbsorbing();
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 1.0f);
    EXPECT_FALSE(OnTrack(coin));
    EXPECT_EQ(sound->Count("coin"), 0);  // the test coin names no clip
}

TEST_F(ItemTest, AHiddenCoinGrantsNothingAndStays)
{
    ItemScript* coin = Item(Kind::Coin);
    // Hiding the mesh also clears canBePicked, and UseItem respects that: the touch neither pays
    // nor removes the coin.
    coin->HideCoinMesh();
    EXPECT_FALSE(coin->canBePicked);
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 0.0f);
    EXPECT_TRUE(OnTrack(coin));
}

// Flying over the track makes an obstacle touch a complete non-event. Lives, result, sounds and
// shakes are all checked, because a hit leaves traces in each of them and a partial skip would
// show in one.
TEST_F(ItemTest, UnderTheJetpackAnObstacleCostsNothingAndLeavesNoCatch)
{
    attributes->isJetPackOn = true;
    ItemScript* obstacle = Item(Kind::Obstacle);
    obstacle->UseItem();
    EXPECT_FALSE(attributes->ShouldCatch);
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    EXPECT_EQ(attributes->CharacterLife, attributes->CharacterInitalLife);
    EXPECT_EQ(attributes->GameResult, Result::Null);
    EXPECT_TRUE(sound->played.empty());
    EXPECT_TRUE(camera->shakes.empty());
}

// Sprint changes two things about a hit: the obstacle is removed, and the player's life is spared
// while the character still loses one. The sounds, the shake and the result are those of an
// ordinary obstacle.
TEST_F(ItemTest, UnderSprintAnObstacleLeavesTheTrackAndOnlyTheCharacterLosesALife)
{
    attributes->isSprintOn = true;
    ItemScript* obstacle = Item(Kind::Obstacle);
    obstacle->UseItem();
    EXPECT_FALSE(OnTrack(obstacle));
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    EXPECT_EQ(attributes->CharacterLife, attributes->CharacterInitalLife - 1);
    // The rest of the hit follows as ever: the catch flag ends the run.
    EXPECT_EQ(attributes->GameResult, Result::Caught);
    // Exactly one shake is recorded, with the flag false. A building hit over a gap records true
    // instead.
    EXPECT_EQ(camera->shakes, std::vector<bool>{false});
    EXPECT_EQ(sound->played, (std::vector<std::string>{"hit", "char:hit"}));
}

// Rolling turns this obstacle from a hit into a success: the stat goes up by one, and lives,
// sounds and the catch flag stay untouched.
TEST_F(ItemTest, ARollObstacleMetWhileRollingCountsARollUnderAndTellsTheTutorial)
{
    WorldTestSupport::TutorialHost tutorial;
    // The host has to be in place before the touch, because the report is made during UseItem and
    // no frame runs between the touch and the check.
    PlayerHost::Install(&tutorial);
    player->isRolling = true;
    ItemScript* bar = Item(Kind::Roll_Obstacle);
    bar->UseItem();
    EXPECT_EQ(Stats().roll_under_obstacles, 1);
    // One report and no more is expected, carrying the Down swipe, the gesture that goes with a
    // roll.
    EXPECT_EQ(tutorial.reports, std::vector<int>{static_cast<int>(PlayerControllerScript::SwipeDirection::Down)});
    EXPECT_FALSE(attributes->ShouldCatch);
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    EXPECT_TRUE(sound->played.empty());
}

// The outcome of a building depends on the gap of the floor piece it belongs to. With gap 0 it
// acts like a plain obstacle: catch flag, Caught, shake false. With gap 4 it raises the edge flag
// instead, shakes with true and leaves the result at Null.
TEST_F(ItemTest, ABuildingIsAPlainObstacleWithoutAGapAndAnEdgeOverOne)
{
    struct Case {
        float gap;
        bool catchFlag;
        bool edge;
        bool buildingShake;
        Result result;
    };
    for (const Case& c : {Case{0.0f, true, false, false, Result::Caught}, Case{4.0f, false, true, true, Result::Null}}) {
        SCOPED_TRACE(c.gap);
        manager->ResetGame(false);
        attributes->isPlaying = true;
        // The shake list is compared as a whole, so the shake of the first pass must be gone
        // before the second.
        camera->shakes.clear();
        // The gap belongs to the floor, not to the item, and must be set before the touch that
        // reads it.
        floor->gap = c.gap;
        Item(Kind::Building)->UseItem();
        EXPECT_EQ(attributes->ShouldCatch, c.catchFlag);
        EXPECT_EQ(attributes->HitBuildingEdge, c.edge);
        EXPECT_EQ(attributes->GameResult, c.result);
        EXPECT_EQ(camera->shakes, std::vector<bool>{c.buildingShake});
    }
}

// All three codes count the item, cost the player a life and end the run as Caught. They differ in
// what happens to the item afterwards: "co" and "ca" stay on the track, "t" leaves it.
TEST_F(ItemTest, DropItemsCountAndHitButOnlyTheTntGoesOff)
{
    struct Case {
        std::string code;
        bool stays;
    };
    for (const Case& c : {Case{"co", true}, Case{"ca", true}, Case{"t", false}}) {
        SCOPED_TRACE(c.code);
        manager->ResetGame(false);
        attributes->isPlaying = true;
        ItemScript* drop = Item(Kind::DropItem);
        drop->dropItemType = c.code;
        // The fraction is dropped, not rounded: 1.9 adds 1 to the count, where rounding would add
        // 2.
        drop->ScoreAddAmount = 1.9f;  // counts whole items only
        // The count is read after the reset, so the check holds whether or not a reset clears the
        // stats.
        const int before = Stats().item_collected;
        drop->UseItem();
        EXPECT_EQ(Stats().item_collected, before + 1);
        EXPECT_TRUE(attributes->ShouldCatch);
        EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife - 1);
        EXPECT_EQ(attributes->GameResult, Result::Caught);
        EXPECT_EQ(OnTrack(drop), c.stays);
    }
}

// A power's duration comes from the upgrade record when there is one, and from the item's own
// EffectDuration when there is none. The unlocked level picks the record: the magnet has records
// of 10 and 15 seconds, and unlocking "IGU-012-2" makes it 15.
TEST_F(ItemTest, PowerDurationsFollowTheUpgradeLevelOrTheTemplate)
{
    ProfileServices::Get().upgradeConfigById = [](std::string_view id) -> ProfileServices::Record {
        float seconds = 0.0f;
        if (id == "IGU-012-0") seconds = 10.0f;
        if (id == "IGU-012-2") seconds = 15.0f;
        if (id == "IGU-006-0") seconds = 6.0f;
        if (id == "IGU-018-0") seconds = 9.0f;
        // An id without seconds answers null, which stands for a missing record. That is the path
        // by which Sprint keeps its 4 seconds and DoubleJump its 7.
        if (seconds == 0.0f) {
            return nullptr;
        }
        return std::make_shared<Orvel::Core::BaseModel>(
            Orvel::Core::DocRef::Make(Engine::Json{{"id", std::string(id)}, {"use_duration", seconds}}));
    };
    // This must come before the magnet is used. Without the unlock the level 0 record would apply
    // and the magnet would last 10 seconds.
    PlayerProfile::AddToUnlockedItems("IGU-012-2");

    struct Case {
        Kind kind;
        float templateSeconds;
        float expected;
        // A pointer to the timer member lets one loop read a different player field per power.
        float PlayerControllerScript::*remaining;
    };
    const Case cases[] = {
        {Kind::Magnet, 3.0f, 15.0f, &PlayerControllerScript::MagnetTime},
        {Kind::JetPack, 3.0f, 6.0f, &PlayerControllerScript::JetPackTime},
        {Kind::ScoreMultiply, 3.0f, 9.0f, &PlayerControllerScript::ScoreMultiplyTime},
        {Kind::Sprint, 4.0f, 4.0f, &PlayerControllerScript::SprintTime},
        {Kind::DoubleJump, 7.0f, 7.0f, &PlayerControllerScript::DoubleJumpTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ItemScript* power = Item(c.kind);
        power->EffectDuration = c.templateSeconds;
        power->EffectValue = 2.0f;
        power->UseItem();
        // UseItem writes the duration it settled on back into the item, so the template's 3
        // seconds are replaced by 15 for the magnet.
        EXPECT_FLOAT_EQ(power->EffectDuration, c.expected);
        EXPECT_NEAR(player->*c.remaining, c.expected, 0.1f);  // less the frames since
        EXPECT_FALSE(OnTrack(power));
    }
    // No reset runs between the cases, so the race total has grown to five, one per power, while
    // each counter for a single kind stands at one.
    EXPECT_EQ(Stats().powers_collected_in_race, 5);
    EXPECT_EQ(Stats().magnets_collected_in_run(), 1);
    EXPECT_EQ(Stats().jetpacks_collected_in_run, 1);
    EXPECT_EQ(Stats().double_multiplier_collected_in_run, 1);
    EXPECT_TRUE(attributes->isScoreMultiplyOn);
    EXPECT_EQ(sound->Count("Power"), 5);
}

// No lookup is set up in this test, so the magnet must fall back to its own 8 seconds and still
// switch the effect on.
TEST_F(ItemTest, APowerWithoutAnUpgradeConfigurationLastsAsItsTemplateSays)
{
    ItemScript* magnet = Item(Kind::Magnet);
    magnet->EffectDuration = 8.0f;
    magnet->UseItem();
    EXPECT_NEAR(player->MagnetTime, 8.0f, 0.1f);
    EXPECT_TRUE(attributes->isMagnetOn);
}

// The distance is speed times the flight time less two seconds, cut to an integer. 15 * 6 gives
// 90, and 13.7 * 3.5 is 47.95, which becomes 47. A flight of exactly two seconds gives 0, and a
// shorter one goes negative: 10 * -0.5 is -5. That case is exact, so it does not settle how a
// negative fraction is cut.
TEST_F(ItemTest, TheJetpackCoinsCoverTheFlightLessTwoSecondsInWholeUnits)
{
    struct Case {
        float speed;
        float seconds;
        int distance;
    };
    for (const Case& c : {Case{15.0f, 8.0f, 90}, Case{13.7f, 5.5f, 47}, Case{20.0f, 2.0f, 0}, Case{10.0f, 1.5f, -5}}) {
        EXPECT_EQ(ItemScript::JetPackCoinDistance(c.speed, c.seconds), c.distance) << c.speed << " " << c.seconds;
    }
}

TEST_F(ItemTest, RewardsGoToTheProfile)
{
    // The profile's counts are compared against what they were before, so the test does not depend
    // on the amounts a profile starts with.
    const int boxes = PlayerProfile::MysteryBox();
    const int heads = PlayerProfile::HeadStarts();
    const int boosts = PlayerProfile::ScoreBoosters();
    const int mirsels = PlayerProfile::Mirsels();
    Item(Kind::MysteryBox)->UseItem();
    Item(Kind::HeadStart)->UseItem();
    Item(Kind::ScoreBooster)->UseItem();
    Item(Kind::Mirsel)->UseItem();
    EXPECT_EQ(PlayerProfile::MysteryBox(), boxes + 1);
    EXPECT_EQ(PlayerProfile::HeadStarts(), heads + 1);
    EXPECT_EQ(PlayerProfile::ScoreBoosters(), boosts + 1);
    EXPECT_EQ(PlayerProfile::Mirsels(), mirsels + 1);
    EXPECT_EQ(Stats().mysterybox_collected_in_mission, 1);
    // The floor's own item list must be empty, which shows that all four rewards gave up their
    // place there after paying.
    EXPECT_TRUE(floor->floorObject.Items.empty());

    // Boards pay the item's quantity; a collectible one of its own kind.
    const int boards = PlayerProfile::Frisbees();
    const int hats = PlayerProfile::Hats();
    ItemScript* board = Item(Kind::Board);
    // The quantity goes to the profile, not to the run's stat: three boards are added to the
    // profile, while the stat for this run goes up by one pickup.
    board->Quantity = 3;
    board->UseItem();
    ItemScript* hat = Item(Kind::Collectible);
    // The id decides which collectible count grows; this one pays into the hats.
    hat->CollectibleId = "IRP-001";
    hat->UseItem();
    EXPECT_EQ(PlayerProfile::Frisbees(), boards + 3);
    EXPECT_EQ(PlayerProfile::Hats(), hats + 1);
    EXPECT_EQ(Stats().frisbees_collected_in_run, 1);
    EXPECT_TRUE(floor->floorObject.Items.empty());
}

// PlayStartAnimation decides whether a hidden coin appears. At height 1 it shows in a Chase and
// stays hidden in a Run. Under the jetpack in a Run, height 14 shows and height 13 does not, so
// the limit lies between the two.
TEST_F(ItemTest, TheCoinMeshShowsInAChaseHighUpOrUnderTheJetpack)
{
    struct Case {
        const char* chase;
        float height;
        bool jetpack;
        bool shown;
    };
    const Case cases[] = {
        {ChaseType::Chase, 1.0f, false, true},
        {ChaseType::Run, 1.0f, false, false},
        // Jetpack coins ride at the flight's height and show once near.
        {ChaseType::Run, 14.0f, true, true},
        {ChaseType::Run, 13.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chase) + " " + std::to_string(c.height));
        mission->chase = c.chase;
        attributes->isJetPackOn = c.jetpack;
        ItemScript* coin = Item(Kind::Coin, {0.0f, c.height, 10.0f});
        // The coin is hidden first, so a shown mesh can come from nothing but PlayStartAnimation.
        coin->HideCoinMesh();
        coin->PlayStartAnimation();
        EXPECT_EQ(coin->canBePicked, c.shown);
        // Mesh and canBePicked must agree, or the player could collect a coin that is not drawn,
        // or run through a visible one for nothing.
        EXPECT_EQ(coin->CoinMesh->activeSelf(), c.shown);
    }
}

// Placing a coin through SetRotateValues can hide it as well. In a Run the coin at height 1 loses
// its mesh and can no longer be collected, while the one at height 14 is passed over, even with no
// jetpack on.
TEST_F(ItemTest, APlacedCoinOutsideAChaseHidesUnlessItRidesHigh)
{
    mission->chase = ChaseType::Run;
    ItemScript* low = Item(Kind::Coin, {0.0f, 1.0f, 10.0f});
    ItemScript* high = Item(Kind::Coin, {0.0f, 14.0f, 10.0f});
    low->SetRotateValues(25.0f);
    high->SetRotateValues(50.0f);
    EXPECT_FALSE(low->canBePicked);
    EXPECT_TRUE(high->canBePicked);  // left as it was
    low->UseItem();
    EXPECT_EQ(attributes->coin, 0.0f);
}

TEST_F(ItemTest, LetterItemsTakeTheNextLetterAndLeaveWhenTheWordIsDone)
{
    mission->letters = {"K", "O"};
    mission->word = "K_";
    ItemScript* first = Item(Kind::DailyMissionItem);
    ItemScript* second = Item(Kind::DailyMissionItem);
    // LoadAlphabet takes the first of the letters still open. Loading does not use the letter up,
    // so the second item can load from the same list.
    first->LoadAlphabet();
    second->LoadAlphabet();
    EXPECT_EQ(first->DailyMissionAlphabet, "K");

    // Collecting publishes the letter; the other letter item moves on to the next one.
    mission->letters = {"O"};
    // The mission's list is shortened before this call because the second item reads it again
    // while UseItem is still running: the collected message is delivered at once, with no frame in
    // between.
    first->UseItem();
    EXPECT_EQ(Stats().word_collected, "K");
    EXPECT_FALSE(OnTrack(first));
    EXPECT_EQ(second->DailyMissionAlphabet, "O");
    EXPECT_TRUE(OnTrack(second));

    // With no letter left, the same message makes the remaining item leave the track instead of
    // loading another one.
    mission->letters.clear();
    Orvel::MessageBroker::Publish(Orvel::Messages::DailyMissionLetterCollected);
    EXPECT_FALSE(OnTrack(second));
}

// Floor pieces stand at z 35, so an item's world z is its local z plus 35. With the player at z
// 10, the obstacle 65 ahead goes and the one 75 ahead stays, so the limit lies between them. An
// obstacle already passed goes too.
TEST_F(ItemTest, AfterARevivalMovingObstaclesCloseAheadAreTakenAway)
{
    player->LastPlayerPosition = {0.0f, 0.0f, 10.0f};
    ItemScript* close = Item(Kind::Moving_Obstacle, {0.0f, 0.0f, 40.0f});   // z 75: 65 ahead
    ItemScript* behind = Item(Kind::Moving_Obstacle, {0.0f, 0.0f, -30.0f}); // z 5: behind the player
    ItemScript* far = Item(Kind::Moving_Obstacle, {0.0f, 0.0f, 50.0f});     // z 85: 75 ahead
    // The message alone does the work: the items are not touched, and they are gone when Publish
    // returns.
    Orvel::MessageBroker::Publish(Orvel::Messages::ResumeLevel);
    EXPECT_FALSE(OnTrack(close));
    EXPECT_FALSE(OnTrack(behind));
    EXPECT_TRUE(OnTrack(far));
}

// Rolling saves the player from this enemy, which without a roll costs a life and ends the run.
// The touch must raise no catch flag and take no life.
TEST_F(ItemTest, AStaticEnemyRolledIntoIsThrownOffTheTrackWithoutAHit)
{
    player->isRolling = true;
    ItemScript* enemy = Item(Kind::StaticEnemy, {4.0f, 0.0f, 5.0f});
    enemy->UseItem();
    EXPECT_FALSE(attributes->ShouldCatch);
    EXPECT_EQ(attributes->PlayerLife, attributes->PlayerInitialLife);
    // The throw takes time, so the enemy leaves the track during these seconds and not at the
    // touch.
    Seconds(3.0f);
    EXPECT_FALSE(OnTrack(enemy));
}

// A touch that is never evaluated (under the jetpack, or once the run is
// decided) must not leave a catch behind for the next side bump.
TEST_F(ItemTest, AnUnevaluatedTouchLeavesNoCatchForTheNextSideBump)
{
    for (const Kind kind : {Kind::Obstacle, Kind::StaticTrain, Kind::Signal, Kind::Roll_Obstacle, Kind::StaticEnemy,
                            Kind::Building, Kind::DropItem}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The bump at the end of the previous pass leaves the character dizzy, and a second hit in
        // that state ends a run. Without the reset the next kind would fail for that reason and
        // not for its own.
        manager->ResetGame(false);
        attributes->isPlaying = true;
        attributes->isJetPackOn = true;
        Item(kind)->UseItem();
        // Checked before the bump, so that a failure shows whether the touch left the flag up or
        // the bump itself went wrong.
        EXPECT_FALSE(attributes->ShouldCatch);
        EXPECT_EQ(attributes->GameResult, Result::Null);

        attributes->isJetPackOn = false;
        manager->ShakeCamera(false);  // the side bump after landing: dizzy, not caught
        EXPECT_EQ(attributes->GameResult, Result::Null);
    }
}

// A spinning item drives the spin among its children: placed with a start
// angle, started near the player, stopped when it goes back to the pool.
TEST_F(ItemTest, ASpinningItemStartsAndStopsTheSpinAmongItsChildren)
{
    ItemScript* coin = Item(Kind::Coin);
    coin->ItemAnimation = "Spin";
    Engine::GameObject* mesh = coin->CoinMesh.get();
    RotateScript* spin = RotateScript::Attach(*mesh);
    Frames(1);

    coin->SetRotateValues(50.0f);
    auto* tween = mesh->GetComponent<Engine::TweenRotation>();
    EXPECT_EQ(tween->from, Engine::Vector3(0.0f, 50.0f, 0.0f));
    // The end angle is the start angle plus a full turn, 50 + 360 = 410, so the spin can repeat
    // without a visible jump.
    EXPECT_EQ(tween->to, Engine::Vector3(0.0f, 410.0f, 0.0f));
    // Giving the start angle must not set the item spinning; that waits for PlayStartAnimation.
    EXPECT_FALSE(spin->isPlaying);
    coin->PlayStartAnimation();
    EXPECT_TRUE(spin->isPlaying);
    coin->StopAnimation();
    EXPECT_FALSE(spin->isPlaying);
    // Stopping has to switch off the tween too, or it would go on turning the mesh of an item
    // waiting in the pool.
    EXPECT_FALSE(tween->enabled());

    // Without the clip the item does not spin, spin component or not.
    ItemScript* still = Item(Kind::Coin);
    RotateScript* unused = RotateScript::Attach(*still->CoinMesh.get());
    Frames(1);
    still->PlayStartAnimation();
    EXPECT_FALSE(unused->isPlaying);
}

// Coins and food go through the same steps, namely pay, play the clip once and leave the track,
// but pay into different places: 2.5 for the coin adds 2.5 coins, while 2.9 for the food adds 2
// collected items and no coins.
TEST_F(ItemTest, CoinsAndFoodPayTheirAmountPlayTheirClipAndLeave)
{
    struct Case {
        Kind kind;
        float amount;
        float coins;
        int items;
    };
    // Food counts whole items only; coins keep the fraction.
    for (const Case& c : {Case{Kind::Coin, 2.5f, 2.5f, 0}, Case{Kind::FoodItem, 2.9f, 0.0f, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // This loop does not reset the game, so the second pass starts with the coins of the
        // first. The baselines taken here keep the passes apart.
        const float coins = attributes->coin;
        const int items = Stats().item_collected;
        sound->played.clear();
        ItemScript* item = Item(c.kind);
        item->ScoreAddAmount = c.amount;
        item->SoundFileName = "Munch";
        item->UseItem();
        EXPECT_FLOAT_EQ(attributes->coin - coins, c.coins);
        EXPECT_EQ(Stats().item_collected - items, c.items);
        EXPECT_EQ(sound->played, std::vector<std::string>{"Munch"});
        EXPECT_FALSE(OnTrack(item));

        // Hidden, the same item gives nothing and stays.
        ItemScript* hidden = Item(c.kind);
        hidden->ScoreAddAmount = c.amount;
        hidden->HideCoinMesh();
        hidden->UseItem();
        // The baseline is still the one from before the first item, so an unchanged difference
        // means that the hidden item added nothing.
        EXPECT_FLOAT_EQ(attributes->coin - coins, c.coins);
        EXPECT_EQ(Stats().item_collected - items, c.items);
        EXPECT_TRUE(OnTrack(hidden));
    }
}
