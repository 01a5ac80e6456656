// The in-run mission banner: its row slides in with the mission in play and
// out after its wait; shows and hides that overlap keep one pending hide.

#include "missions/level/MissionDisplayManager.h"

#include "run/support/FakeRunMission.h"
#include "run/support/RunFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace M = Orvel::QuormKodran::Missions;
using Engine::GameObject;

// Wires a banner, its row and a slide by hand around a fake mission, then reads the row's
// horizontal position to tell whether it can be seen. The run comes first, as the current mission
// is set on its manager.
class MissionDisplayManagerTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        MakeRun();
        mission = std::make_shared<RunTestSupport::FakeRunMission>();
        mission->text = "Coins collected: 0 of 60";
        manager->CurrentMission = mission;

        GameObject* host = GameObject::Create("MissionDisplay");
        // The host stays inactive until the banner has its row and sizer, so it is not started
        // half wired.
        host->SetActive(false);
        sizer = host->AddComponent<Engine::UIWidget>();
        sizer->SetDimensions(300, 80);
        GameObject* rowObject = GameObject::Create("Row", &host->transform());
        container = rowObject->AddComponent<Engine::UIWidget>();
        row = rowObject->AddComponent<M::MissionItemScript>();
        row->MissionLabel = GameObject::Create("Label", &rowObject->transform())->AddComponent<Engine::UILabel>();
        row->TweenContainer = container;
        slide = rowObject->AddComponent<Engine::TweenPosition>();
        // Just the shown end of the slide is set here; the start depends on the sizer's width and
        // comes from the banner.
        slide->to = {kShownX, 0.0f, 0.0f};
        slide->duration = kSlide;
        slide->SetEnabled(false);
        row->ItemTween = slide;
        banner = host->AddComponent<M::MissionDisplayManager>();
        banner->CurrentMission = row;
        banner->AnchorWidget = sizer;
        host->SetActive(true);
        Frames(1);
    }

    float x() const { return container->transform().localPosition().x; }
    // The row rests at -310 or further left when hidden and at 24 when shown, so -10 separates the
    // two ends of the slide.
    bool InSight() const { return x() > -10.0f; }

    static constexpr float kShownX = 24.0f;
    static constexpr float kSlide = 0.25f;
    std::shared_ptr<RunTestSupport::FakeRunMission> mission;
    Engine::UIWidget* sizer = nullptr;
    Engine::UIWidget* container = nullptr;
    Engine::TweenPosition* slide = nullptr;
    M::MissionItemScript* row = nullptr;
    M::MissionDisplayManager* banner = nullptr;
};

}  // namespace

TEST_F(MissionDisplayManagerTest, TheRowTakesTheSizersSizeAndWaitsPastTheLeftEdge)
{
    EXPECT_EQ(container->width(), 300);
    EXPECT_EQ(container->height(), 80);
    // The row waits its own width plus 10 to the left: -(300 + 10) = -310, and -370 at a width of
    // 360. No frame passes after the second SetDimensions, so the banner has to follow the sizer
    // at once.
    EXPECT_FLOAT_EQ(x(), -310.0f);
    sizer->SetDimensions(360, 90);
    EXPECT_EQ(container->width(), 360);
    EXPECT_FLOAT_EQ(slide->from.x, -370.0f);
    EXPECT_FLOAT_EQ(x(), -370.0f);
}

TEST_F(MissionDisplayManagerTest, AShownBannerSlidesInAndOutAfterItsWaitFollowingTheProgress)
{
    banner->ShowCurrentMission(true, true);
    EXPECT_EQ(row->MissionLabel->text(), "Coins collected: 0 of 60");
    Seconds(kSlide + 0.1f);
    EXPECT_FLOAT_EQ(x(), kShownX);
    mission->text = "Coins collected: 9 of 60";
    Frames(1);
    EXPECT_EQ(row->MissionLabel->text(), "Coins collected: 9 of 60") << "it counts along while in sight";

    Seconds(banner->hideTime);
    // The banner stops counting as showing once its wait is over; the row still needs the slide
    // time below to leave the screen.
    EXPECT_FALSE(banner->isShowing());
    Seconds(kSlide + 0.1f);
    EXPECT_FALSE(InSight());
}

TEST_F(MissionDisplayManagerTest, OverlappingShowsAndHidesKeepOnePendingHide)
{
    struct Case {
        const char* what;
        float secondShowAt;  // negative: no second show
        float hideAt;        // negative: no hide call
        float inSightAt;     // seconds from the first show
        bool inSight;
    };
    const Case cases[] = {
        // A second show restarts the wait: the new banner stays its full time.
        {"shown again before the hide", 0.8f, -1.0f, 1.6f, true},
        {"shown again, then its own wait ends", 0.8f, -1.0f, 2.2f, false},
        // A hide before the wait cancels it: one slide out, not two.
        {"hidden early", -1.0f, 0.4f, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind; the first one ends with its banner still in
        // sight.
        banner->HideCurrentMission();
        Seconds(kSlide + 0.1f);
        ASSERT_FALSE(InSight());

        banner->ShowCurrentMission(true, true);
        // Tracks the seconds since the first show, because the case times count from there. In the
        // first case 0.8 seconds pass before the second show and 1.6 - 0.8 = 0.8 after it.
        float t = 0.0f;
        if (c.secondShowAt >= 0.0f) {
            Seconds(c.secondShowAt);
            t = c.secondShowAt;
            banner->ShowCurrentMission(true, false);
        }
        if (c.hideAt >= 0.0f) {
            Seconds(c.hideAt - t);
            t = c.hideAt;
            banner->HideCurrentMission();
            EXPECT_FALSE(banner->isHidePending());
        }
        Seconds(c.inSightAt - t);
        EXPECT_EQ(InSight(), c.inSight);
    }
}

TEST_F(MissionDisplayManagerTest, AResultsBannerStaysAndNoMissionShowsNothing)
{
    // With false as its first argument the banner plans no hide, so it outlasts the usual wait
    // until a call hides it.
    banner->ShowMission(false, mission);
    Seconds(banner->hideTime + kSlide + 0.5f);
    EXPECT_TRUE(InSight()) << "the result holds it";
    EXPECT_FALSE(banner->isHidePending());

    banner->HideCurrentMission();
    Seconds(kSlide + 0.1f);
    // Both the manager and the row let go of the mission, since either could still supply a text
    // to show.
    manager->CurrentMission = nullptr;
    row->SetMissionItem(nullptr);
    banner->ShowCurrentMission(true, true);
    Seconds(kSlide + 0.1f);
    EXPECT_FALSE(InSight());
    EXPECT_FALSE(banner->isShowing());
}
