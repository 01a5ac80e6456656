/*
 * Follows a scene change through the loading scene: PushScene makes Loading active without
 * building the target, and the next frame builds it once and makes it active.
 */
#include "game/wiring/SceneStackWiring.h"

#include "framework/startup/OrvelAndroidNativeCallbackManager.h"
#include "framework/startup/Scenemanager.h"
#include "support/EngineFixture.h"

TEST(SceneStackWiringTest, TheLoadingSceneContinuesToTheSceneAskedFor)
{
    Engine::ResetWorld();
    Engine::MainThread::Adopt();
    Scenemanager::Reset();
    int built = 0;
    Engine::SceneManager::RegisterScene("Target", [&] { ++built; });
    SceneStackWiring::Install();
    EXPECT_NE(OrvelAndroidNativeCallbackManager::Receiver(), nullptr);

    // Asked outside a frame, the load happens at once.
    Scenemanager::PushScene("Target", true);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "Loading");
    EXPECT_EQ(built, 0);
    Engine::StepFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "Target");
    EXPECT_NE(OrvelAndroidNativeCallbackManager::Receiver(), nullptr) << "the receiver outlives scene changes";

    Scenemanager::Reset();
    // The registered builder holds a reference to the local built, so it must be dropped before
    // this test returns.
    Engine::SceneManager::ClearRegistry();
    Engine::ResetWorld();
}
