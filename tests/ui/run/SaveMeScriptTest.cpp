// The older revive panel: its lapsing bar, the two ways to pay, the fall back
// to a video-only layout, and what each answer does to the run's end.

#include "ui/run/SaveMeScript.h"

#include "ui/run/RunUIManager.h"

#include "support/ReviveFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

// Long enough that a whole video plays inside it, so a lapse during one shows.
constexpr float kBarSeconds = LocalVideoAd::kVideoSeconds + 2.0f;

// Builds the revive panel by hand on top of ReviveFixture and keeps it hidden until Open. A test
// sets the purse and the video, catches the player, opens the panel and gives an answer, then
// reads the outcome from the journal's entries, mirselsUsed and the flags on the interface.
class SaveMeScriptTest : public ReviveFixture {
protected:
    void SetUp() override
    {
        ReviveFixture::SetUp();

        Engine::GameObject* go = Engine::GameObject::Create("SaveMe");
        go->SetActive(false);
        panel = go->AddComponent<SaveMeScript>();
        auto child = [go](const char* name) { return Engine::GameObject::Create(name, &go->transform()); };
        Engine::GameObject* pay = child("Pay");
        price = Engine::GameObject::Create("Price", &pay->transform())->AddComponent<Engine::UILabel>();
        panel->ButtonCostLabel = price;
        panel->SaveMeButton = pay;
        Engine::GameObject* video = child("Video");
        video->AddComponent<Engine::UIButton>();
        panel->VideoAdButton = video;
        barHolder = child("BarHolder");
        bar = Engine::GameObject::Create("Bar", &barHolder->transform())->AddComponent<Engine::TweenAlpha>();
        bar->duration = kBarSeconds;
        // The bar is left disabled, so its time does not run while the panel is being put
        // together.
        bar->SetEnabled(false);
        panel->ProgressBar = bar;
        panel->OrLabel = child("Or");
        panel->DescriptionLabel = child("Description");
        panel->CloseButton = child("Close");
        // Counts the topic sent for a paid revive. The subscription is kept in a member so that it
        // lasts as long as the fixture.
        mirselTopic = Orvel::MessageBroker::Subscribe(std::string(SaveMeScript::kMirselTopic),
                                                      [this](std::string_view, const Orvel::MessageParameters*) { ++paidTopics; });
        Frames(1);
    }
    // Shows the panel the way a catch would. The price is one more than the revives already used
    // in this run: 1 at first, 2 after one revive.
    void Open()
    {
        panel->gameObject()->SetActive(true);
        panel->SetButtonCost(attributes->mirselsUsed + 1);
        Frames(1);
    }
    bool Showing() const { return panel->gameObject()->activeSelf(); }

    SaveMeScript* panel = nullptr;
    Engine::UILabel* price = nullptr;
    Engine::GameObject* barHolder = nullptr;
    Engine::TweenAlpha* bar = nullptr;
    Orvel::Subscription mirselTopic;
    int paidTopics = 0;
};

}  // namespace

// An unanswered offer costs nothing. When the bar is done the panel closes and the run's end goes
// through exactly once.
TEST_F(SaveMeScriptTest, TheBarRunningOutLapsesTheOfferAndTheRunEndGoesOn)
{
    PlayerProfile::SetMirsels(5);
    Catch();
    Open();
    EXPECT_EQ(price->text(), "1");
    EXPECT_FALSE(panel->isVideoOnly());
    EXPECT_TRUE(barHolder->activeSelf());
    Seconds(kBarSeconds * 0.5f);
    EXPECT_TRUE(Showing()) << "the bar runs on real time, the run stands at time scale 0";
    // Together with the first half this is 0.2 seconds more than the bar lasts.
    Seconds(kBarSeconds * 0.5f + 0.2f);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_EQ(Entries("game_over"), 1);
    EXPECT_EQ(PlayerProfile::Mirsels(), 5);
}

TEST_F(SaveMeScriptTest, APaidReviveResumesAtOnceAndRaisesTheNextPrice)
{
    PlayerProfile::SetMirsels(5);
    Catch();
    Open();
    panel->SaveMeButtonTapped();
    // A second tap with no frame in between. Without the latch it would pay again and leave 3
    // instead of 4.
    panel->SaveMeButtonTapped();
    EXPECT_EQ(PlayerProfile::Mirsels(), 4) << "the latch lets one tap pay once";
    EXPECT_EQ(paidTopics, 1);
    EXPECT_EQ(attributes->mirselsUsed, 1);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_FALSE(ui->showSumGUI);
    EXPECT_EQ(Entries("countdown"), 0) << "no countdown before the run goes on";

    Catch();
    Open();
    EXPECT_EQ(price->text(), "2");
    EXPECT_FALSE(panel->isInputDone) << "showing the panel again clears the latch";
    // Lets the second offer lapse. That gives one game_over entry, and a bar still running from
    // the first offer would have added another.
    Seconds(kBarSeconds + 0.2f);
    EXPECT_EQ(Entries("game_over"), 1) << "the paid revive's bar left nothing running";
}

// Being short of mirsels closes the offer only when no video is ready. With one loaded the panel
// drops the price button and the bar, and moves the video button to its own height.
TEST_F(SaveMeScriptTest, APayTapWithoutTheMirselsFallsBackToTheVideoAndTheBarNoLongerLapses)
{
    PlayerProfile::SetMirsels(0);
    LoadVideo();
    Catch();
    Open();
    panel->SaveMeButtonTapped();
    EXPECT_EQ(attributes->mirselsUsed, 0);
    EXPECT_TRUE(panel->isVideoOnly());
    EXPECT_FALSE(barHolder->activeSelf());
    EXPECT_FALSE(panel->SaveMeButton->activeSelf());
    EXPECT_EQ(panel->VideoAdButton->transform().localPosition().y, SaveMeScript::kVideoOnlyY);
    // Longer than the whole bar, so a bar that was merely hidden and still running would have
    // ended the offer.
    Seconds(kBarSeconds + 0.2f);
    EXPECT_TRUE(Showing()) << "in the video-only layout only a button ends the offer";
    EXPECT_EQ(Entries("game_over"), 0);
    panel->CloseButtonOnTap();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Entries("game_over"), 1);
}

// No video is loaded here, so the fall back has nothing to offer and the tap counts as a refusal.
// The bar is not waited for.
TEST_F(SaveMeScriptTest, APayTapWithNeitherMirselsNorAnAdEndsTheOfferAtOnce)
{
    PlayerProfile::SetMirsels(0);
    Catch();
    Open();
    panel->SaveMeButtonTapped();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_EQ(Entries("game_over"), 1);
    EXPECT_EQ(attributes->mirselsUsed, 0);
}

TEST_F(SaveMeScriptTest, AWatchedVideoRevivesAtOnceAndCountsTowardsThePrice)
{
    PlayerProfile::SetMirsels(0);
    LoadVideo();
    Catch();
    Open();
    // The bar is two seconds longer than the video, so this waits one second and the tap comes
    // while the offer is still running.
    Seconds(kBarSeconds - LocalVideoAd::kVideoSeconds - 1.0f);
    panel->VideoButtonTapped();
    EXPECT_TRUE(Engine::AudioListener::pause);
    EXPECT_FALSE(bar->enabled()) << "the video stops the clock";
    Seconds(LocalVideoAd::kVideoSeconds + 0.1f);
    EXPECT_FALSE(Engine::AudioListener::pause);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Entries("game_over"), 0) << "the bar did not lapse the offer during the video";
    EXPECT_EQ(Entries("countdown"), 0);
    // The purse was empty and nothing was paid, yet the video counts as a used revive. That is why
    // the next offer costs 2.
    EXPECT_EQ(attributes->mirselsUsed, 1);
    Catch();
    Open();
    EXPECT_EQ(price->text(), "2");
}

TEST_F(SaveMeScriptTest, AVideoNotWatchedToTheEndOrWithoutInternetGrantsNothing)
{
    PlayerProfile::SetMirsels(0);
    LoadVideo();
    Catch();
    Open();
    // The tap without internet must leave the latch open, or the second tap below would be
    // ignored.
    Orvel::Util::IsInternetReachable(false);
    panel->VideoButtonTapped();
    EXPECT_FALSE(panel->isInputDone) << "without internet only the alert shows";
    // Sets the value back for the real attempt and for whatever runs later.
    Orvel::Util::IsInternetReachable(true);
    panel->VideoButtonTapped();
    Seconds(1.0f);
    // Closed after one second, before the video's end, so there is no reward. The second close
    // checks that the answer is handled once: the run's end still appears a single time.
    AdManager::CloseAd();
    AdManager::CloseAd();
    Seconds(1.0f);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(ui->ShowSaveMe);
    EXPECT_EQ(attributes->mirselsUsed, 0);
    EXPECT_EQ(Entries("game_over"), 1);
    EXPECT_FALSE(Engine::AudioListener::pause);
}
