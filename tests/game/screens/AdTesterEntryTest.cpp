// The ad tester's entry behind the settings' credits: filled only in a
// developer build, where it shows the tester panel, which then runs itself.

#include "game/screens/AdTesterEntry.h"

#include "devtools/VideoTestScene.h"
#include "ui/frontend/settings/SettingsScript.h"

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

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

}  // namespace
