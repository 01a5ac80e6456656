/*
 * Checks widget layout and state through numbers a caller can read back: world rectangles in
 * screen pixels, sizes in UI units, alpha, depth and picture sizes. The tests build widgets under
 * the fixture's root, change a size, anchor, pivot or the screen itself, and compare. Anchors and
 * springs are read after Frames has run, while setters such as SetPivot and SetDimensions are read
 * back at once. Screen size and safe insets are global, and the fixture's TearDown puts them back
 * after each test.
 */
#include "WidgetFixture.h"

#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/UITools.h"

using namespace Engine;

namespace {

// The tolerance is just over half a pixel, so an edge that falls on a half, such as 2077.5, passes
// whichever way it is rounded.
void ExpectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 0.51f);
    EXPECT_NEAR(r.y, y, 0.51f);
    EXPECT_NEAR(r.width, w, 0.51f);
    EXPECT_NEAR(r.height, h, 0.51f);
}

class UIWidgetTest : public WidgetFixture {};

}  // namespace

TEST_F(UIWidgetTest, RootMapsTheVirtualScreenOntoTheWindow)
{
    Screen::width = 1920;
    Screen::height = 1080;
    Frames(1);
    // Height sets the scale: 720 units over 1080 pixels is 2/3 of a unit per pixel, which makes
    // 1920 pixels 1280 units wide.
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 720.0f / 1080.0f);
    EXPECT_NEAR(root->virtualSize().x, 1280.0f, 0.01f);
    // UI (0, 0) is the screen's centre; a unit is 1.5 pixels here.
    const Vector2 p = root->UIToScreen({100, -100, 0});
    EXPECT_NEAR(p.x, 960 + 150, 0.01f);
    EXPECT_NEAR(p.y, 540 - 150, 0.01f);
    const Vector3 back = root->ScreenToUI(p);
    EXPECT_NEAR(back.x, 100, 0.01f);
    EXPECT_NEAR(back.y, -100, 0.01f);
}

TEST_F(UIWidgetTest, AnchorsFollowTheScreenAndTheirTargetAfterAResize)
{
    // A bar across the top of the screen, inset 10 at the sides, 60 tall.
    auto* bar = Add<UIWidget>("Bar", {}, 100, 60);
    // An anchor takes a fraction of its target and an offset. On the 1280 x 720 screen that gives
    // left 0 + 10 = 10, right 1280 - 10 = 1270 and top 720; no bottom anchor is set, so the height
    // of 60 is kept and the bottom is 660.
    bar->leftAnchor.SetToScreen(0, 10);
    bar->rightAnchor.SetToScreen(1, -10);
    bar->topAnchor.SetToScreen(1, 0);
    // A badge held to the bar's right edge only: it keeps its own size.
    auto* badge = Add<UIWidget>("Badge", {}, 40, 40);
    badge->rightAnchor.Set(bar->gameObject(), 1, -5);
    badge->topAnchor.Set(bar->gameObject(), 1, -10);
    // A safe-area inset pushes this one in.
    auto* safe = Add<UIWidget>("Safe", {}, 50, 50);
    safe->SetAnchorToScreen(0, 0, 0, 0, true);

    Frames(2);
    ExpectRect(bar->worldRect(), 10, 660, 1260, 60);
    ExpectRect(badge->worldRect(), 1265 - 40, 710 - 40, 40, 40);
    ExpectRect(safe->worldRect(), 0, 0, 1280, 720);

    Screen::width = 2160;
    Screen::height = 1080;  // 1.5 pixels per unit, wider aspect
    UIRoot::SetSafeInsets(90, 30, 0, 0);
    Frames(2);
    // Offsets are UI units, so they grow with the scale.
    ExpectRect(bar->worldRect(), 15, 990, 2130, 90);
    // 2160 - 2 x 15 = 2130 pixels, at 1.5 pixels a unit, is 1420 units.
    EXPECT_EQ(bar->width(), 1420);
    ExpectRect(badge->worldRect(), 2145 - 7.5f - 60, 1080 - 15 - 60, 60, 60);
    EXPECT_EQ(badge->width(), 40);
    // Unlike anchor offsets, the insets are pixels and are not scaled: 90 off the left and 30 off
    // the right leave 2040.
    ExpectRect(safe->worldRect(), 90, 0, 2160 - 120, 1080);
}

TEST_F(UIWidgetTest, AlphaMultipliesDownTheHierarchyThroughPanels)
{
    auto* panelObj = GameObject::Create("Panel", &rootObject->transform());
    auto* panel = panelObj->AddComponent<UIPanel>();
    panel->alpha = 0.5f;
    auto* outer = Add<UIWidget>("Outer", {}, 10, 10, 0, panelObj);
    outer->SetAlpha(0.5f);
    auto* inner = Add<UIWidget>("Inner", {}, 10, 10, 0, outer->gameObject());
    inner->SetColor({1, 0, 0, 0.8f});
    // 0.8 x 0.5 x 0.5 = 0.2. The product goes into the drawn colour's alpha; red stays at 1 and is
    // not premultiplied.
    EXPECT_FLOAT_EQ(inner->finalAlpha(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(inner->drawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(inner->drawColor().r, 1.0f);
}

TEST_F(UIWidgetTest, PivotPlacesTheRectangleAndKeepsItWhenChanged)
{
    auto* w = Add<UIWidget>("W", {0, 0, 0}, 100, 50);
    w->SetPivot(Pivot::TopLeft);
    // The rectangle stays where it was; the origin moved to its top-left.
    ExpectRect(w->worldRect(), 590, 335, 100, 50);
    // The 100 x 50 rectangle is centred on (640, 360), so its top-left is (590, 385): 50 left of
    // the root's centre and 25 above it.
    EXPECT_NEAR(w->transform().localPosition().x, -50, 0.01f);
    EXPECT_NEAR(w->transform().localPosition().y, 25, 0.01f);
}

TEST_F(UIWidgetTest, SizeChangesCallTheChangeSlotAndRespectTheMinimum)
{
    auto* w = Add<UIWidget>("W", {}, 100, 50);
    int calls = 0;
    // Hooked up after Add has sized the widget, so just the calls below are counted. Setting the
    // same size again makes no call.
    w->onChange = [&] { ++calls; };
    w->SetDimensions(100, 50);
    EXPECT_EQ(calls, 0);
    w->SetDimensions(120, 40);
    EXPECT_EQ(calls, 1);
    w->SetDimensions(-5, 0);
    EXPECT_EQ(w->width(), w->minWidth());
    EXPECT_EQ(w->height(), w->minHeight());
}

TEST_F(UIWidgetTest, MakePixelPerfectSnapsPositionAndEvenSizeAroundACentre)
{
    auto* w = Add<UIWidget>("W", {10.4f, -3.6f, 0}, 31, 20);
    w->MakePixelPerfect();
    EXPECT_EQ(w->transform().localPosition().x, 10.0f);
    EXPECT_EQ(w->transform().localPosition().y, -4.0f);
    // 31 goes up to 32: around a whole-number centre an odd width would put both edges on half
    // pixels. 20 is even already and stays.
    EXPECT_EQ(w->width(), 32);
    EXPECT_EQ(w->height(), 20);
}

TEST_F(UIWidgetTest, SpritesAndTexturesTakeTheirPictureSizeWhenPixelPerfect)
{
    auto atlas = UIAtlas::Load("Toolkit");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->texture());
    const UISpriteData* button = atlas->GetSprite("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->borderLeft, 12);
    EXPECT_EQ(atlas->GetSprite("NoSuchSprite"), nullptr);
    EXPECT_EQ(UIAtlas::Load("NoSuchAtlas"), nullptr);
    EXPECT_EQ(UIAtlas::FromJson("Broken", "{\"sprites\": 3}", {}), nullptr);

    auto* sprite = Add<UISprite>("S", {}, 10, 10);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("Button");
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 48);
    EXPECT_EQ(sprite->height(), 32);
    // Set before the resize, as the border limit goes with the sliced type: 5 x 5 becomes 24 x 24.
    sprite->type = UISprite::Type::Sliced;
    sprite->SetDimensions(5, 5);  // a sliced sprite keeps room for its borders
    EXPECT_EQ(sprite->width(), 24);
    EXPECT_EQ(sprite->height(), 24);

    auto* tex = Add<UITexture>("T", {}, 10, 10);
    tex->SetMainTexture("Atlases/Toolkit");
    // Half the picture's width is shown, so the perfect size is half of 128 by the full 64.
    tex->uvRect = {0, 0, 0.5f, 1};
    tex->MakePixelPerfect();
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 64);
}

TEST_F(UIWidgetTest, ASpringPositionArrivesAndReportsOnce)
{
    auto* go = GameObject::Create("Toast", &rootObject->transform());
    Time::timeScale = 0.0f;  // interface springs run on real time
    auto* sp = SpringPosition::Begin(go, {24, 185, 0}, 12);
    int done = 0;
    EventDelegate::Add(sp->onFinished, [&] {
        EXPECT_EQ(SpringPosition::current(), sp);
        ++done;
    });
    Frames(10);
    // After 10 frames the spring is still on its way; by 130 it has landed on the exact target,
    // which the equality below needs.
    EXPECT_GT(go->transform().localPosition().y, 100.0f);
    EXPECT_LT(go->transform().localPosition().y, 185.0f);
    Frames(120);
    EXPECT_EQ(go->transform().localPosition(), (Vector3{24, 185, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sp->enabled());
}

TEST_F(UIWidgetTest, ToolsStackNewWidgetsAboveThePanelsDeepest)
{
    auto* panelObj = UITools::AddChild(rootObject, "Panel");
    panelObj->AddComponent<UIPanel>();
    auto* group = UITools::AddChild(panelObj, "Group", {10, 0, 0});
    EXPECT_EQ(UITools::CalculateNextDepth(group), 0);
    auto* back = UITools::AddWidget<UIWidget>(panelObj, "Back", 100, 100);
    // This widget sits beside the group, not in it, yet the sprite added to the group next gets 4
    // + 1 = 5 and the label 6.
    back->SetDepth(4);
    auto* icon = UITools::AddSprite(group, "Toolkit", "Button");
    EXPECT_EQ(icon->depth(), 5) << "counted across the whole panel";
    EXPECT_EQ(icon->width(), 48);
    EXPECT_EQ(icon->transform().parent(), &group->transform());
    auto* label = UITools::AddLabel(group, "Hi", 30, 80, 40);
    EXPECT_EQ(label->depth(), 6);
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(label->fontSize(), 30);
}
