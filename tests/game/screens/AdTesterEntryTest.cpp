// The ad tester's entry behind the settings' credits: filled only in a
// developer build, where it shows the video tests, which lead on to the ad
// settings and from their Done to the tester.

#include "game/screens/AdTesterEntry.h"

#include "devtools/VideoTestScene.h"
#include "devtools/adtester/AdItem.h"
#include "devtools/adtester/AdLogConsole.h"
#include "devtools/adtester/AdManagerTest.h"
#include "devtools/adtester/AdSettingItem.h"
#include "devtools/adtester/AdSettingTest.h"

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

// Hangs the ad tester's entry on a bare SettingsScript and follows it from panel to panel. Attach
// fills the ShowVideoTest hook and returns the hidden video tests panel; from there button clicks
// lead to the ad settings and on to the tester, each panel hiding the one before. Which tests run
// depends on the constant kCompiledIn, and the others skip themselves. The long walk also changes
// the screen size and the ad manager, both shared, and resets them at its end.
class AdTesterEntryTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::GameObject* holder = Engine::GameObject::Create("SettingsPanel");
        // Switched off before SettingsScript is added, so the component is added to an inactive
        // object. The tests use it just for its ShowVideoTest hook.
        holder->SetActive(false);
        settings = holder->AddComponent<SettingsScript>();
    }
    // Calls the button's handler directly, with no pointer input, so it doesn't test whether the
    // button can be hit on screen. A failed ASSERT here returns from this helper, not from the
    // test that called it.
    static void Click(Engine::GameObject& panel, const char* button)
    {
        Engine::Transform* found = panel.transform().Find(button);
        ASSERT_NE(found, nullptr) << button;
        found->gameObject()->GetComponent<Engine::UIButton>()->OnClick();
    }
    static void Keep(const char* file)
    {
        Engine::Image img = GameTestSupport::DrawShot(540, 960);
        if (img.width > 0) {
            GameTestSupport::KeepShot(img, file);
        }
    }
    SettingsScript* settings = nullptr;
};

TEST_F(AdTesterEntryTest, APlayersBuildLeavesTheCreditsHookUnset)
{
    if (AdTesterEntry::kCompiledIn) {
        GTEST_SKIP() << "a developer build";
    }
    // In this build the entry has to leave no trace: no panel comes back and the hook stays empty.
    EXPECT_EQ(AdTesterEntry::Attach(*settings, nullptr), nullptr);
    EXPECT_FALSE(settings->ShowVideoTest);
}

TEST_F(AdTesterEntryTest, ADeveloperBuildsCreditsShowTheVideoTestsOnce)
{
    if (!AdTesterEntry::kCompiledIn) {
        GTEST_SKIP() << "a player's build";
    }
    Engine::GameObject* panel = AdTesterEntry::Attach(*settings, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settings->ShowVideoTest);
    // Attaching fills the hook but must not show the panel; that is left to the hook's first call.
    EXPECT_FALSE(panel->activeSelf());
    settings->ShowVideoTest();
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_NE(panel->GetComponent<VideoTestScene>(), nullptr);
    settings->ShowVideoTest();  // the credits opened again: the panel stays as it is
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(AdTesterEntryTest, TheAdSettingsLeadToTheTesterWhichListsFetchesAndShowsEachActiveItem)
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
    // Steps through the load time plus half a second at 30 frames a second; a load of 2 seconds
    // would take 75 frames. The half second also covers the fraction of a frame that the cast
    // drops.
    Engine::StepFrames(static_cast<int>((Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.5f) * 30), 1.0f / 30.0f);
    Keep("kodran-video-tests.png");

    Click(*videoTests, "VideoTestsAdSettings");
    // Looked up by type, because Attach hands back the video tests panel alone.
    auto* adSettings = Engine::GameObject::FindObjectOfType<AdSettingTest>();
    ASSERT_NE(adSettings, nullptr);
    ASSERT_TRUE(adSettings->gameObject()->activeSelf());
    EXPECT_FALSE(videoTests->activeSelf());
    Engine::StepFrames(2, 1.0f / 30.0f);
    // The built-in settings' active items of the game, lowest priority first.
    const std::vector<std::string> expected{
        "IRON - VIDEO",       "IRON - INTERSTITIAL", "ADC - VIDEO",          "APPNEXT - VIDEO",
        "APPNEXT - INTERSTITIAL", "INMOBI - VIDEO",   "INMOBI - INTERSTITIAL", "MOBV - VIDEO",
        "MOBV - INTERSTITIAL", "MOBVVI - INTERSTITIAL"};
    std::vector<std::string> settingNames;
    for (const auto& row : adSettings->AdItems) {
        settingNames.push_back(row->NameLabel->text());
    }
    // Comparing whole lists checks the number of rows and their order as well as their texts.
    EXPECT_EQ(settingNames, expected);
    EXPECT_EQ(adSettings->NameSelection.label->text(), "Kodran Run");
    Keep("kodran-ad-settings.png");

    Click(*adSettings->gameObject(), "AdSettingsDone");
    auto* tester = Engine::GameObject::FindObjectOfType<AdManagerTest>();
    ASSERT_NE(tester, nullptr);
    ASSERT_TRUE(tester->gameObject()->activeSelf());
    EXPECT_FALSE(adSettings->gameObject()->activeSelf());
    Engine::StepFrames(2, 1.0f / 30.0f);
    std::vector<std::string> names;
    for (const auto& row : tester->AdItems) {
        names.push_back(row->NameLabel->text());
    }
    // The tester must show the same items in the same order as the settings. The fixed indices
    // below rest on that: 0 is "IRON - VIDEO" and 2 is "ADC - VIDEO".
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tester->Title->text(), "Kodran Run");

    AdItem& iron = *tester->AdItems[0];
    AdItem& colony = *tester->AdItems[2];
    // Both fetches start before the wait, so one load time serves for the two of them.
    iron.FetchAdButton->OnClick();
    colony.FetchAdButton->OnClick();
    Engine::StepFrames(static_cast<int>((Orvel::Ads::LocalVideoAd::kLoadSeconds + 0.5f) * 30), 1.0f / 30.0f);
    EXPECT_EQ(colony.ReadyStatusLabel->text(), "READY");
    iron.InitButtonTapped();
    EXPECT_EQ(iron.InitStatusLabel->text(), "INIT DONE");
    // Held by reference, so that lines.back() further down sees what the show adds to the log.
    const auto& lines = AdLogConsole::instance->lines();
    ASSERT_FALSE(lines.empty());
    // Searched for anywhere in the log, since the other item's fetch and init may write lines of
    // their own after it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[adc-Video] - Ad Fetched"), lines.end());
    Keep("kodran-ad-tester.png");

    colony.ShowAdButton->OnClick();
    // Plays the video to its end plus half a second, by the same sum as the load. The finishing
    // message must then be the newest line.
    Engine::StepFrames(static_cast<int>((Orvel::Ads::LocalVideoAd::kVideoSeconds + 0.5f) * 30), 1.0f / 30.0f);
    EXPECT_EQ(lines.back(), "[adc-Video] - Ad finished- Reward can be availed.");
    EXPECT_EQ(colony.ShowStatusLabel->text(), "SHOW");

    Orvel::Ads::AdManager::ResetForTests();
    Engine::UIAtlas::ClearCache();
    Engine::Screen::width = savedW;
    Engine::Screen::height = savedH;
}

}  // namespace
