// The popup registry: the open-popup guards (a refused Show leaves the open
// popup's caller in place, and nothing waits to show later), the loading
// label, native alerts answering their own callers, and the link the in-run
// interface reaches it through.

#include "support/PopupFixture.h"

#include "framework/startup/Etcetera.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/android/AndroidStandIn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class PopupManagerTest : public PopupFixture {
protected:
    void TearDown() override
    {
        Sdk::AndroidStandIn::Reset();
        Etcetera::m_IsShowingNativePopup = false;
        PopupFixture::TearDown();
    }
};

TEST_F(PopupManagerTest, AFreeReviveAskedForWhileOneIsOpenKeepsTheFirstCallerAndQueuesNothing)
{
    std::vector<std::string> answers;
    popups->ShowFreeRevive([&](bool v) { answers.push_back(v ? "first:yes" : "first:no"); });
    // Refused because the popup is open. Its callback must be dropped, neither replacing the first
    // one nor being kept for later.
    popups->ShowFreeRevive([&](bool v) { answers.push_back(v ? "second:yes" : "second:no"); });
    EXPECT_TRUE(Open(freeRevive));
    EXPECT_EQ(freeRevive->TextLabel->text(), "Here's a Free Revive for you!");
    EXPECT_EQ(freeRevive->PositiveButtonLabel->text(), "REVIVE");

    Click(freeRevive->PositiveButton.get());
    EXPECT_EQ(answers, (std::vector<std::string>{"first:yes"}));
    // The refused request did not wait for the popup to close.
    Frames(3);
    EXPECT_FALSE(Open(freeRevive));
}

TEST_F(PopupManagerTest, RateUsIsRefusedWhileOpenOrWhileTheStoryShows)
{
    auto* go = Engine::GameObject::Create("RateUs", &root->transform());
    // Kept inactive while its button is assigned, so the script does not wake half filled; the
    // registry's Show is what activates it.
    go->SetActive(false);
    auto* rate = go->AddComponent<RateUsPopupScript>();
    auto* notNow = Engine::GameObject::Create("NotNow", &go->transform());
    rate->NotNowButton = notNow;
    popups->RateUsPopup = rate;

    bool story = true;
    // Captured by reference, so changing the local below changes what the registry is told on its
    // next request.
    popups->isStoryPanelActive = [&] { return story; };
    int closes = 0;
    // The three requests add 1, 10 and 100, so the final sum names the callbacks that ran. Only
    // the second request is accepted, which makes the sum exactly 10.
    popups->ShowRateUs([&] { ++closes; });
    EXPECT_FALSE(Open(rate));

    story = false;
    popups->ShowRateUs([&] { closes += 10; });
    EXPECT_TRUE(Open(rate));
    popups->ShowRateUs([&] { closes += 100; });
    Frames(1);
    Click(notNow);
    EXPECT_FALSE(Open(rate));
    EXPECT_EQ(closes, 10);
}

TEST_F(PopupManagerTest, TheGenericAlertOpensThroughTheRegistryEvenWhenOpen)
{
    std::vector<int> answered;
    popups->ShowPopup("", "Alert", "One", "YES", "NO", [&](bool) { answered.push_back(1); });
    // Unlike the revive and rating popups, the generic alert accepts a request while open: the new
    // text and the new callback take over, and the first caller gets no answer.
    popups->ShowPopup("", "Alert", "Two", "YES", "NO", [&](bool) { answered.push_back(2); });
    EXPECT_EQ(alert->m_BodyText->text(), "Two");
    Click(positive.object);
    // Reopening replaced the first, unanswered, callback.
    EXPECT_EQ(answered, (std::vector<int>{2}));
}

TEST_F(PopupManagerTest, AnEmptyLoadingMessageLeavesTheLabelAsItWas)
{
    popups->ShowLoading("Updating Name");
    // An empty message is ignored rather than treated as a blank label or as a request to hide.
    popups->ShowLoading("");
    EXPECT_TRUE(popups->IsShowingLoading());
    EXPECT_EQ(status->text(), "Updating Name");
    popups->HideLoading();
    // With loading hidden, the same empty message does not bring it up either.
    popups->ShowLoading("");
    EXPECT_FALSE(popups->IsShowingLoading());
}

TEST_F(PopupManagerTest, EachNativeAlertAnswersItsOwnCaller)
{
    Sdk::AndroidStandIn::Configure({{"isAndroid", true}});
    std::vector<std::string> got;
    popups->ShowNativePopup("", "Quit?", "Leave the run?", "Yes", "No",
                            [&](bool v) { got.push_back(v ? "quit:yes" : "quit:no"); });
    // Stacks a second alert over the first. Each keeps its own callback, so the order of the
    // answers follows the presses and not the requests.
    popups->ShowNativePopup("", "Saved", "Progress saved", "Great", "",
                            [&](bool v) { got.push_back(v ? "saved:yes" : "saved:no"); });
    EXPECT_TRUE(Etcetera::m_IsShowingNativePopup);

    ASSERT_TRUE(Sdk::AndroidStandIn::PressAlertButton(0));  // "Great", on top
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"saved:yes"}));
    // The flag covers the whole stack: one alert is answered, but "Quit?" is still up.
    EXPECT_TRUE(Etcetera::m_IsShowingNativePopup);

    // Buttons are counted from the positive one, so 1 is "No" on the alert that the first press
    // uncovered.
    ASSERT_TRUE(Sdk::AndroidStandIn::PressAlertButton(1));  // "No", uncovered
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"saved:yes", "quit:no"}));
    EXPECT_FALSE(Etcetera::m_IsShowingNativePopup);
    // An answered alert must leave the pending list, or its callback would be held on to after
    // use.
    EXPECT_EQ(popups->pendingNativeAlerts(), 0u);
}

TEST_F(PopupManagerTest, AOneButtonNativeAlertWithoutAPositiveCaptionAlwaysReportsFalse)
{
    Sdk::AndroidStandIn::Configure({{"isAndroid", true}});
    std::vector<bool> got;
    popups->ShowNativePopup("", "Note", "Only a way out", "", "Back", [&](bool v) { got.push_back(v); });
    // With both captions empty the alert still needs a way out, so it gets an "OK" button.
    popups->ShowNativePopup("", "Note", "No caption at all", "", "", [&](bool v) { got.push_back(v); });
    const auto alerts = Sdk::AndroidStandIn::Record().alerts;
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Back"}));
    EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"OK"}));
    // Index 0 is the sole button of each alert. It still answers false, so the answer depends on
    // whether a positive caption was given and not on the button's position alone.
    Sdk::AndroidStandIn::PressAlertButton(0);
    Sdk::AndroidStandIn::PressAlertButton(0);
    Frames(1);
    EXPECT_EQ(got, (std::vector<bool>{false, false}));
}

TEST_F(PopupManagerTest, TheInRunInterfaceReachesTheRegistryUntilItIsDestroyed)
{
    // The in-run interface holds a link to the registry, and the static Instance points to the
    // same object.
    ASSERT_EQ(RunUILinks::popups.get(), popups);
    EXPECT_EQ(PopupManager::Instance, popups);
    RunUILinks::popups->ShowNoInternetPopup(true);
    EXPECT_TRUE(Open(noInternet));
    EXPECT_EQ(noInternet->HeaderLabel->text(), "Alert");
    EXPECT_EQ(noInternet->TextLabel->text(), "Check your internet connection to download more characters");
    EXPECT_EQ(noInternet->PositiveButtonLabel->text(), "Ok");
    // The same call with false closes the popup, so the caller needs no separate hide.
    RunUILinks::popups->ShowNoInternetPopup(false);
    EXPECT_FALSE(Open(noInternet));

    Engine::Destroy(popups->gameObject());
    // The check comes after a frame, once the destroyed registry is gone. Both ways to reach it
    // must then read as empty, so that in-run code can test the link before using it.
    Frames(1);
    EXPECT_FALSE(RunUILinks::popups);
    EXPECT_EQ(PopupManager::Instance, nullptr);
}

}  // namespace

namespace {

// The watch-ad prompt's two ways out: nothing ready answers false, and a
// close answers false too, so its opener never waits on a prompt that went.
TEST_F(PopupManagerTest, TheWatchAdPromptAnswersItsOpenerEvenWhenClosed)
{
    std::vector<bool> answers;
    popups->ShowWatchAd("DailyReward", [&](bool watched) { answers.push_back(watched); });
    ASSERT_TRUE(Open(alert));
    // Declining counts as an answer: the opener gets one false instead of silence.
    Click(negative.object);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// With a prompt in the scene the registry opens it, not the generic alert.
TEST_F(PopupManagerTest, TheWatchAdPromptOfTheSceneIsOpenedInsteadOfTheAlert)
{
    Engine::GameObject* holder = Engine::GameObject::Create("WatchAdPopup");
    // Inactive at first, so that its becoming active can be put down to ShowWatchAd.
    holder->SetActive(false);
    auto* prompt = holder->AddComponent<Orvel::Ads::WatchAdScript>();
    popups->watchAdPopup = prompt;
    std::vector<bool> answers;
    popups->ShowWatchAd("DailyReward", [&](bool watched) { answers.push_back(watched); });
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(Open(alert));
    // The placement name is handed on to the prompt unchanged.
    EXPECT_EQ(prompt->VIA, "DailyReward");
    prompt->CloseButtonTapped();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
