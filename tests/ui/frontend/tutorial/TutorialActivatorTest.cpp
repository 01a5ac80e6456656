// The trigger that starts a tutorial lesson when an entry item reaches it,
// through real trigger contacts: a kinematic trigger moved onto items.

#include "ui/frontend/tutorial/TutorialActivator.h"

#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/frontend/tutorial/support/TutorialFixture.h"

#include "framework/util/TagStrings.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "world/ItemScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::GameObject;
using ItemType = TrackItem::ItemType;

// Drives TutorialActivator through trigger contacts and checks the clock, the shared step cursor
// and the hint handler afterwards. The constructor sets up nine steps, a handler and a movable
// trigger box; RunOnto then lays one item further along the track and puts the box on it. A laid,
// tagged entry item picks a step from its speed level, and the game stops if that step exists.
// Anything else must leave the clock and cursor as they were.
class TutorialActivatorTest : public TestSupport::TutorialTest {
protected:
    TutorialActivatorTest()
    {
        UseSteps(Steps(9));
        handler = GameObject::Create("Hints")->AddComponent<FTUEHandler>();
        check = GameObject::Create("TutorialCheck");
        auto* box = check->AddComponent<Engine::BoxCollider>();
        box->size = {1.0f, 2.0f, 1.0f};
        box->isTrigger = true;
        // The items carry no body, so this is the one Rigidbody in each contact; being kinematic,
        // it stays where the test places it.
        check->AddComponent<Engine::Rigidbody>()->isKinematic = true;
        check->AddComponent<TutorialActivator>();
        Engine::StepFrames(2);
    }

    // An item ahead on the track; the trigger then runs onto it.
    void RunOnto(ItemType kind, float speedLevel, std::string_view tag = Orvel::TagStrings::ITEM_TAG,
                 bool laid = true)
    {
        GameObject* item = GameObject::Create("Item");
        item->SetTag(std::string(tag));
        // z advances here, so successive items sit at 20, 40 and 60, and the box, 1 deep, is clear
        // of the earlier ones.
        item->transform().SetPosition({0.0f, 0.0f, z += 20.0f});
        auto* box = item->AddComponent<Engine::BoxCollider>();
        box->size = {12.0f, 4.0f, 0.5f};
        box->isTrigger = true;
        auto* script = item->AddComponent<ItemScript>();
        script->itemType = kind;
        script->SpeedLevel = speedLevel;
        // Kind, speed level and the laid flag are set before the box moves, so the contact sees a
        // finished item.
        script->isItemActive = laid;
        Engine::StepFrames(2);
        check->transform().SetPosition({0.0f, 0.0f, z});
        Engine::StepFrames(2);
    }

    FTUEHandler* handler = nullptr;
    GameObject* check = nullptr;
    float z = 0.0f;
};

TEST_F(TutorialActivatorTest, StepsStartAtTheEntrysSpeedLevelRoundedUp)
{
    const struct {
        float speedLevel;
        int step;
    } cases[] = {{1.0f, 1}, {2.3f, 3}, {2.0f, 2}, {7.01f, 8}, {0.2f, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TutorialActivator::StepFor(c.speedLevel), c.step) << c.speedLevel;
    }
}

TEST_F(TutorialActivatorTest, AnEntryItemStopsTheGameAndShowsItsStep)
{
    RunOnto(ItemType::TutorialEntry, 2.3f);
    EXPECT_EQ(Engine::Time::timeScale, 0.0f);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 3);
    EXPECT_TRUE(handler->isShowingTutorial);
    ASSERT_TRUE(handler->CurrentStep);
    EXPECT_EQ(handler->CurrentStep->Sequence(), 3);
}

TEST_F(TutorialActivatorTest, OtherItemsAndUntaggedObjectsStartNothing)
{
    // Each of the three items misses one condition: the kind, the tag or the laid flag. The cursor
    // still at 0 shows that no step was even read, since a first read would move it to 1.
    RunOnto(ItemType::Obstacle, 2.0f);
    RunOnto(ItemType::TutorialEntry, 2.0f, "Untagged");
    // A pooled copy not laid on the track.
    RunOnto(ItemType::TutorialEntry, 2.0f, Orvel::TagStrings::ITEM_TAG, false);
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(handler->isShowingTutorial);
    EXPECT_EQ(FTUEStepManager::CurrentStepIndex(), 0);
}

TEST_F(TutorialActivatorTest, AnEntryPastTheLastStepEndsTheTutorialWithoutStoppingTheGame)
{
    // Level 12 asks for step 12 of nine, so the tutorial ends through the profile flags and the
    // clock keeps running at 1.
    RunOnto(ItemType::TutorialEntry, 12.0f);
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(handler->isShowingTutorial);
    EXPECT_FALSE(PlayerProfile::ShouldShowTutorial());
    EXPECT_TRUE(PlayerProfile::HasDoneTutorial());
}

}  // namespace
