/*
 * Checks how CameraDragTest turns a scroll bar's value into the place of a camera rig between two
 * end points. The fixture builds the rig with a rigidbody, a scroll view with its vertical bar,
 * and the script under an offset holder. A bar value set by a test reaches the rig within two
 * frames, and the view's drag events decide how much of the travel the bar covers. Scrolling to a
 * level is checked only by the fields it sets.
 */
#include "world/CameraDragTest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIScrollBar.h"
#include "platform/widgets/UIScrollView.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class CameraDragTestTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        rig = Engine::GameObject::Create("CameraRig");
        body = rig->AddComponent<Engine::Rigidbody>();
        // Without gravity nothing pulls the rig down, so its height can be compared with 5
        // exactly.
        body->useGravity = false;
        Engine::GameObject* viewObject = Engine::GameObject::Create("Scroll");
        view = viewObject->AddComponent<Engine::UIScrollView>();
        bar = Engine::GameObject::Create("Bar", &viewObject->transform())->AddComponent<Engine::UIScrollBar>();
        view->verticalScrollBar = bar;
        Engine::GameObject* holder = Engine::GameObject::Create("Drag");
        // The offset makes local and world ends differ: an end at local z 40 lies at 140 in the
        // world.
        holder->transform().SetPosition({0.0f, 0.0f, 100.0f});
        Engine::GameObject* dragObject = Engine::GameObject::Create("DragTest", &holder->transform());
        drag = dragObject->AddComponent<CameraDragTest>();
        drag->target = rig;
        drag->scrollView = view;
        // The two ends differ only in z, so the travel is 40 and x and y must stay fixed at every
        // bar value.
        drag->startPos = {1.0f, 5.0f, 0.0f};
        drag->endPos = {1.0f, 5.0f, 40.0f};
        // The script's references and ends are set before its first frame runs.
        Frames(1);
    }

    Engine::GameObject* rig = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::UIScrollView* view = nullptr;
    Engine::UIScrollBar* bar = nullptr;
    CameraDragTest* drag = nullptr;
};

}  // namespace

TEST_F(CameraDragTestTest, TheBarPlacesTheRigHalfTheTravelBeforeTheFirstDragAndAllOfItAfter)
{
    EXPECT_EQ(CameraDragTest::instance, drag);
    EXPECT_FLOAT_EQ(body->drag, 3.3f);
    EXPECT_FLOAT_EQ(drag->actualEndPos.z, 140.0f) << "the ends in world space";
    struct Case {
        float bar;
        bool dragged;
        float z;
    };
    // The bar runs backwards: 1 is the start and 0 the far end. After a drag z is (1 - bar) * 40,
    // so 0.5 gives 20 and 0 gives 40; before the first drag 0 reaches only 20. The rows without a
    // drag must come first, since the first drag changes the range for the rows after it.
    for (const Case c : {Case{1.0f, false, 0.0f}, Case{0.0f, false, 20.0f}, Case{0.5f, true, 20.0f},
                         Case{0.0f, true, 40.0f}, Case{1.0f, true, 0.0f}}) {
        if (c.dragged) {
            // Running the view's delegates by hand stands for a drag, and the script must report
            // scrolling between the two events.
            Engine::EventDelegate::Execute(view->onDragStarted);
            EXPECT_TRUE(drag->IsScrolling());
            Engine::EventDelegate::Execute(view->onDragFinished);
        }
        bar->SetValue(c.bar);
        Frames(2);
        EXPECT_NEAR(rig->transform().localPosition().z, c.z, 1e-3f) << c.bar;
        EXPECT_FLOAT_EQ(rig->transform().localPosition().x, 1.0f);
        EXPECT_FLOAT_EQ(rig->transform().localPosition().y, 5.0f);
    }
}

TEST_F(CameraDragTestTest, AScrollToALevelIsRecordedAndAStopClearsTheFlags)
{
    drag->isMoving = true;
    drag->ScrollToLevel({0.0f, 0.0f, 30.0f}, false);
    EXPECT_TRUE(drag->isAutoScrolling);
    EXPECT_FALSE(drag->shouldAnimAutoScroll);
    // The stored z is 1.5 less than the level's: 30 becomes 28.5. No frame runs before this check,
    // so it sees what the call itself recorded.
    EXPECT_FLOAT_EQ(drag->autoScrollPosition.z, 28.5f);
    drag->StopScrolling();
    EXPECT_FALSE(drag->isAutoScrolling);
    EXPECT_FALSE(drag->IsScrolling());
}
