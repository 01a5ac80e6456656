/*
 * Loads the main scene without a run and checks that RunStarter::PlayRequested starts one run,
 * however often it is called, until the home route brings the menu back. The fixture wires and
 * loads, the tests pass simulated seconds between requests, and the outcome is read from
 * RunUIManager's run counter and GameManager's state.
 */
#include "game/RunStarter.h"

#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "platform/engine/SceneManager.h"
#include "run/controller/GameManager.h"
#include "run/support/RunFixture.h"
#include "ui/run/RunUIManager.h"

#include <gtest/gtest.h>

namespace {

// The main scene as the splash hands over to it: nothing plays until asked.
class RunStarterTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ScriptHosts::Wire();
        RunWiring::Wire();
        // The scenes are registered before the load, which asks for one of them.
        Scenes::RegisterAll();
        Engine::SceneManager::LoadScene(Scenes::kMain);
        Seconds(2.0f);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_NE(RunUIManager::instance, nullptr);
    }
    static int RunsStarted() { return RunUIManager::instance->runsStarted; }
};

TEST_F(RunStarterTest, NoRunStartsUntilPlayIsAskedForAndLaterTapsStartNoSecond)
{
    EXPECT_EQ(RunsStarted(), 0);
    EXPECT_EQ(GameManager::instance->m_GameState, GameState::Menu);

    RunStarter::PlayRequested();
    // More taps while the opening plays and once the run is on: still one run.
    for (int i = 0; i < 12; ++i) {
        // Twelve more requests over six seconds make thirteen in all, and the counter must still
        // read 1.
        Seconds(0.5f);
        RunStarter::PlayRequested();
    }
    Seconds(4.0f);
    EXPECT_EQ(RunsStarted(), 1);
    EXPECT_EQ(GameManager::instance->m_GameState, GameState::GamePlay);
}

TEST_F(RunStarterTest, AfterTheHomeRoutePlayStartsTheNextRun)
{
    RunStarter::PlayRequested();
    Seconds(5.0f);
    ASSERT_EQ(RunsStarted(), 1);
    RunUIManager::instance->HomeButtonTapped();
    Seconds(1.0f);
    ASSERT_EQ(GameManager::instance->m_GameState, GameState::Menu);
    RunStarter::PlayRequested();
    Seconds(5.0f);
    EXPECT_EQ(RunsStarted(), 2);
}

}  // namespace
