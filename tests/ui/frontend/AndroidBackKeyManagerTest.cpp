// The back key (Escape), first match wins: the loading label, the resume
// countdown, the topmost popup still open, and with nothing open the quit
// question.

#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class AndroidBackKeyManagerTest : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        back->isResuming = [this] { return resuming; };
        back->pauseRun = [this] { ++pauses; };
        back->isRunLost = [this] { return lost; };
    }
    bool resuming = false;
    bool lost = false;
    int pauses = 0;
};

TEST_F(AndroidBackKeyManagerTest, EachPressTakesTheFirstThingInOrder)
{
    std::optional<bool> answer;
    popups->ShowPopup("", "Alert", "Leave?", "YES", "NO", [&](bool v) { answer = v; });
    popups->ShowLoading("Updating Name");
    resuming = true;

    PressBack();  // the loading label, only
    EXPECT_FALSE(popups->IsShowingLoading());
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(Open(alert));

    PressBack();  // the countdown pauses the run instead of closing anything
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(Open(alert));
    resuming = false;

    PressBack();  // the topmost popup's close button: the alert's "NO"
    EXPECT_FALSE(Open(alert));
    EXPECT_EQ(answer, false);

    PressBack();  // nothing open: the quit question
    EXPECT_TRUE(Open(alert));
    EXPECT_EQ(alert->m_HeaderText->text(), "Alert");
    EXPECT_EQ(alert->m_BodyText->text(), "Do you want to exit the game?");
    EXPECT_EQ(positive.caption->text(), "YES");
    EXPECT_EQ(negative.caption->text(), "NO");
    EXPECT_FALSE(Engine::Application::quitRequested());
}

TEST_F(AndroidBackKeyManagerTest, TheQuitQuestionQuitsOnYesAndOnlyClosesOnNo)
{
    PressBack();
    ASSERT_TRUE(Open(alert));
    Click(negative.object);
    EXPECT_FALSE(Engine::Application::quitRequested());
    EXPECT_FALSE(Open(alert));

    PressBack();
    PressBack();  // the question itself closes like any popup
    EXPECT_FALSE(Open(alert));
    EXPECT_FALSE(Engine::Application::quitRequested());

    PressBack();
    Click(positive.object);
    EXPECT_TRUE(Engine::Application::quitRequested());
}

TEST_F(AndroidBackKeyManagerTest, APopupClosedByItsOwnButtonIsSkippedForTheOneBelow)
{
    std::optional<bool> alertAnswer;
    popups->ShowPopup("", "Alert", "Below", "YES", "NO", [&](bool v) { alertAnswer = v; });
    std::optional<bool> noticeAnswer;
    popups->ShowSingleButtonPopup("Above", "OK", [&](bool v) { noticeAnswer = v; });
    Click(single->PositiveButton.get());
    EXPECT_EQ(noticeAnswer, true);

    PressBack();
    EXPECT_FALSE(Open(alert));
    EXPECT_EQ(alertAnswer, false);
    EXPECT_EQ(noticeAnswer, true);
}

TEST_F(AndroidBackKeyManagerTest, ABackPressClosesOnlyTheTopmostOfTwoOpenPopups)
{
    popups->ShowPopup("", "Alert", "Below", "YES", "NO", nullptr);
    popups->ShowNoInternetPopup(true);
    PressBack();
    EXPECT_FALSE(Open(noInternet));
    EXPECT_TRUE(Open(alert));
}

TEST_F(AndroidBackKeyManagerTest, APopupWithoutAHandlerIsNotClosedByTheKey)
{
    popups->ShowFreeRevive([](bool) { FAIL() << "the back key must not take a revive"; });
    PressBack();
    EXPECT_TRUE(Open(freeRevive));
    EXPECT_TRUE(Open(alert));  // nothing closable: the quit question
}

TEST_F(AndroidBackKeyManagerTest, AfterALostRunWithNothingOpenTheKeyDoesNothing)
{
    lost = true;
    PressBack();
    EXPECT_FALSE(Open(alert));
}

TEST_F(AndroidBackKeyManagerTest, AButtonWithoutAListenerIsPressedThroughItsFirstClickAction)
{
    auto* panel = Engine::GameObject::Create("Panel", &root->transform());
    panel->SetActive(false);
    auto* close = Engine::GameObject::Create("Close", &panel->transform())->AddComponent<Engine::UIButton>();
    int first = 0;
    int second = 0;
    Engine::EventDelegate::Add(close->onClick, [&] { ++first; });
    Engine::EventDelegate::Add(close->onClick, [&] { ++second; });
    auto* handler = panel->AddComponent<BackKeyButtonHandler>();
    handler->closeButton = close;
    handler->hasEventListener = false;
    panel->SetActive(true);

    PressBack();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The panel did not close itself: its entry stays and is pressed again.
    PressBack();
    EXPECT_EQ(first, 2);
    ASSERT_EQ(AndroidBackKeyManager::Stack().size(), 1u);

    panel->SetActive(false);
    PressBack();
    // The stale entry went; what is left is the quit question that followed.
    EXPECT_TRUE(Open(alert));
    const auto stack = AndroidBackKeyManager::Stack();
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0]->Parent.get(), alert->gameObject());
}

TEST_F(AndroidBackKeyManagerTest, TheStackEmptiesWhenTheManagerGoes)
{
    popups->ShowNoInternetPopup(true);
    ASSERT_FALSE(AndroidBackKeyManager::Stack().empty());
    Engine::Destroy(back);
    Frames(1);
    EXPECT_TRUE(AndroidBackKeyManager::Stack().empty());
}

}  // namespace
