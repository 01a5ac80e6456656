// The unlocked-outfit popup: which buttons it offers for the videos still
// needed, and what a claim by video grants.

#include "economy/wardrobe/UnlockedCharacterDisplay.h"

#include "economy/wardrobe/WardrobeScreenFixture.h"

#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

// The popup is built on an inactive object with its labels and buttons wired by hand, so it reads
// as open only after ShowForOutfit has activated it. The base SetUp must run first, because it
// installs the outfit catalogue that the tests look W-3 up in.
class UnlockedCharacterDisplayTest : public WardrobeTestSupport::WardrobeScreenTest {
protected:
    void SetUp() override
    {
        WardrobeScreenTest::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Unlocked");
        go->SetActive(false);
        popup = go->AddComponent<UnlockedCharacterDisplay>();
        popup->CharacterName = LabelUnder(go, "Name");
        popup->ClaimButton = PartUnder(go, "Claim");
        popup->SkipButton = PartUnder(go, "Skip");
        popup->ClaimButtonLabel = LabelUnder(popup->ClaimButton.get(), "ClaimLabel");
        popup->SkipButtonLabel = LabelUnder(popup->SkipButton.get(), "SkipLabel");
    }
    bool Open() const { return popup->gameObject()->activeSelf(); }
    bool ClaimShown() const { return popup->ClaimButton->activeSelf(); }

    UnlockedCharacterDisplay* popup = nullptr;
};

}  // namespace

TEST_F(UnlockedCharacterDisplayTest, TheClaimShowsWhenThisVideoCompletesTheOutfit)
{
    // W-3 needs three videos.
    struct Case {
        bool videoReady;
        int counted;
        bool claim;
        const char* skip;
    };
    // A ready video counts as the next one: 2 counted plus 1 ready makes the 3 that W-3 costs, so
    // the claim shows. With 0 or 1 counted the ready video still leaves some to watch, and with
    // none ready even 2 counted offers no claim.
    const Case cases[] = {
        {true, 0, false, "Unlock"},
        {true, 1, false, "Unlock"},
        {true, 2, true, "Skip"},
        {false, 2, false, "Continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.counted) + (c.videoReady ? " counted, a video ready" : " counted, no video"));
        // Each row sets up its own video state, since the last row needs none ready after earlier
        // rows loaded one.
        Orvel::Ads::AdManager::ResetForTests();
        if (c.videoReady) {
            LoadVideo();
        }
        PlayerProfile::SetAdWatchCount("W-3", c.counted);
        popup->ShowForOutfit(WardRobeManager::GetOutfitById("W-3"));
        EXPECT_TRUE(Open());
        EXPECT_EQ(popup->CharacterName->text(), "Videos");
        EXPECT_EQ(ClaimShown(), c.claim);
        EXPECT_EQ(popup->SkipButtonLabel->text(), c.skip);
    }
}

TEST_F(UnlockedCharacterDisplayTest, AClaimThatCompletesTheVideosGrantsAndWearsTheOutfit)
{
    PlayerProfile::SetAdWatchCount("W-3", 2);
    LoadVideo();
    popup->ShowForOutfit(WardRobeManager::GetOutfitById("W-3"));
    popup->ClaimButtonTapped();
    // Sound is paused from the tap until the video ends, and the grant is checked only after that.
    EXPECT_TRUE(Engine::AudioListener::pause);
    WatchVideo(true);
    EXPECT_FALSE(Engine::AudioListener::pause);
    EXPECT_TRUE(PlayerProfile::IsPurchased("W-3"));
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-3");
    EXPECT_FALSE(Open());
}

TEST_F(UnlockedCharacterDisplayTest, AnUnwatchedOrMissingVideoGrantsNothing)
{
    PlayerProfile::SetAdWatchCount("W-3", 2);
    LoadVideo();
    popup->ShowForOutfit(WardRobeManager::GetOutfitById("W-3"));
    popup->ClaimButtonTapped();
    WatchVideo(false);
    EXPECT_FALSE(PlayerProfile::IsPurchased("W-3"));
    EXPECT_EQ(PlayerProfile::GetAdWatchCount("W-3"), 2);
    EXPECT_FALSE(Open()) << "a video closed early closes the popup";

    Orvel::Ads::AdManager::ResetForTests();
    popup->ShowForOutfit(WardRobeManager::GetOutfitById("W-3"));
    // With no video ready the popup hides its claim button, as the last row of the table above
    // shows, so the test turns it on to check that a tap leaves it on.
    popup->ClaimButton->SetActive(true);
    popup->ClaimButtonTapped();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(ClaimShown()) << "no video ready brings the buttons back";
    EXPECT_TRUE(popup->SkipButton->activeSelf());
    // W-0 is the outfit SetUp put on, so neither failed claim changed what is worn.
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-0");
}
