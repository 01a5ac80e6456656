// The video test panel over the game's ad settings: shown, it finds the
// ironSource and Appnext video wrappers and writes their status on their
// buttons; each button shows its network's ready video and nothing else;
// Zapr, when not ready, asks for an ad; a wrapper whose manager went is forgotten.

#include "devtools/VideoTestScene.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "ads/providers/AppNextAdProvider.h"
#include "ads/providers/IronSourceAdProvider.h"

#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"
#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

class VideoTestSceneTest : public TestSupport::ProfileTest {
protected:
    VideoTestSceneTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        AdManager::ResetForTests();
        AdManager::Video();
        panel = Engine::GameObject::Create("VideoTests");
        panel->SetActive(false);
        tests = panel->AddComponent<VideoTestScene>();
        tests->ZaprButtonLbl = Label("Zapr");
        tests->IronSourceButtonLbl = Label("Iron");
        tests->AppNextButtonLbl = Label("Appnext");
    }
    ~VideoTestSceneTest() override
    {
        AdManager::ResetForTests();
        Engine::ResetWorld();
    }
    Engine::UILabel* Label(const char* name)
    {
        return Engine::GameObject::Create(name, &panel->transform())->AddComponent<Engine::UILabel>();
    }
    static void Seconds(float s)
    {
        const float dt = 1.0f / 30.0f;
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }

    Engine::GameObject* panel = nullptr;
    VideoTestScene* tests = nullptr;
};

}  // namespace

TEST_F(VideoTestSceneTest, ShownItFindsTheWrappersAndWritesTheirStatusEachFrame)
{
    panel->SetActive(true);
    ASSERT_NE(tests->ironProv(), nullptr);
    ASSERT_NE(tests->appnextProv(), nullptr);
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    EXPECT_EQ(tests->IronSourceButtonLbl->text(), "[IronSourceVideoAd] VideoAvailabilityChangedEvent: True");
    EXPECT_EQ(tests->AppNextButtonLbl->text(), tests->appnextProv()->status());
}

TEST_F(VideoTestSceneTest, EachButtonShowsOnlyItsOwnReadyVideo)
{
    panel->SetActive(true);
    tests->AppnextButtonTapped();  // not refreshed in the first tier: not ready
    EXPECT_FALSE(AdManager::IsShowingVideo());
    Seconds(LocalVideoAd::kLoadSeconds + 0.2f);
    tests->IronSourceButtonTapped();
    ASSERT_TRUE(AdManager::IsShowingVideo());
    EXPECT_EQ(Sdk::StandInAdNetwork::Showing()->network, "ironsource");
}

TEST_F(VideoTestSceneTest, ZaprNotReadyAsksForAnAdAndHomeHidesThePanel)
{
    panel->SetActive(true);
    tests->ZaprButtonTapped();
    EXPECT_EQ(tests->ZaprButtonLbl->text(), VideoTestScene::kZaprRequestSent);
    tests->HomeButtonTapped();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(VideoTestSceneTest, AWrapperWhoseManagerWentIsForgotten)
{
    panel->SetActive(true);
    ASSERT_NE(tests->ironProv(), nullptr);
    AdManager::ResetForTests();
    AdManager::Video();
    // Without the check the panel would read a wrapper that is gone.
    Seconds(0.1f);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(tests->ironProv(), AdManager::Video().GetVideoProvider("iron"));
}
