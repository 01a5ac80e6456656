// The tutorial's hints as the main scene builds them, reached the way the
// run reaches them: the player host's tutorial calls and the track's hide;
// and a hint that reads clearly over the track from its first frame.

#include "game/screens/TutorialAssembly.h"
#include "game/screens/WidgetKit.h"

#include "ui/frontend/tutorial/FTUEHandler.h"
#include "ui/frontend/tutorial/support/TutorialFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "run/RunServices.h"
#include "run/player/PlayerHost.h"
#include "ui/run/RunUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Swipe = PlayerControllerScript::SwipeDirection;

class TutorialAssemblyTest : public TestSupport::TutorialTest {
protected:
    TutorialAssemblyTest()
    {
        UseSteps(R"({"seq":1,"act":"swipe-right","text":"go right"},{"seq":2,"act":"swipe-up","text":"jump"})");
        hints = TutorialAssembly::Build(nullptr);
        Engine::StepFrames(1);
    }
    ~TutorialAssemblyTest() override
    {
        PlayerHost::Install(nullptr);
        RunServices::Reset();
        RunUIManager::tutorialHooks = {};
    }

    Engine::GameObject* hints = nullptr;
};

TEST_F(TutorialAssemblyTest, ThePlayerHostAsksTheHintsWhatTheyWaitFor)
{
    PlayerHost& host = PlayerHost::Current();
    EXPECT_FALSE(host.TutorialIsShowing());
    FTUEStepManager::Instance()->StartFromSequence(2);
    FTUEHandler::Instance->ShowTutorial();
    FTUEHandler::Instance->isShowingTutorial = true;
    EXPECT_TRUE(host.TutorialIsShowing());
    EXPECT_EQ(host.TutorialAction(), "swipe-up");
    const Engine::UILabel* label = FTUEHandler::Instance->FTUETextLabel.get();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_EQ(label->text(), "jump");

    host.UpdateTutorialOnInput(static_cast<int>(Swipe::Up));
    EXPECT_FALSE(host.TutorialIsShowing());
    EXPECT_FALSE(label->gameObject()->activeInHierarchy());
}

TEST_F(TutorialAssemblyTest, TheTrackHidesTheHintThroughItsSeam)
{
    FTUEStepManager::Instance()->StartFromSequence(1);
    FTUEHandler::Instance->ShowTutorial();
    FTUEHandler::Instance->isShowingTutorial = true;
    ASSERT_TRUE(RunServices::Get().hideTutorial);
    RunServices::Get().hideTutorial();
    EXPECT_FALSE(PlayerHost::Current().TutorialIsShowing());
    EXPECT_FALSE(FTUEHandler::Instance->Arrow->activeSelf());
}

// The in-run interface, below the front end, reaches the hints through its
// hooks: a board in the double-tap lesson completes it, and going home
// starts the steps again.
TEST_F(TutorialAssemblyTest, TheInRunInterfaceReachesTheHintsThroughItsHooks)
{
    UseSteps(R"({"seq":1,"act":"swipe-up","text":"jump"},{"seq":2,"act":"dbltap","text":"tap twice"},)"
             R"({"seq":3,"act":"end","text":"done"})");
    const RunUIManager::TutorialHooks& hooks = RunUIManager::tutorialHooks;
    ASSERT_TRUE(hooks.hasFinishedLaneTutorial && hooks.currentAction && hooks.currentStepIndex &&
                hooks.checkToMoveToNextStep && hooks.hideTutorial && hooks.restartTutorial);
    FTUEHandler* handler = FTUEHandler::Instance;
    FTUEStepManager::Instance()->StartFromSequence(2);
    handler->ShowTutorial();
    handler->HasFinishedLaneTutorial = true;
    EXPECT_TRUE(hooks.hasFinishedLaneTutorial());
    EXPECT_EQ(hooks.currentAction(), "dbltap");
    EXPECT_EQ(hooks.currentStepIndex(), 2);

    hooks.restartTutorial();
    EXPECT_FALSE(hooks.hasFinishedLaneTutorial());
    EXPECT_EQ(FTUEStepManager::CurrentFTUEStep()->Sequence(), 1);
}

}  // namespace

namespace {

// The relative luminance of a drawn pixel, as contrast ratios take it.
double Luminance(Engine::Color32 c)
{
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The hints under a phone-sized interface root, over a light stretch of
// track, with the game's own steps.
class TutorialHintLookTest : public TestSupport::ProfileTest {
protected:
    TutorialHintLookTest()
    {
        Engine::ResetWorld();
        PlayerProfile::SetShouldShowTutorial(true);
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::GameObject* root = Engine::GameObject::Create("UI Root");
        root->AddComponent<Engine::UIRoot>();
        WidgetKit::ScreenFill("Track", root, {0.78f, 0.78f, 0.76f, 1.0f}, 0);
        TutorialAssembly::Build(root);
        Engine::StepFrames(1);
    }
    ~TutorialHintLookTest() override
    {
        PlayerHost::Install(nullptr);
        RunServices::Reset();
        RunUIManager::tutorialHooks = {};
        Engine::ResetWorld();
        Engine::Textures::Clear();
        FTUEStepManager::RestartStepCount();
        FTUEStepManager::SetCurrentStepIndex(0);
        FTUEStepManager::Instance()->Clear();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }

    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

// The words stand out from their pill (4.5 : 1, the contrast of text meant
// to be read) at every frame of the hint's coming in: the end step's "Well
// done! Now run!" shows for two seconds only, while the run goes on.
TEST_F(TutorialHintLookTest, TheHintReadsClearlyFromItsFirstFrame)
{
    auto target = Engine::RenderTarget::CreateOffscreen(540, 960);
    ASSERT_NE(target, nullptr);
    Engine::Renderer2D r2d(*target);
    FTUEStepManager::Instance()->StartFromSequence(10);
    FTUEHandler::Instance->ShowTutorial();
    const Engine::UILabel* label = FTUEHandler::Instance->FTUETextLabel.get();
    ASSERT_TRUE(label);
    ASSERT_EQ(label->text(), "Well done! Now run!");
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        Engine::StepFrames(1);
        target->BeginFrame(Engine::Color::black());
        Engine::RenderSystem::Get().RenderTo(*target, r2d);
        const Engine::Image img = target->ReadPixels();
        const auto corners = label->worldCorners();

        std::vector<double> lum;
        for (int y = static_cast<int>(corners[0].y) + 4; y < static_cast<int>(corners[2].y) - 4; ++y) {
            for (int x = static_cast<int>(corners[0].x) + 4; x < static_cast<int>(corners[2].x) - 4; ++x) {
                lum.push_back(Luminance(img.GetPixel(x, y)));
            }
        }
        ASSERT_FALSE(lum.empty());
        std::sort(lum.begin(), lum.end());
        const double pill = lum[lum.size() / 2];
        const double words = lum[lum.size() - 1 - lum.size() / 400];
        EXPECT_GE((words + 0.05) / (pill + 0.05), 4.5) << "words " << words << " on " << pill;
    }
}
