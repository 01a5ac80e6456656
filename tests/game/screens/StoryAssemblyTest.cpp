// The story panel as the game builds it: closed at first, the interface's
// story panel, opened through the run's seam, playing on by itself, closed
// by the go button when played by taps; the generated art it and the other
// screens ask for exists under those names; and a picture drawn at phone
// size (written out when KODRAN_STORY_SHOTS names a folder, for a look by eye).

#include "game/screens/StoryAssembly.h"
#include "game/screens/WidgetKit.h"

#include "ui/frontend/story/StoryManager.h"
#include "ui/run/RunUIManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/WidgetFixture.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Engine::GameObject;

// Starts each test with empty run seams, storage and profile. A story already marked as shown by
// one test therefore cannot affect the next, and finding DidShowStory set means this test's story
// set it.
class StoryAssemblyTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        RunServices::Reset();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
    }
    void TearDown() override
    {
        // Textures are cleared last, after the base fixture has torn down, since the story's
        // widgets refer to them.
        WidgetFixture::TearDown();
        RunServices::Reset();
        Engine::Textures::Clear();
    }
    // A reference that is not set counts as not shown, so callers need no null check of their own.
    static bool Shows(const Engine::ObjectRef<GameObject>& object) { return object && object->activeInHierarchy(); }
    // Turns seconds into frames at 60 a second. The cast drops any fraction and the two extra
    // frames make up for it, so 1.5 seconds becomes 92 frames and the wait never falls short.
    static void WaitSeconds(float s) { Frames(static_cast<int>(s * 60.0f) + 2); }
};

TEST_F(StoryAssemblyTest, ThePanelStartsClosedAndTheRunsSeamOpensItAtTheFirstPicture)
{
    // The interface manager has to exist before the story is built, because the build hands its
    // panel to it, as the StoryPanel check below shows.
    auto* runUi = GameObject::Create("RunFront")->AddComponent<RunUIManager>();
    ASSERT_EQ(RunUIManager::instance, runUi);
    GameObject* panel = StoryAssembly::Build(rootObject);
    Frames(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(runUi->StoryPanel.get(), panel);
    // The seam is checked for being filled before it is called, here and again for startStory.
    ASSERT_TRUE(RunServices::Get().isStoryPanelActive);
    EXPECT_FALSE(RunServices::Get().isStoryPanelActive());

    ASSERT_TRUE(RunServices::Get().startStory);
    RunServices::Get().startStory();
    StoryManager* story = StoryManager::instance;
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(RunServices::Get().isStoryPanelActive());
    // Pictures are counted from 1, in step with the texture name "Story/1".
    EXPECT_EQ(story->storyIndex, 1);
    EXPECT_EQ(story->StoryTexture->mainTexture(), Engine::Textures::Load("Story/1"));
    // The comparison above would also hold if neither side had loaded, so this checks that there
    // really is a texture.
    EXPECT_TRUE(story->StoryTexture->mainTexture());
}

TEST_F(StoryAssemblyTest, TheStoryPlaysOnByItselfToItsEnd)
{
    StoryAssembly::Build(rootObject);
    RunServices::Get().startStory();
    StoryManager* story = StoryManager::instance;
    ASSERT_NE(story, nullptr);
    // Each picture fades in (under a second) and stays kAutoPlaySeconds.
    WaitSeconds(1.0f + StoryManager::kAutoPlaySeconds);
    EXPECT_EQ(story->StoryTexture->mainTexture(), Engine::Textures::Load("Story/2"));
    // The first wait used up one picture, so the rest need one fade and one stay each: with 5
    // pictures, that would be four more. Allowing a full second for a shorter fade makes the total
    // a little generous, so the story has ended by the checks below.
    WaitSeconds((1.0f + StoryManager::kAutoPlaySeconds) * (StoryManager::kPictureCount - 1));
    EXPECT_FALSE(RunServices::Get().isStoryPanelActive());
    EXPECT_TRUE(LocalStorage::Instance().GetBool(LocalStorageKeys::DidShowStory));
}

TEST_F(StoryAssemblyTest, TheGoButtonUnderTheLastPictureClosesTheStory)
{
    StoryAssembly::Build(rootObject);
    StoryManager* story = StoryManager::instance;
    ASSERT_NE(story, nullptr);
    // Set after the build, which provides the story manager, and before the start, so no picture
    // moves on by itself.
    story->autoPlay = false;  // played by taps
    RunServices::Get().startStory();
    // Stops one short of the last picture, which offers the go button instead of the tap prompt.
    // With 5 pictures, n would run from 1 to 4.
    for (int n = 1; n < StoryManager::kPictureCount; ++n) {
        WaitSeconds(1.0f + StoryManager::kContinueDelaySeconds);
        // The prompt has to be visible before the tap, and stopping at the first miss names the
        // picture where the story got stuck.
        ASSERT_TRUE(Shows(story->TapToContinue)) << n;
        // The root's origin is the middle of the screen, so this is a tap on the picture and not
        // on a button.
        Tap(Screen({0, 0, 0}));
    }
    WaitSeconds(1.0f + StoryManager::kGoDelaySeconds);
    ASSERT_TRUE(Shows(story->GoButton));
    // Aimed at the button's own position, as the last picture is closed by its button.
    Tap(Screen(story->GoButton->transform().localPosition()));
    EXPECT_FALSE(RunServices::Get().isStoryPanelActive());
    EXPECT_TRUE(LocalStorage::Instance().GetBool(LocalStorageKeys::DidShowStory));
}

TEST_F(StoryAssemblyTest, TheGeneratedArtExistsUnderTheNamesTheScreensUse)
{
    for (int n = 1; n <= StoryManager::kPictureCount; ++n) {
        const Engine::TextureRef picture = Engine::Textures::Load(StoryManager::PictureName(n));
        ASSERT_TRUE(picture) << n;
        EXPECT_EQ(picture.width, 540);
        EXPECT_EQ(picture.height, 960);
    }
    const Engine::TextureRef home = Engine::Textures::Load(WidgetKit::kHomeBackground);
    ASSERT_TRUE(home);
    // Checks the 9 : 16 shape by cross-multiplying, which stays exact in whole numbers: 1080 x
    // 1920 gives 17280 on both sides.
    EXPECT_EQ(home.width * 16, home.height * 9);

    const auto atlas = Engine::UIAtlas::Load(WidgetKit::kFrontAtlas);
    ASSERT_NE(atlas, nullptr);
    for (const char* sprite : {WidgetKit::FrontSprite::kTitleLogo, WidgetKit::FrontSprite::kPlayButton,
                               WidgetKit::FrontSprite::kSettingsButton, WidgetKit::FrontSprite::kStoryButton,
                               WidgetKit::FrontSprite::kSoundOnButton, WidgetKit::FrontSprite::kSoundOffButton,
                               WidgetKit::FrontSprite::kMusicOnButton, WidgetKit::FrontSprite::kMusicOffButton,
                               WidgetKit::FrontSprite::kProgressTrack, WidgetKit::FrontSprite::kProgressBar}) {
        const Engine::UISpriteData* data = atlas->GetSprite(sprite);
        ASSERT_NE(data, nullptr) << sprite;
        EXPECT_GT(data->width, 0) << sprite;
        // A sprite may end exactly at the atlas's edge but not beyond it: x 200 with width 56 just
        // fits a texture 256 wide.
        EXPECT_LE(data->x + data->width, atlas->texture().width) << sprite;
        EXPECT_LE(data->y + data->height, atlas->texture().height) << sprite;
    }
}

// Each picture as a player sees it on a 540 x 960 phone: filling the screen,
// with the skip button drawn over it once the first fade-in ends.
TEST_F(StoryAssemblyTest, EachPictureFillsAPhoneScreen)
{
    constexpr int kW = 540;
    constexpr int kH = 960;
    // The phone size is set before the panel is built and matches the render target, so a screen
    // position and a pixel in the picture are the same point.
    Engine::Screen::width = kW;
    Engine::Screen::height = kH;
    auto target = Engine::RenderTarget::CreateOffscreen(kW, kH);
    ASSERT_NE(target, nullptr);
    Engine::Renderer2D r2d(*target);
    StoryAssembly::Build(rootObject);
    StoryManager* story = StoryManager::instance;
    ASSERT_NE(story, nullptr);
    story->autoPlay = false;  // a picture per tap
    RunServices::Get().startStory();
    // When the variable is not set this is null and no files are written, but the pixel checks
    // below still run.
    const char* folder = std::getenv("KODRAN_STORY_SHOTS");
    for (int n = 1; n <= StoryManager::kPictureCount; ++n) {
        WaitSeconds(1.0f + StoryManager::kGoDelaySeconds);
        // The frame is cleared to black, so any part the picture leaves uncovered stays black and
        // fails the check below.
        target->BeginFrame(Engine::Color::black());
        Engine::RenderSystem::Get().RenderTo(*target, r2d);
        const Engine::Image shot = target->ReadPixels();
        if (folder) {
            shot.SavePNG(std::filesystem::path(folder) / ("story" + std::to_string(n) + ".png"));
        }
        // No black band anywhere at the edges: the picture covers the screen.
        for (const auto& [x, y] : {std::pair{2, kH / 2}, std::pair{kW - 3, kH / 2}, std::pair{kW / 2, 2},
                                   std::pair{kW / 2, kH - 3}}) {
            const Engine::Color32 c = shot.GetPixel(x, y);
            // Uncovered black adds up to 0, while even a dark (30, 20, 15) gives 65 and passes.
            // The four points lie at the middle of each edge, two pixels in.
            EXPECT_GT(c.r + c.g + c.b, 60) << "picture " << n << " at " << x << "," << y;
        }
        // Moves on to the picture the next round draws.
        Tap(Screen({0, 0, 0}));
    }
}

}  // namespace
