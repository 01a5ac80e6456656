/*
 * Tests the parts that make up a moving track: when a floor piece is released behind the player,
 * which items and lanes it accepts, how item slots are read from and written to JSON, and how the
 * menu floor scrolls. The release tests move the player by hand, run a frame and collect what the
 * floor reports through its subscription. The objects that the floors consult are reached through
 * static instance pointers, which the tests set and must clear again.
 */
#include "world/FloorItemScript.h"
#include "world/FloorRepeaterScript.h"
#include "world/FloorSlots.h"

#include "platform/engine/GameObject.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A floor piece at z 0 and a player to run past it, with a generator that
// is never woken: the pass test only reads its design flag and floor gap.
class FloorPassTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::GameObject* track = Engine::GameObject::Create("LevelDesigner");
        track->SetActive(false);
        designer = track->AddComponent<LevelDesigner>();
        // The inactive track object is not relied on to register itself, so the pointer is set by
        // hand.
        LevelDesigner::instance = designer;
        player = Engine::GameObject::Create("Player");
        player->SetTag("Player");
        floor = Engine::GameObject::Create("FloorPrefabA")->AddComponent<FloorItemScript>();
        floor->isFloorActive = true;
        // Keeps a record of each release, so a test can tell one report from two.
        floor->SubscribeFloorReset([this](TrackFloor& piece) { released.push_back(&piece); });
    }
    void TearDown() override
    {
        // Cleared first, so that nothing can reach the designer through it while the world is
        // being taken down.
        LevelDesigner::instance = nullptr;
        EngineFixture::TearDown();
    }
    void RunTo(float z)
    {
        player->transform().SetPosition({0.0f, 0.0f, z});
        // The floor notices the new position only when a frame runs.
        Frames(1);
    }

    LevelDesigner* designer = nullptr;
    Engine::GameObject* player = nullptr;
    FloorItemScript* floor = nullptr;
    std::vector<TrackFloor*> released;
};

TEST_F(FloorPassTest, APieceIsReleasedOnceTwoLengthsAndGapsBehindThePlayer)
{
    struct Case {
        float gap;
        float before;
        float at;
    };
    // The limit is twice the sum of length and gap: 2 * (70 + 0) = 140 and 2 * (70 + 10) = 160.
    // The value just below each limit must release nothing.
    for (const Case c : {Case{0.0f, 139.9f, 140.0f}, Case{10.0f, 159.9f, 160.0f}}) {
        SCOPED_TRACE(c.gap);
        designer->FloorGap = c.gap;
        // A release clears this flag, so the second case has to set it again.
        floor->isFloorActive = true;
        released.clear();
        RunTo(70.0f);  // one length past is not enough: the piece is still in view
        RunTo(c.before);
        EXPECT_TRUE(released.empty());
        RunTo(c.at);
        // Running on another 50 units must not report the piece a second time.
        RunTo(c.at + 50.0f);
        EXPECT_EQ(released, std::vector<TrackFloor*>{floor});
        EXPECT_FALSE(floor->isFloorActive);
    }
}

TEST_F(FloorPassTest, DesignModeHoldsEveryPiece)
{
    designer->FloorGap = 0.0f;
    designer->isDesignMode = true;
    // Far beyond the 140 at which the piece would otherwise go.
    RunTo(500.0f);
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(floor->isFloorActive);
}

TEST_F(FloorPassTest, ResetAndReenableClearThePlayedEffect)
{
    floor->isEffectPlayed = true;
    floor->Reset();
    EXPECT_FALSE(floor->isFloorActive);
    EXPECT_FALSE(floor->isEffectPlayed);
    // Set again, since Reset has just cleared it and the second half must show that switching the
    // object off and on does so too.
    floor->isEffectPlayed = true;
    floor->gameObject()->SetActive(false);
    floor->gameObject()->SetActive(true);
    EXPECT_FALSE(floor->isEffectPlayed);
}

TEST(FloorRulesTest, AllowedKindsAndLanes)
{
    // There is no fixture here, so the test empties the world itself, before and after.
    Engine::ResetWorld();
    auto* floor = Engine::GameObject::Create("FloorPrefabB")->AddComponent<FloorItemScript>();
    // Empty accepts every kind.
    for (LevelDesignItem kind : {LevelDesignItem::Coin, LevelDesignItem::BlueTrain, LevelDesignItem::Smiley}) {
        EXPECT_TRUE(floor->CanAddItem(kind));
    }
    floor->allowedItems = {LevelDesignItem::Coin};
    EXPECT_TRUE(floor->CanAddItem(LevelDesignItem::Coin));
    EXPECT_FALSE(floor->CanAddItem(LevelDesignItem::BlueTrain));
    EXPECT_FALSE(floor->CanAddItem(LevelDesignItem::RollUnder));

    // Sub-lanes on both sides do not make a middle lane.
    floor->supportedLanes = {ItemDirection::ItemLeft, ItemDirection::ItemSubLeft, ItemDirection::ItemSubRight,
                             ItemDirection::ItemRight};
    EXPECT_TRUE(floor->CanPlayerMoveToLane(-1));
    EXPECT_FALSE(floor->CanPlayerMoveToLane(0));
    EXPECT_TRUE(floor->CanPlayerMoveToLane(1));
    // Lanes run from -1 to 1, and a number outside that range is refused even though both sides
    // are open.
    EXPECT_FALSE(floor->CanPlayerMoveToLane(2));
    Engine::ResetWorld();
}

TEST(ItemSegmentTest, TextThatIsNotAnObjectGivesNull)
{
    // Some of these are valid JSON of another kind, others are empty, malformed or cut short. All
    // must give null instead of an empty segment.
    for (const char* text : {"", "not json", "[]", "[{\"left\":[]}]", "42", "\"left\"", "null", "{\"left\":"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ItemSegment::Deserialize(text), nullptr);
    }
}

TEST(ItemSegmentTest, ReadsStringSlotsAndLaneNamesAndSkipsWhatItCannotRead)
{
    // The first left slot is an object stored as text, with its numbers as text too. The second
    // has no readable item number and the third is no slot at all, so one of three survives. Lanes
    // may be given by name, by number or by number as text: "Left", "1" and 0 give Left, Right and
    // Middle in that order, and "Up" is dropped.
    const std::string text = R"({
        "left": ["{\"item\":\"3\",\"x\":\"-1.5\",\"z\":\"12\"}", "{\"item\":\"x\"}", 7],
        "mid": [{"item": 1, "x": 0, "z": 4.5}],
        "right": "not a list",
        "lanes": ["Left", "1", 0, "Up"]
    })";
    const auto segment = ItemSegment::Deserialize(text);
    ASSERT_NE(segment, nullptr);
    ASSERT_EQ(segment->LeftItemSlot.size(), 1u);
    EXPECT_EQ(segment->LeftItemSlot[0].item, 3);
    EXPECT_FLOAT_EQ(segment->LeftItemSlot[0].x, -1.5f);
    EXPECT_FLOAT_EQ(segment->LeftItemSlot[0].z, 12.0f);
    ASSERT_EQ(segment->MiddleItemSlot.size(), 1u);
    EXPECT_FLOAT_EQ(segment->MiddleItemSlot[0].z, 4.5f);
    EXPECT_TRUE(segment->RightItemSlot.empty());
    using Lane = ItemSegment::Lane;
    EXPECT_EQ(segment->supportedLanes, (std::vector<Lane>{Lane::Left, Lane::Right, Lane::Middle}));
    EXPECT_EQ(segment->Length, 0);
}

TEST(ItemSegmentTest, WhatItWritesReadsBack)
{
    ItemSegment segment;
    // Three slots for each list make index 2 the last valid one. The three flags are for left,
    // middle and right, so the middle lane is missing after the round trip.
    segment.Init(3, true, false, true);
    segment.SubRightItemSlot[2] = {2.0f, 2.5f, 19};
    const auto back = ItemSegment::Deserialize(segment.ToJSON());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->SubRightItemSlot.size(), 3u);
    EXPECT_EQ(back->SubRightItemSlot[2].item, 19);
    EXPECT_FLOAT_EQ(back->SubRightItemSlot[2].x, 2.0f);
    using Lane = ItemSegment::Lane;
    EXPECT_EQ(back->supportedLanes, (std::vector<Lane>{Lane::Left, Lane::Right}));
}

TEST(FloorItemTypesTest, EightPiecesEachWithItsLetter)
{
    const auto& codes = FloorItemTypes::Codes();
    EXPECT_EQ(codes.size(), 8u);
    EXPECT_EQ(codes.at("FloorPrefabA"), "A");
    EXPECT_EQ(codes.at("FloorPrefabH"), "H");
}

class FloorRepeaterTest : public EngineFixture {};

TEST_F(FloorRepeaterTest, ScrollsBehindTheMenuJumpsAheadAndStandsStillInPlay)
{
    Engine::GameObject* managerObject = Engine::GameObject::Create("GameManager");
    managerObject->SetActive(false);
    GameManager* manager = managerObject->AddComponent<GameManager>();
    // The manager's object stays inactive, so the test sets the pointer itself and controls the
    // game state directly.
    GameManager::instance = manager;
    manager->m_GameState = GameState::Menu;
    Engine::GameObject* strip = Engine::GameObject::Create("MenuFloors");
    auto* repeater = Engine::GameObject::Create("MenuFloor", &strip->transform())->AddComponent<FloorRepeaterScript>();
    repeater->transform().SetLocalPosition({0.0f, 0.0f, -69.9f});
    Frames(1);
    // From -69.9 the first step passes -70: the piece lands a whole length
    // ahead in that same step, not a step's distance short of it.
    bool jumped = false;
    // The limit of 20 frames lets the test fail instead of looping forever if the jump never
    // comes.
    for (int i = 0; i < 20 && !jumped; ++i) {
        Frames(1);
        const float z = repeater->transform().localPosition().z;
        // Scrolling only lowers z, so a positive value can come only from the jump.
        if (z > 0.0f) {
            jumped = true;
            EXPECT_EQ(repeater->transform().localPosition(), Engine::Vector3(0.0f, 0.0f, 70.0f));
        }
    }
    EXPECT_TRUE(jumped);
    Frames(30);
    EXPECT_LT(repeater->transform().localPosition().z, 70.0f);

    manager->m_GameState = GameState::GamePlay;
    const Engine::Vector3 held = repeater->transform().localPosition();
    Frames(30);
    EXPECT_EQ(repeater->transform().localPosition(), held);

    repeater->Reset();
    EXPECT_EQ(repeater->transform().position(), repeater->startPosition);
    // The pointer would otherwise outlast the manager and reach later tests.
    GameManager::instance = nullptr;
}

}  // namespace
