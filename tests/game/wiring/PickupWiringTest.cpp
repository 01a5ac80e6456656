// Power-ups in a played run: the pickup slots of the shipped level patterns
// show the rewards of the shipped pickup tables, and a bought power-up level
// lasts as long as the shipped upgrade configuration says.

#include "game/wiring/PickupWiring.h"
#include "game/wiring/RunWiring.h"
#include "game/wiring/TrackWiring.h"
#include "game/support/DecoratedTemplates.h"
#include "game/support/TrackRun.h"
#include "game/templates/TrackTemplates.h"
#include "world/PickupConfigManager.h"
#include "profile/Pickup.h"
#include "run/track/LevelDesigner.h"
#include "run/track/LevelItemTypes.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackGeneratorLink.h"
#include "run/support/RunFixture.h"
#include "world/ItemScript.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Kind = TrackItem::ItemType;

class PickupWiringTest : public TestSupport::ProfileTest {
protected:
    PickupWiringTest()
    {
        RunWiring::Wire();  // as the game starts
        PlayerProfile::Initialize();  // owns the base levels
    }
    // The chooser is a static of ItemScript and would otherwise outlive this fixture into the next
    // test.
    ~PickupWiringTest() override { ItemScript::SetPickupChooser({}); }
};

TEST_F(PickupWiringTest, ABoughtLevelsDurationReachesTheLevelAndTheItems)
{
    struct Case {
        std::string_view pickup;
        const char* bought;  // nullptr: only the base level
        float seconds;
    };
    // All rows share one profile, and a level once bought stays bought, so the base rows must come
    // first. Magnet is read at 10 seconds before IGU-012-2 raises it to 14, and JetPack at 8
    // before IGU-006-5 raises it to 16.
    const Case cases[] = {
        {PickupType::JetPack, nullptr, 8.0f},
        {PickupType::Magnet, nullptr, 10.0f},
        {PickupType::ScoreMultiply, nullptr, 10.0f},
        {PickupType::Magnet, "IGU-012-2", 14.0f},
        {PickupType::JetPack, "IGU-006-5", 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought ? c.bought : std::string(c.pickup));
        if (c.bought) {
            PlayerProfile::AddToUnlockedItems(c.bought);
        }
        const auto pickup = PickupManager::GetPickupForId(c.pickup);
        ASSERT_TRUE(pickup);
        const auto level = pickup->CurrentLevel();
        ASSERT_TRUE(level);
        // Shows that the newly bought level is the current one, so the duration below is not read
        // from a lower level that happens to match.
        if (c.bought) {
            EXPECT_EQ(level->Id(), c.bought);
        }
        EXPECT_FLOAT_EQ(level->Duration(), c.seconds);
        // The template's own duration would show through as 99.
        EXPECT_FLOAT_EQ(ItemScript::UpgradeDurationOr(c.pickup, 99.0f), c.seconds);
    }
}

using PickupTemplateTest = DecoratedTemplatesTest;

// Compares the shipped tables with the list below in both directions: each reward found must be
// listed with the kind its template shows, and each listed id must turn up at least once.
TEST_F(PickupTemplateTest, EveryShippedRewardShowsAsAnItemThatGivesIt)
{
    const std::map<std::string, Kind> expected = {
        {"IGU-012-0", Kind::Magnet},  {"IGU-018-0", Kind::ScoreMultiply}, {"IGU-006-0", Kind::JetPack},
        {"IGU-008", Kind::Board},     {"IGU-004", Kind::HeadStart},       {"IGU-003", Kind::ScoreBooster},
        {"IGU-007", Kind::MysteryBox},
    };
    std::set<std::string> seen;
    for (const auto& reward : PickupConfigManager::Instance()->AllRewardItems()) {
        // A reward without an id becomes the empty string, which is not in the list, so it fails
        // the lookup below instead of being passed over.
        const std::string id = reward->Id().value_or("");
        SCOPED_TRACE(id);
        const auto element = reward->Element();
        ASSERT_TRUE(element);
        Engine::GameObject* go = Engine::Instantiate(ItemScript::PickupTemplateFor(*element));
        ASSERT_TRUE(go);
        const auto* item = go->GetComponent<ItemScript>();
        ASSERT_TRUE(item);
        // Stops here before at() would throw on an unknown id.
        ASSERT_TRUE(expected.count(id)) << "a reward the test does not know";
        EXPECT_EQ(item->itemType, expected.at(id));
        seen.insert(id);
    }
    // Only ids from the list can get into seen, and a set drops repeats, so equal sizes mean that
    // no listed reward is missing from the tables.
    EXPECT_EQ(seen.size(), expected.size());
}

class PickupRunSlowTest : public TrackRunTest {
protected:
    void SetUp() override
    {
        RunWiring::Wire();
        // The pickup choices and the track layout draw from separate generators. Both are seeded
        // before the run starts, so even the first pieces laid are repeatable.
        PickupWiring::Seed(5);
        LevelDesigner::RandomSource() = Engine::SystemRandom(5);
        StartTrackRun();
    }
    void TearDown() override { ItemScript::SetPickupChooser({}); }
};

// Holds the same seven kinds as the reward list above. Kind::Pickup is left out on purpose of the
// count: it marks the slot, not the reward shown in it. A kind added later counts as no power-up
// until it is listed here.
bool IsPowerUp(Kind kind)
{
    switch (kind) {
    case Kind::Magnet:
    case Kind::ScoreMultiply:
    case Kind::JetPack:
    case Kind::Board:
    case Kind::HeadStart:
    case Kind::ScoreBooster:
    case Kind::MysteryBox:
        return true;
    default:
        return false;
    }
}

TEST_F(PickupRunSlowTest, TheFirstMinuteOfASeededRunLaysPowerUpsAndFillsPickupSlots)
{
    manager->ResetGame(false);
    Play();
    // Pooled items come back for later placements: a power-up is told apart
    // by its object and the piece it was laid on.
    std::set<std::pair<const TrackItem*, const TrackFloor*>> powerUps;
    std::set<std::pair<const TrackItem*, const TrackFloor*>> slotRewards;
    float firstSeen = -1.0f;
    // 600 steps of 0.1 seconds make up the minute. The track is looked at after every step, since
    // pieces may leave the active list as the run goes on.
    for (int tenth = 0; tenth < 600; ++tenth) {
        Seconds(0.1f);
        ASSERT_TRUE(attributes->isPlaying);
        for (TrackFloor* floor : designer->ActiveFloorList) {
            for (TrackItem* item : floor->floorObject.Items) {
                if (!item->isItemActive || !IsPowerUp(item->itemType)) {
                    continue;
                }
                // insert reports true only for a pair not met before, and the negative start value
                // marks that nothing was seen yet, so the time is stored once. A first sighting in
                // step 42 gives 4.2 seconds.
                if (powerUps.insert({item, floor}).second && firstSeen < 0.0f) {
                    firstSeen = static_cast<float>(tenth) / 10.0f;
                }
                // A reward shown by a slot hangs under the slot's own transform, which is how it
                // is told from a power-up laid directly. An item without a parent, or under one
                // that is no TrackItem, is not counted.
                const Engine::Transform* parent = item->transform().parent();
                const auto* slot = parent ? parent->gameObject()->GetComponent<TrackItem>() : nullptr;
                if (slot && slot->itemType == Kind::Pickup) {
                    slotRewards.insert({item, floor});
                }
            }
        }
    }
    EXPECT_FALSE(powerUps.empty());
    EXPECT_FALSE(slotRewards.empty()) << "no pickup slot showed a reward";
    EXPECT_GE(firstSeen, 0.0f);
    EXPECT_LE(firstSeen, 30.0f) << "the first power-up is laid within half a minute";
}

TEST_F(PickupRunSlowTest, ACollectedJetPackLaysACoinTrailInTheAirAlongTheLanes)
{
    manager->ResetGame(false);
    Play();
    Seconds(3.0f);
    const float start = runner->transform().position().z;
    Engine::GameObject* go = Engine::Instantiate(std::string(LevelItemTypes::JetPack));
    ASSERT_TRUE(go);
    auto* jetPack = go->GetComponent<ItemScript>();
    ASSERT_TRUE(jetPack);
    // Called directly in place of a collision. No time passes between this and the count below, so
    // the coins found were laid within the call.
    jetPack->HitJetPack();
    const float height = designer->Host().JetPackHeight() + 2.0f;
    int coins = 0;
    std::set<float> lanes;
    for (TrackFloor* floor : designer->ActiveFloorList) {
        for (TrackItem* item : floor->floorObject.Items) {
            // An exact float comparison: coins at any other height, such as those on the ground,
            // do not belong to the trail.
            if (item->itemType != Kind::Coin || item->transform().localPosition().y != height) {
                continue;
            }
            ++coins;
            lanes.insert(item->transform().localPosition().x);
            EXPECT_GT(item->transform().position().z, start);
        }
    }
    EXPECT_GT(coins, 20) << "the flight's trail is laid at once on the laid track";
    // Only the even entries of kColumnX are accepted, so a coin laid at a column between them
    // fails.
    for (float x : lanes) {
        EXPECT_TRUE(x == LevelDesigner::kColumnX[0] || x == LevelDesigner::kColumnX[2] ||
                    x == LevelDesigner::kColumnX[4])
            << x;
    }
}

}  // namespace
