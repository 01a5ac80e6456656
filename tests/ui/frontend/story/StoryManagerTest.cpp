// The intro story's sequence on a bare panel (picture with its tap area and
// fade, hint, go and skip buttons), driven by real taps and real time.

#include "ui/frontend/story/StoryManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Time.h"
#include "platform/render/Textures.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/WidgetFixture.h"
#include "profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;

constexpr float kFadeSeconds = 0.5f;

// Drives the story with taps at screen points, so the colliders decide what is hit, as in the
// game. Each test opens the panel itself, after setting what it needs, such as autoPlay.
class StoryManagerTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Clears the stored "seen" flag first and the profile's static state after it, so neither
        // can carry a finished story over from an earlier test.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();

        panel = GameObject::Create("StoryPanel", &rootObject->transform());
        // Stays inactive until Open, so that the story wakes with the references set below already
        // in place.
        panel->SetActive(false);
        story = panel->AddComponent<StoryManager>();
        picture = Add<Engine::UITexture>("Picture", {}, 1280, 720, 0, panel);
        picture->gameObject()->AddComponent<Engine::UICollider>();
        fade = picture->gameObject()->AddComponent<Engine::TweenAlpha>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = kFadeSeconds;
        fade->SetEnabled(false);
        fade->eventReceiver = panel;
        // The end of the fade reaches the story by method name, through the panel as receiver.
        // Renaming that method without this string would leave the story stuck on its first
        // picture.
        fade->callWhenFinished = "MoveToNextScreen";
        // The hint and the go button get no collider here: the tap that answers them lands on the
        // picture.
        hint = Add<Engine::UISprite>("TapToContinue", {0, -300, 0}, 300, 40, 1, panel)->gameObject();
        go = Add<Engine::UISprite>("Go", {0, -300, 0}, 200, 80, 1, panel)->gameObject();
        skip = Add<Engine::UISprite>("Skip", {560, 320, 0}, 120, 60, 2, panel)->gameObject();
        // Skip lies within the picture's area, at 560 of 640 units to the side and 320 of 360 up,
        // so it needs its own collider in front of the picture's to receive the tap.
        skip->AddComponent<Engine::UICollider>();
        story->SkipButton = skip;
        story->TapToContinue = hint;
        story->GoButton = go;
        story->StoryTexture = picture;
        story->StoryAlpha = fade;
    }
    void TearDown() override
    {
        // The time scale is static, and one test sets it to 0; left that way, it would stop the
        // game clock for the tests that follow.
        Engine::Time::timeScale = 1.0f;
        WidgetFixture::TearDown();
        Engine::Textures::Clear();
        PlayerProfile::ResetStaticState();
    }

    void Open()
    {
        // Activating comes first because it wakes the component on the first opening. On a panel
        // that is already open only the restart below has an effect.
        panel->SetActive(true);
        story->StartStory();
    }
    // Rounds up and adds a frame, so a wait is never too short: 0.25 s becomes 16 frames instead
    // of 15. The surplus adds up over many calls, which the autoplay test avoids by counting from
    // the opening.
    static void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f)) + 1); }
    void TapPicture() { Tap(Screen({0, 0, 0})); }
    void TapSkip() { Tap(Screen({560, 320, 0})); }
    // Through one picture's fade-in and the pause before the hint.
    void WaitForHint() { Wait(kFadeSeconds + StoryManager::kContinueDelaySeconds); }
    bool Shows(const GameObject* object) const { return object->activeInHierarchy(); }
    bool Showing(int index) const
    {
        const Engine::TextureRef shown = picture->mainTexture();
        // Compares the texture objects, which relies on Load returning the same one for the same
        // name. The null check keeps an empty picture from matching a failed load. Indices start
        // at 1.
        return shown && shown == Engine::Textures::Load(StoryManager::PictureName(index));
    }
    // Reads the storage itself, so it shows what a later start would find and not just what the
    // story remembers.
    static bool StoredAsSeen() { return LocalStorage::Instance().GetBool(LocalStorageKeys::DidShowStory); }

    GameObject* panel = nullptr;
    StoryManager* story = nullptr;
    Engine::UITexture* picture = nullptr;
    Engine::TweenAlpha* fade = nullptr;
    GameObject* hint = nullptr;
    GameObject* go = nullptr;
    GameObject* skip = nullptr;
};

TEST_F(StoryManagerTest, TapsDuringAFadeInAreIgnoredAndATapAfterTheHintShowsTheNextPicture)
{
    Open();
    ASSERT_TRUE(Showing(1));
    EXPECT_FALSE(story->IsTapAreaOn());
    TapPicture();
    Wait(kFadeSeconds / 2);
    TapPicture();
    EXPECT_TRUE(Showing(1)) << "taps while fading";
    // The other half of the fade plus the pause. The hint being due exactly now also shows that
    // the two ignored taps did not shift the timing.
    Wait(kFadeSeconds / 2 + StoryManager::kContinueDelaySeconds);
    ASSERT_TRUE(Shows(hint));
    ASSERT_TRUE(story->IsTapAreaOn());

    TapPicture();
    EXPECT_TRUE(Showing(2));
    EXPECT_FALSE(Shows(hint));
    EXPECT_FALSE(story->IsTapAreaOn());
    // A linear fade of 0.5 s passes 0.2 after 0.1 s, or 6 frames, which leaves room for the frames
    // that the tap itself takes.
    EXPECT_LT(picture->alpha(), 0.2f) << "the next picture fades in from nothing";
}

TEST_F(StoryManagerTest, TheHintFollowsEachOfTheFirstFourAndTheGoButtonTheLastThenATapCloses)
{
    Open();
    for (int n = 1; n <= StoryManager::kPictureCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Showing(n));
        const bool last = n == StoryManager::kPictureCount;
        // Only the length of the pause and the object shown at its end differ for the last
        // picture; the fade and the tap area behave as for the others.
        const float pause = last ? StoryManager::kGoDelaySeconds : StoryManager::kContinueDelaySeconds;
        Wait(kFadeSeconds + pause - 0.1f);
        EXPECT_FALSE(Shows(hint));
        EXPECT_FALSE(Shows(go));
        EXPECT_FALSE(story->IsTapAreaOn());
        Wait(0.1f);
        EXPECT_EQ(Shows(hint), !last);
        EXPECT_EQ(Shows(go), last);
        EXPECT_TRUE(story->IsTapAreaOn());
        EXPECT_TRUE(story->IsShowing);
        EXPECT_FALSE(StoredAsSeen());
        // In the last round this tap closes the story instead of showing another picture, which
        // the checks after the loop rely on.
        TapPicture();
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(story->IsShowing);
    EXPECT_TRUE(StoredAsSeen());
}

TEST_F(StoryManagerTest, SkipComesAtTheEndOfTheFirstFadeAndClosesAsFinishingDoes)
{
    Open();
    Wait(kFadeSeconds - 0.1f);
    EXPECT_FALSE(Shows(skip));
    Wait(0.2f);
    ASSERT_TRUE(Shows(skip));

    TapSkip();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(story->IsShowing);
    EXPECT_TRUE(StoredAsSeen());
}

// Skips from the second picture, so that the index and the already visible skip button both have
// something to reset.
TEST_F(StoryManagerTest, ReopeningAfterASkipStartsAtTheFirstPictureWithEveryButtonHidden)
{
    Open();
    WaitForHint();
    TapPicture();
    WaitForHint();
    TapSkip();
    ASSERT_FALSE(panel->activeSelf());

    Open();
    EXPECT_TRUE(Showing(1));
    EXPECT_EQ(story->storyIndex, 1);
    EXPECT_FALSE(Shows(skip));
    EXPECT_FALSE(Shows(hint));
    EXPECT_FALSE(Shows(go));
    Wait(kFadeSeconds + 0.1f);
    EXPECT_TRUE(Shows(skip)) << "skipping is offered again on every viewing";
}

TEST_F(StoryManagerTest, AutoPlayAdvancesByItselfAndClosesThreeSecondsAfterTheLastFade)
{
    story->autoPlay = true;
    Open();
    // Times from the opening, so frame rounding does not add up over five pictures.
    int elapsed = 0;
    // Steps to an absolute time since the opening: it rounds the target and runs only the frames
    // still missing, so the error stays within half a frame however many pictures have passed.
    auto until = [&](float seconds) {
        const int frame = static_cast<int>(std::lround(seconds * 60.0f));
        Frames(frame - elapsed);
        elapsed = frame;
    };
    const float each = kFadeSeconds + StoryManager::kAutoPlaySeconds;
    for (int n = 1; n <= StoryManager::kPictureCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Showing(n));
        // With 3.5 s for each picture, the first is checked at 3.4 s, or frame 204, and the clock
        // then goes on to 3.55 s, or frame 213, where the second has to be up.
        until(static_cast<float>(n) * each - 0.1f);
        EXPECT_TRUE(Showing(n)) << "each picture stays its full time";
        EXPECT_FALSE(Shows(hint));
        EXPECT_FALSE(Shows(go));
        EXPECT_TRUE(panel->activeSelf());
        until(static_cast<float>(n) * each + 0.05f);
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(StoredAsSeen());
}

// The story may open while the run's clock stands at 0: its pauses are real seconds.
TEST_F(StoryManagerTest, ThePausesRunOnRealTimeWhileTheGameClockStandsStill)
{
    Engine::Time::timeScale = 0.0f;
    story->autoPlay = true;
    Open();
    Wait(kFadeSeconds + StoryManager::kAutoPlaySeconds + 0.1f);
    EXPECT_TRUE(Showing(2)) << "played on by itself";

    // The second half restarts the story on the open panel without autoplay, so the pause before
    // the hint is tried at time scale 0 as well.
    story->autoPlay = false;
    Open();
    WaitForHint();
    EXPECT_TRUE(Shows(hint));
    EXPECT_TRUE(story->IsTapAreaOn());
}

TEST_F(StoryManagerTest, AStoryHiddenWithItsPanelNeverAdvancesAfterwards)
{
    story->autoPlay = true;
    Open();
    Wait(kFadeSeconds + 1.0f);  // the next picture is due in two seconds
    panel->SetActive(false);
    EXPECT_FALSE(story->IsShowing);
    panel->SetActive(true);  // shown again without a restart
    // Longer than the two seconds that were left, so a pause that had survived the hiding would
    // have shown the second picture by now.
    Wait(StoryManager::kAutoPlaySeconds);
    EXPECT_TRUE(Showing(1));
    EXPECT_FALSE(StoredAsSeen());
}

}  // namespace
