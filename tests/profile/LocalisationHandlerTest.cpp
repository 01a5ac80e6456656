/*
 * Checks that the handler slides the panel between kOut and kIn and switches it off only when the
 * slide out has ended. Tests call show and hide, let frames pass, then read the panel's active
 * flag and height. With a 0.5 second tween, 10 frames catch the slide midway and 40 see it
 * finished.
 */
#include "profile/LocalisationHandler.h"

#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using Engine::Vector3;

namespace {

constexpr Vector3 kOut{0, -800, 0};
constexpr Vector3 kIn{0, 0, 0};

class LocalisationHandlerTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The handler sits on an object of its own, so switching the panel off does not switch off
        // the handler that must show it again.
        auto* controls = Engine::GameObject::Create("SettingsScreen", &rootObject->transform());
        panel = Add<Engine::UIWidget>("LanguagePanel", kOut, 600, 400)->gameObject();
        slide = panel->AddComponent<Engine::TweenPosition>();
        slide->from = kOut;
        slide->to = kIn;
        slide->duration = 0.5f;
        slide->SetEnabled(false);
        panel->SetActive(false);
        handler = controls->AddComponent<LocalisationHandler>();
        handler->popupPanel = panel;
        handler->anim = slide;
        Frames(1);
    }

    float PanelY() const { return panel->transform().localPosition().y; }

    Engine::GameObject* panel = nullptr;
    Engine::TweenPosition* slide = nullptr;
    LocalisationHandler* handler = nullptr;
};

TEST_F(LocalisationHandlerTest, ThePanelSlidesInAndIsPutAwayOnlyWhenItHasSlidOut)
{
    handler->ShowPanel();
    EXPECT_TRUE(panel->activeSelf());
    Frames(40);
    EXPECT_EQ(PanelY(), kIn.y);

    handler->HidePanel();
    Frames(10);
    EXPECT_TRUE(panel->activeSelf()) << "still sliding out";
    EXPECT_LT(PanelY(), kIn.y);
    Frames(30);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PanelY(), kOut.y);

    // A second show must not inherit the hide of the first.
    handler->ShowPanel();
    Frames(40);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(PanelY(), kIn.y);
}

TEST_F(LocalisationHandlerTest, AShowDuringTheSlideOutKeepsThePanelUp)
{
    handler->ShowPanel();
    Frames(40);
    handler->HidePanel();
    // Hiding twice and then showing must leave no pending switch-off behind, or the panel would
    // vanish at the end of the slide in.
    handler->HidePanel();
    Frames(10);
    handler->ShowPanel();
    Frames(40);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(PanelY(), kIn.y);

    handler->HidePanel();
    Frames(40);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LocalisationHandlerTest, TheControlsCanCallItByNameAndMissingPartsAreSkipped)
{
    EXPECT_TRUE(handler->CallMethod("ShowPanel"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(handler->CallMethod("disablePanel"));
    // Called directly, disablePanel puts the panel away at once, with no slide and no frame in
    // between.
    EXPECT_FALSE(panel->activeSelf());

    slide->duration = 0.0f;
    handler->ShowPanel();
    EXPECT_TRUE(handler->CallMethod("HidePanel"));
    EXPECT_FALSE(panel->activeSelf()) << "a slide of no length puts it away at once";

    // With the panel and the tween both null, each call has to return without touching either.
    handler->popupPanel = nullptr;
    handler->anim = nullptr;
    handler->ShowPanel();
    handler->HidePanel();
    handler->disablePanel();
}

}  // namespace
