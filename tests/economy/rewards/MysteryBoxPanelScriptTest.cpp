// The mystery-box popup on a small card of its own widgets: what the lid's
// lifting grants and takes, the taps through a box, the event bonus, the double-up
// video, and the boxes that callers open without taking one first.

#include "economy/rewards/MysteryBoxPanelScript.h"
#include "economy/rewards/MysteryBoxScript.h"

#include "ui/frontend/TweenLabelCounter.h"
#include "ui/run/RunUILinks.h"

#include "profile/support/ProfileFixture.h"
#include "support/EngineFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/core/DocRef.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "world/SpinRewardBucket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Orvel::Ads::AdManager;

// One frame at 60 frames a second, the rate that Seconds() also counts with.
constexpr float kDt = 1.0f / 60.0f;

// Makes a reward as the configurations would, from an element id and a quantity. The id is not
// checked here, so a test can build a reward whose element does not exist.
std::shared_ptr<SpinRewardItem> Reward(const std::string& id, int quantity)
{
    return std::make_shared<SpinRewardItem>(Orvel::Core::DocRef::Make({{"ge", id}, {"qt", quantity}}));
}

// The panel works through shared state: the engine's world, the ads, the audio pause, the run's
// link to the popup and the draw hook. The constructor resets these before Build() and the
// destructor resets them again, so no box, ad or pause leaks into the next test.
class MysteryBoxPanelTest : public TestSupport::ProfileTest {
protected:
    MysteryBoxPanelTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        Engine::AudioListener::pause = false;
        RunUILinks::mysteryBox.Reset();
        // Stands in for the random draw. It notes the type asked for and hands out next, so a test
        // chooses the reward and can count how often the panel drew.
        MysteryBoxPanelScript::drawReward = [this](std::string_view type) {
            draws.emplace_back(type);
            return next;
        };
        Build();
    }
    ~MysteryBoxPanelTest() override
    {
        // The hook captures this, so it must not outlive the fixture.
        MysteryBoxPanelScript::drawReward = nullptr;
        Engine::ResetWorld();
        RunUILinks::mysteryBox.Reset();
        AdManager::ResetForTests();
        Engine::AudioListener::pause = false;
    }

    // Builds the smallest card the panel can work with. The script sits on the holder and not on
    // the card, so its own object stays active while the card is hidden.
    void Build()
    {
        GameObject* holder = GameObject::Create("Holder");
        GameObject* card = GameObject::Create("Card", &holder->transform());
        card->SetActive(false);
        panel = holder->AddComponent<MysteryBoxPanelScript>();
        panel->Panel = card;
        GameObject* reward = GameObject::Create("RewardParent", &card->transform());
        auto* scale = reward->AddComponent<Engine::TweenScale>();
        scale->duration = 0.2f;
        // The tweens start disabled, so neither plays before the panel wants it.
        scale->SetEnabled(false);
        panel->RewardParent = reward;
        panel->RewardItemSprite = GameObject::Create("Picture", &reward->transform())->AddComponent<Engine::UISprite>();
        GameObject* amount = GameObject::Create("Amount", &card->transform());
        label = amount->AddComponent<Engine::UILabel>();
        // The counter shares its object with the label. Tests read the finished text from the
        // label, and the range and duration of the count from the counter.
        panel->RewardLabel = amount->AddComponent<TweenLabelCounter>();
        instruction = GameObject::Create("Instruction", &card->transform())->AddComponent<Engine::UILabel>();
        panel->InstructionLabel = instruction;
        continueButton = GameObject::Create("Continue", &card->transform());
        continueButton->AddComponent<Engine::UIButton>();
        panel->ContinueButton = continueButton;
        doubleUp = GameObject::Create("DoubleUp", &card->transform());
        doubleUp->AddComponent<Engine::UIButton>();
        panel->DoubleUpButton = doubleUp;
        GameObject* bonusLabel = GameObject::Create("Bonus", &card->transform());
        bonusLabel->AddComponent<Engine::UILabel>();
        auto* fade = bonusLabel->AddComponent<Engine::TweenAlpha>();
        fade->duration = 0.2f;
        fade->SetEnabled(false);
        panel->Bonus = fade;
        GameObject* box = GameObject::Create("Box", &card->transform());
        this->box = box->AddComponent<MysteryBoxScript>();
        this->box->lid = GameObject::Create("Lid", &box->transform());
        panel->MysteryBoxObject = this->box;
        // Gives the new components one frame before a test uses them.
        Frames(1);
    }

    static void Frames(int n) { Engine::StepFrames(n, kDt); }
    // The cast cuts off a part frame, and the added frame makes up for it: 3 seconds become 181
    // frames, so a wait is not shorter than asked.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

    // Null when no popup is registered, as after the link is reset.
    IRunMysteryBox* Link() { return RunUILinks::mysteryBox.get(); }
    // Opens the lid, then waits for the reveal and the count to finish.
    void OpenAndCount(float seconds = 3.0f)
    {
        panel->ContinueButtonOnTap();
        Seconds(seconds);
    }
    // Filling is turned on before the refresh asks for an ad. The wait runs 0.2 seconds past the
    // loading time, so the video is ready when the box is shown.
    static void LoadVideo()
    {
        AdManager::SetFill(true);
        AdManager::RefreshAds();
        Seconds(Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.2f);
    }

    MysteryBoxPanelScript* panel = nullptr;
    MysteryBoxScript* box = nullptr;
    Engine::UILabel* label = nullptr;
    Engine::UILabel* instruction = nullptr;
    GameObject* continueButton = nullptr;
    GameObject* doubleUp = nullptr;
    // One unit is worth 10 mirsels, so a quantity of 3 gives the 30 that most sums below are built
    // on.
    std::shared_ptr<SpinRewardItem> next = Reward("IAM-001", 3);  // 30 mirsels
    // The types asked for, in order; its size is the number of draws made.
    std::vector<std::string> draws;
};

}  // namespace

TEST_F(MysteryBoxPanelTest, TheBoxIsDrawnTakenAndPaidOnlyWhenItsLidLifts)
{
    PlayerProfile::SetMysteryBox(1);
    const auto spins = Record("//spin/");
    const auto boxes = Record("//myb/");
    ASSERT_EQ(Link(), panel);
    // The arguments are the draw type, whether this is a challenge box, and whether to open one
    // box only.
    Link()->ShowMysterybox("mission", false, false);

    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(instruction->text(), "Claim");
    // Showing the box commits to nothing: no draw, no payment, no message, and the box is still
    // held. All of that happens in the one tap that follows.
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(PlayerProfile::Mirsels(), 0);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 1);
    EXPECT_TRUE(this->published.empty());

    panel->ContinueButtonOnTap();
    EXPECT_TRUE(box->isBoxOpened);
    EXPECT_EQ(draws, std::vector<std::string>{"mission"});
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
    EXPECT_EQ(PlayerProfile::MysteryBoxesOpened(), 1);
    // At least two, as only the first two messages and their order matter here. The published type
    // is "free" although the draw was made for "mission", so the two must not be taken for the
    // same value.
    ASSERT_GE(this->published.size(), 2u);
    EXPECT_EQ(this->published[0].topic, "//spin/spin_tap");
    EXPECT_EQ(this->published[0].parameters["Type"], "free");
    EXPECT_EQ(this->published[1].topic, "//myb/myb_open");
    EXPECT_EQ(this->published[1].parameters["rid"], "IAM-001");
}

// A caller that shows the same box again and again (every frame, say) only
// puts the same closed box back on the card: it still opens, once.
TEST_F(MysteryBoxPanelTest, ShowingABoxAgainBeforeItsLidLiftsCannotPayItTwiceNorLoseIt)
{
    PlayerProfile::SetMysteryBox(1);
    for (int shown = 0; shown < 3; ++shown) {
        panel->ShowMysterybox("mission", false, true);
        Frames(1);
    }
    // Leaves with the lid still down. Since the box is taken only when the lid lifts, the next
    // showing finds it in the stock and offers it again.
    panel->Hide();
    panel->ShowMysterybox("mission", false, true);
    EXPECT_EQ(instruction->text(), "Claim");
    EXPECT_EQ(PlayerProfile::MysteryBox(), 1) << "hidden unopened, the box stays held";
    EXPECT_TRUE(draws.empty());

    OpenAndCount();
    EXPECT_TRUE(box->isBoxOpened);
    EXPECT_EQ(label->text(), "30 Mirsels");
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
    EXPECT_EQ(draws.size(), 1u);
    // The panel was told to open one box only, so this tap closes it and must not pay again.
    panel->ContinueButtonOnTap();
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
}

TEST_F(MysteryBoxPanelTest, ADrawWithNothingToGrantTakesNothingAndContinueLeadsOut)
{
    // Two ways for a draw to fail: no item at all, and an item whose id names no element. Both
    // must end alike.
    const std::shared_ptr<SpinRewardItem> empties[] = {nullptr, Reward("NO-SUCH", 5)};
    for (const auto& empty : empties) {
        SCOPED_TRACE(empty ? "unknown element" : "no item");
        // Two boxes are held and the panel may open more than one, so closing after the failed
        // draw is a real choice: it does not go on to the next box.
        PlayerProfile::SetMysteryBox(2);
        PlayerProfile::SetCoins(0);
        next = empty;
        panel->ShowMysterybox("mission", false, false);
        panel->ContinueButtonOnTap();
        EXPECT_EQ(instruction->text(), MysteryBoxPanelScript::kNoRewardText);
        EXPECT_EQ(PlayerProfile::MysteryBox(), 2);
        EXPECT_EQ(PlayerProfile::Coins(), 0);
        EXPECT_FALSE(box->isBoxOpened) << "nothing to show: the lid stays down";
        EXPECT_TRUE(continueButton->activeSelf());

        // The button stayed visible after the failure, so this second tap gets through and closes
        // the popup with both boxes still held.
        panel->ContinueButtonOnTap();
        EXPECT_FALSE(panel->IsShowing());
        EXPECT_EQ(PlayerProfile::MysteryBox(), 2);
    }
}

TEST_F(MysteryBoxPanelTest, ABoxGoneFromTheStockBeforeItsLidLiftsPaysNothing)
{
    PlayerProfile::SetMysteryBox(1);
    panel->ShowMysterybox("mission", false, true);
    // The stock was 1 when the box was shown and is 0 at the tap, so the panel has to look again
    // when the lid is to lift. The check comes before the draw, as draws stays empty.
    PlayerProfile::SetMysteryBox(0);  // opened on another screen meanwhile
    panel->ContinueButtonOnTap();
    EXPECT_EQ(instruction->text(), MysteryBoxPanelScript::kNoRewardText);
    EXPECT_FALSE(box->isBoxOpened);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(PlayerProfile::Mirsels(), 0);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
    panel->ContinueButtonOnTap();
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(MysteryBoxPanelTest, AGiftBoxIsAddedToTheStockThenOpenedOnce)
{
    PlayerProfile::SetMysteryBox(0);
    // The box goes into the stock first, from 0 to 1, so the normal opening can take it out again,
    // from 1 to 0. The return value tells whether a popup was there to show it.
    EXPECT_TRUE(MysteryBoxPanelScript::OpenGiftBox("paid"));
    EXPECT_EQ(PlayerProfile::MysteryBox(), 1);
    EXPECT_TRUE(panel->ShouldOpenOnce);
    EXPECT_FALSE(panel->isChallengeBox);
    panel->ContinueButtonOnTap();
    EXPECT_EQ(draws, std::vector<std::string>{"paid"});
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);

    // Without a popup the box waits in the stock for the next run's end.
    Engine::ResetWorld();
    // The world and the link are both emptied, so no popup can be found. The new box raises the
    // stock from 0 to 1, and the 30 mirsels are still those of the first box.
    RunUILinks::mysteryBox.Reset();
    EXPECT_FALSE(MysteryBoxPanelScript::OpenGiftBox("paid"));
    EXPECT_EQ(PlayerProfile::MysteryBox(), 1);
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
}

TEST_F(MysteryBoxPanelTest, ABoxShownWithNoneHeldGrantsNothing)
{
    PlayerProfile::SetMysteryBox(0);
    panel->ShowMysterybox("paid", false, true);
    // With an empty stock the refusal is shown at once, without waiting for a tap, so the first
    // tap already closes the popup.
    EXPECT_EQ(instruction->text(), MysteryBoxPanelScript::kNoRewardText);
    panel->ContinueButtonOnTap();
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(PlayerProfile::Mirsels(), 0);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
}

TEST_F(MysteryBoxPanelTest, ThreeHeldBoxesAreOpenedOneAfterAnotherThenThePopupCloses)
{
    PlayerProfile::SetMysteryBox(3);
    // The last argument is false, so each tap on Continue after a reveal goes on to the next held
    // box until the stock is empty.
    panel->ShowMysterybox("mission", false, false);
    for (int opened = 1; opened <= 3; ++opened) {
        SCOPED_TRACE(opened);
        // The next box is on the card but not yet taken. On the second pass the stock is 4 - 2 = 2
        // before the lid lifts and 3 - 2 = 1 after it.
        EXPECT_EQ(PlayerProfile::MysteryBox(), 4 - opened);
        OpenAndCount();
        EXPECT_EQ(PlayerProfile::MysteryBox(), 3 - opened);
        EXPECT_EQ(PlayerProfile::Mirsels(), 30 * opened);
        EXPECT_TRUE(box->isBoxOpened);
        EXPECT_EQ(label->text(), "30 Mirsels");
        ASSERT_TRUE(continueButton->activeSelf());
        panel->ContinueButtonOnTap();
        // The tap after the first and second box keeps the popup open; the one after the third
        // finds no box left and closes it.
        EXPECT_EQ(panel->IsShowing(), opened < 3);
    }
    EXPECT_EQ(draws.size(), 3u);
    EXPECT_EQ(PlayerProfile::Mirsels(), 90);
    EXPECT_EQ(PlayerProfile::MysteryBoxesOpened(), 3);
}

TEST_F(MysteryBoxPanelTest, TheFirstTapOnlyOpensTheLid)
{
    PlayerProfile::SetMysteryBox(1);
    panel->ShowMysterybox("mission", false, false);
    panel->ContinueButtonOnTap();
    EXPECT_TRUE(box->isBoxOpened);
    // The reward is already paid at this point; only the reveal is still to play. Hiding the
    // button keeps a quick second tap from closing the popup before the player sees what was won.
    // The test calls the handler directly, so the handler itself has to refuse the tap.
    EXPECT_FALSE(continueButton->activeSelf());
    EXPECT_EQ(instruction->text(), "Continue");
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
    EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
    // The hidden button takes no taps while the reward is revealed.
    panel->ContinueButtonOnTap();
    EXPECT_TRUE(panel->IsShowing());
}

TEST_F(MysteryBoxPanelTest, AChallengeBoxNeverLowersTheCountAndPublishesTheClose)
{
    PlayerProfile::SetMysteryBox(2);
    // This local hides the fixture's member of the same name, so the recorded messages are read
    // through this->published.
    const auto published = Record("//challenge/");
    panel->ShowMysterybox("free", true, true);
    OpenAndCount();
    EXPECT_EQ(PlayerProfile::Mirsels(), 30);
    panel->ContinueButtonOnTap();

    EXPECT_FALSE(panel->IsShowing());
    // A challenge box is not taken from the stock: the reward is paid, yet the two held boxes
    // remain.
    EXPECT_EQ(PlayerProfile::MysteryBox(), 2);
    ASSERT_EQ(this->published.size(), 1u);
    EXPECT_EQ(this->published[0].topic, "//challenge/close");
}

TEST_F(MysteryBoxPanelTest, AnEventMultiplierGrantsMoreAndCountsItAsABonus)
{
    PlayerProfile::SetMysteryBox(1);
    PlayerProfile::SetRewardMultiplier(2);
    // A video is ready, so the double-up button missing at the end is due to the event bonus and
    // not to a lack of ads.
    LoadVideo();
    panel->ShowMysterybox("mission", false, true);
    EXPECT_EQ(PlayerProfile::RewMulEvtCount(), 0);
    panel->ContinueButtonOnTap();
    // The whole 2 x 30 = 60 is paid at the tap. Only the label takes two steps, first counting
    // from 1 to 30 and then, once the bonus has been shown, from 30 to 60.
    EXPECT_EQ(PlayerProfile::Mirsels(), 60);
    EXPECT_EQ(PlayerProfile::RewMulEvtCount(), 1);
    EXPECT_TRUE(panel->showBonus);

    TweenLabelCounter* counter = panel->RewardLabel.get();
    EXPECT_EQ(counter->from, 1);
    EXPECT_EQ(counter->to, 30);
    EXPECT_FLOAT_EQ(counter->duration, 0.3f);
    Seconds(1.8f);  // reveal (0.5 + 0.2 + 0.3), the first count and the bonus fade
    EXPECT_EQ(counter->from, 30);
    EXPECT_EQ(counter->to, 60);
    EXPECT_FLOAT_EQ(counter->duration, 1.0f);
    // Long enough for the second count, which takes 1 second, to finish. Only then does the
    // Continue button return.
    Seconds(1.5f);
    EXPECT_EQ(label->text(), "60 Mirsels");
    EXPECT_FALSE(panel->showBonus);
    EXPECT_TRUE(continueButton->activeSelf());
    EXPECT_FALSE(doubleUp->activeSelf());
}

TEST_F(MysteryBoxPanelTest, BoardsAndOutfitsNeverOfferADoubleUp)
{
    // Loaded once for all cases, since none of them plays the video. With an ad at hand, only the
    // kind of reward decides whether the button appears.
    LoadVideo();
    struct Case {
        const char* id;
        bool offered;
    };
    const Case cases[] = {{"IGF-001", false}, {"IGC-002", false}, {"IAM-001", true}, {"IGU-004", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PlayerProfile::SetMysteryBox(1);
        next = Reward(c.id, 1);
        panel->ShowMysterybox("mission", false, true);
        OpenAndCount();
        EXPECT_EQ(doubleUp->activeSelf(), c.offered);
        panel->ContinueButtonOnTap();
    }
}

TEST_F(MysteryBoxPanelTest, AWatchedDoubleUpGrantsOnceMoreAndAFailedOneNothing)
{
    const auto published = Record("//myb/doubleup");
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        PlayerProfile::SetMirsels(0);
        PlayerProfile::SetMysteryBox(1);
        // Loaded anew on each pass, because the first pass plays its video.
        LoadVideo();
        panel->ShowMysterybox("mission", false, true);
        OpenAndCount();
        ASSERT_TRUE(doubleUp->activeSelf());
        panel->DoubleUpButtonTapped();
        // The game's sound is paused while the video plays and must come back however the video
        // ends.
        EXPECT_TRUE(Engine::AudioListener::pause);
        EXPECT_TRUE(panel->isPlayingVideo);
        if (watch) {
            // Half a second beyond the video's full length counts as watched; the other branch
            // closes it after 0.2 seconds, well before the end.
            Seconds(Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.5f);
        } else {
            Seconds(0.2f);
        }
        AdManager::CloseAd();
        Frames(2);
        EXPECT_FALSE(Engine::AudioListener::pause);
        // The offer is used up even when the video was closed early. The money differs: 30 + 30 =
        // 60 after a full view, and the plain 30 otherwise.
        EXPECT_TRUE(panel->didDoubleUp);
        EXPECT_EQ(PlayerProfile::Mirsels(), watch ? 60 : 30);
        if (watch) {
            EXPECT_EQ(label->text(), "60 Mirsels ");
        }
        panel->ContinueButtonOnTap();
        EXPECT_FALSE(panel->IsShowing());
    }
    // Two passes but one message, since only the watched video publishes the double-up.
    ASSERT_EQ(this->published.size(), 1u);
    EXPECT_EQ(this->published[0].parameters["rid"], "IAM-001");
}

TEST_F(MysteryBoxPanelTest, ThePictureFillsItsFrameButNeverShrinksBelowTheFloor)
{
    struct Case {
        float w, h, expected;
    };
    // The frame is 256 by 256. For 128 by 512 the width allows 256 / 128 = 2 and the height 256 /
    // 512 = 0.5, and the larger is taken. For 1024 by 1024 both give 0.25, which the floor raises
    // to 0.7.
    const Case cases[] = {
        {128, 128, 2.0f},   // square: fills the frame
        {256, 128, 2.0f},   // wide: the larger of the two fits
        {128, 512, 2.0f},   // tall: capped by the frame's width, then the larger
        {1024, 1024, 0.7f}, // would shrink: held at the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(MysteryBoxPanelScript::FitScale(0, 256, 256, c.w, c.h, 1.0f), c.expected, 1e-4f);
    }
    // The last argument multiplies the result after the floor has been applied: 2 x 0.001 = 0.002.
    // A floor applied afterwards would have raised this to 0.7.
    EXPECT_NEAR(MysteryBoxPanelScript::FitScale(0, 256, 256, 128, 128, 0.001f), 0.002f, 1e-6f);
}
