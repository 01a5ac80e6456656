/*
 * Checks a clipping panel as a window over its children: which widgets count as visible, where its
 * corners lie on screen, and which widgets can be tapped. The fixture makes one panel with a 200
 * by 200 region around its origin, and the tests then shift the clip offset, the panel itself or a
 * nested panel and ask again.
 */
#include "WidgetFixture.h"

#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIPanel.h"

using namespace Engine;

namespace {

class UIPanelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it provides the rootObject that the panel is hung under.
        WidgetFixture::SetUp();
        panelObject = GameObject::Create("Clip", &rootObject->transform());
        panel = panelObject->AddComponent<UIPanel>();
        panel->clipping = UIPanel::Clipping::Clip;
        panel->baseClipRegion = {0, 0, 200, 200};
    }
    GameObject* panelObject = nullptr;
    UIPanel* panel = nullptr;
};

}  // namespace

TEST_F(UIPanelTest, ClippingHidesAChildOutsideTheRegion)
{
    auto* inside = Add<UIWidget>("Inside", {50, 50, 0}, 40, 40, 0, panelObject);
    // The region ends at x = 100. Edge covers 90 to 130 and overlaps it, while Flush covers 100 to
    // 140 and shares no area with it, so it counts as hidden.
    auto* edge = Add<UIWidget>("Edge", {110, 0, 0}, 40, 40, 0, panelObject);     // half in
    auto* outside = Add<UIWidget>("Out", {0, -160, 0}, 40, 40, 0, panelObject);  // below
    auto* flush = Add<UIWidget>("Flush", {120, 0, 0}, 40, 40, 0, panelObject);   // touches the edge
    EXPECT_TRUE(panel->IsVisible(inside));
    EXPECT_TRUE(panel->IsVisible(edge));
    EXPECT_FALSE(panel->IsVisible(outside));
    EXPECT_FALSE(panel->IsVisible(flush));

    // Moving the clip offset moves the window over the content.
    panel->SetClipOffset({0, -150});
    EXPECT_TRUE(panel->IsVisible(outside));
    EXPECT_FALSE(panel->IsVisible(inside));
}

TEST_F(UIPanelTest, WorldCornersAndClipMoveNotification)
{
    panelObject->transform().SetLocalPosition({100, 0, 0});
    auto c = panel->worldCorners();
    // The screen's centre is at 640, 360. Corner 0 is the lower left one and corner 2 the upper
    // right one.
    EXPECT_NEAR(c[0].x, 640 + 100 - 100, 0.01f);
    EXPECT_NEAR(c[0].y, 360 - 100, 0.01f);
    EXPECT_NEAR(c[2].x, 640 + 100 + 100, 0.01f);
    EXPECT_NEAR(c[2].y, 360 + 100, 0.01f);
    int moves = 0;
    panel->onClipMove = [&](UIPanel* p) {
        EXPECT_EQ(p, panel);
        ++moves;
    };
    panel->SetClipOffset({5, 0});
    // Setting the offset it already has must not notify again.
    panel->SetClipOffset({5, 0});
    EXPECT_EQ(moves, 1);
    c = panel->worldCorners();
    EXPECT_NEAR(c[0].x, 645, 0.01f);
}

TEST_F(UIPanelTest, ANestedPanelIsClippedByItsParentToo)
{
    auto* innerObj = GameObject::Create("Inner", &panelObject->transform());
    auto* inner = innerObj->AddComponent<UIPanel>();
    inner->clipping = UIPanel::Clipping::Clip;
    // The inner region covers x from 50 to 250 and the outer one -100 to 100, so what they share
    // is 50 to 100. W, at 170 to 190, is inside the inner region yet hidden by the outer one.
    inner->baseClipRegion = {150, 0, 200, 200};  // sticks out right of the outer one
    auto* w = Add<UIWidget>("W", {180, 0, 0}, 20, 20, 0, innerObj);
    EXPECT_FALSE(inner->IsVisible(w));
    Rect clip;
    ASSERT_TRUE(inner->GetScreenClip(clip));
    EXPECT_NEAR(clip.xMin(), 640 + 50, 0.01f);
    EXPECT_NEAR(clip.xMax(), 640 + 100, 0.01f);
}

TEST_F(UIPanelTest, AClippedOutWidgetCannotBeTapped)
{
    auto* hidden = Add<UIWidget>("Hidden", {0, -160, 0}, 40, 40, 0, panelObject);
    hidden->gameObject()->AddComponent<UICollider>();
    int clicks = 0;
    UIEventListener::Get(hidden->gameObject())->onClick = [&](GameObject*) { ++clicks; };
    Frames(1);
    Tap(Screen({0, -160, 0}));
    EXPECT_EQ(clicks, 0);
    // The window now covers y from -250 to -50, so the same tap at the same place reaches the
    // widget.
    panel->SetClipOffset({0, -150});
    Tap(Screen({0, -160, 0}));
    EXPECT_EQ(clicks, 1);
}
