#pragma once
// A test that runs on the game's real boot scene, wired as main() wires it,
// two frames in: the run controller and the interface are awake.

#include "game/wiring/RunWiring.h"
#include "game/Scenes.h"
#include "game/wiring/ScriptHosts.h"
#include "platform/engine/SceneManager.h"
#include "run/controller/GameManager.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

namespace GameTestSupport {

class BootedGameTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        ScriptHosts::Wire();
        RunWiring::Wire();
        Scenes::RegisterAll();
        Engine::SceneManager::LoadScene(Scenes::kBoot);
        Frames(2);
        manager = GameManager::instance;
        ASSERT_NE(manager, nullptr);
    }
};

}  // namespace GameTestSupport
