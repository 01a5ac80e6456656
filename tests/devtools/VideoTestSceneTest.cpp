// The ad tester over the game's ad facade: shown, it fetches and plays each
// network's ad by itself; a network that never fills is marked and passed.

#include "devtools/VideoTestScene.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"

#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;
using State = VideoTestScene::State;

class VideoTestSceneTest : public TestSupport::ProfileTest {
protected:
    VideoTestSceneTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        panel = Engine::GameObject::Create("VideoTests");
        panel->SetActive(false);
        tester = panel->AddComponent<VideoTestScene>();
        tester->StatusLabel = Engine::GameObject::Create("Status", &panel->transform())->AddComponent<Engine::UILabel>();
    }
    ~VideoTestSceneTest() override
    {
        AdManager::ResetForTests();
        Engine::ResetWorld();
    }
    static void Seconds(float s)
    {
        const float dt = 1.0f / 30.0f;
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }
    State LocalState() const { return tester->networks.at(0).state; }

    Engine::GameObject* panel = nullptr;
    VideoTestScene* tester = nullptr;
};

}  // namespace

TEST_F(VideoTestSceneTest, ShowingThePanelFetchesAndPlaysTheAdToItsEnd)
{
    AdManager::SetFill(true);
    panel->SetActive(true);
    EXPECT_EQ(LocalState(), State::Fetching);
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_EQ(LocalState(), State::Showing);
    EXPECT_TRUE(AdManager::IsShowingVideo());
    Seconds(LocalVideoAd::kVideoSeconds + 0.5f);
    EXPECT_EQ(LocalState(), State::Watched);
    EXPECT_FALSE(tester->isRunning());
    EXPECT_EQ(tester->StatusLabel->text(), "Local: watched");
}

TEST_F(VideoTestSceneTest, ANetworkThatNeverFillsIsMarkedAfterTheWait)
{
    AdManager::SetFill(false);
    panel->SetActive(true);
    Seconds(VideoTestScene::kFetchSeconds - 1.0f);
    EXPECT_EQ(LocalState(), State::Fetching);
    Seconds(1.5f);
    EXPECT_EQ(LocalState(), State::NoFill);
    EXPECT_FALSE(AdManager::IsShowingVideo());
}
