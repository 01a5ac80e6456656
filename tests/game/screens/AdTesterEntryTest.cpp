// The ad tester's entry behind the settings' credits: filled only in a
// developer build, where it shows the tester panel, which then runs itself.

#include "game/screens/AdTesterEntry.h"

#include "devtools/VideoTestScene.h"
#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "game/support/ScreenShot.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "ui/frontend/settings/SettingsScript.h"

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AdTesterEntryTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::GameObject* holder = Engine::GameObject::Create("SettingsPanel");
        holder->SetActive(false);
        settings = holder->AddComponent<SettingsScript>();
    }
    SettingsScript* settings = nullptr;
};

TEST_F(AdTesterEntryTest, APlayersBuildLeavesTheCreditsHookUnset)
{
    if (AdTesterEntry::kCompiledIn) {
        GTEST_SKIP() << "a developer build";
    }
    EXPECT_EQ(AdTesterEntry::Attach(*settings, nullptr), nullptr);
    EXPECT_FALSE(settings->ShowVideoTest);
}

TEST_F(AdTesterEntryTest, ADeveloperBuildsCreditsShowTheTesterOnce)
{
    if (!AdTesterEntry::kCompiledIn) {
        GTEST_SKIP() << "a player's build";
    }
    Engine::GameObject* panel = AdTesterEntry::Attach(*settings, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settings->ShowVideoTest);
    EXPECT_FALSE(panel->activeSelf());
    settings->ShowVideoTest();
    EXPECT_TRUE(panel->activeSelf());
    auto* tester = panel->GetComponent<VideoTestScene>();
    ASSERT_NE(tester, nullptr);
    EXPECT_TRUE(tester->isRunning());
    settings->ShowVideoTest();  // the credits opened again: the run under way goes on
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(AdTesterEntryTest, TheNetworksPanelListsEachActiveItemAndFetchesAndShowsThroughIt)
{
    if (!AdTesterEntry::kCompiledIn) {
        GTEST_SKIP() << "a player's build";
    }
    const int savedW = Engine::Screen::width;
    const int savedH = Engine::Screen::height;
    Engine::Screen::width = 540;
    Engine::Screen::height = 960;
    Orvel::Ads::AdManager::ResetForTests();
    Engine::GameObject* uiRoot = Engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<Engine::UIRoot>();
    Engine::GameObject* videoTests = AdTesterEntry::Attach(*settings, uiRoot);
    ASSERT_NE(videoTests, nullptr);
    settings->ShowVideoTest();
    Engine::GameObject* open = videoTests->transform().Find("VideoTestsNetworks")->gameObject();
    open->GetComponent<Engine::UIButton>()->OnClick();
    auto* tester = Engine::GameObject::FindObjectOfType<AdManagerTest>();
    ASSERT_NE(tester, nullptr);
    ASSERT_TRUE(tester->gameObject()->activeSelf());
    EXPECT_FALSE(videoTests->activeSelf());
    Engine::StepFrames(2, 1.0f / 30.0f);

    // The built-in settings hold three active items: both ironSource types and AdColony's video.
    std::vector<std::string> names;
    for (const auto& row : tester->AdItems) {
        names.push_back(row->NameLabel->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"IRON - VIDEO", "IRON - INTERSTITIAL", "ADC - VIDEO"}));
    EXPECT_EQ(tester->Title->text(), "Kodran Run");

    AdItem& iron = *tester->AdItems[0];
    AdItem& colony = *tester->AdItems[2];
    iron.FetchAdButton->OnClick();
    colony.FetchAdButton->OnClick();
    Engine::StepFrames(static_cast<int>((Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.5f) * 30), 1.0f / 30.0f);
    EXPECT_EQ(colony.ReadyStatusLabel->text(), "READY");
    iron.InitButtonTapped();
    EXPECT_EQ(iron.InitStatusLabel->text(), "INIT DONE");
    const auto& lines = AdLogConsole::instance->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[adc-Video] - Ad Fetched"), lines.end());

    Engine::Image img = GameTestSupport::DrawShot(540, 960);
    if (img.width > 0) {
        GameTestSupport::KeepShot(img, "kodran-ad-tester.png");
    }
    colony.ShowAdButton->OnClick();
    Engine::StepFrames(static_cast<int>((Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.5f) * 30), 1.0f / 30.0f);
    EXPECT_EQ(lines.back(), "[adc-Video] - Ad finished- Reward can be availed.");
    EXPECT_EQ(colony.ShowStatusLabel->text(), "SHOW");

    Orvel::Ads::AdManager::ResetForTests();
    Engine::UIAtlas::ClearCache();
    Engine::Screen::width = savedW;
    Engine::Screen::height = savedH;
}

}  // namespace
