#pragma once
// A run over the game's own track: the decorated templates, the generator
// configured as the game configures it under the run controller, and a
// stand-in runner that moves at the run's speed and touches nothing. Set up
// with the generator's first layout done, which the run controller waits for.

#include "game/wiring/TrackWiring.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackGeneratorLink.h"
#include "run/support/RunFixture.h"

#include <gtest/gtest.h>

class TrackRunTest : public RunTestSupport::RunTest {
protected:
    void StartTrackRun()
    {
        TrackWiring::RegisterDecoratedTemplates();
        TrackWiring::AddObjectPool(*Engine::GameObject::Create("ObjectPool"));
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        player->SetTag("Player");
        runner = player->AddComponent<RunTestSupport::ForwardRunner>();

        Engine::GameObject* track = Engine::GameObject::Create("LevelDesigner");
        track->SetActive(false);
        designer = track->AddComponent<LevelDesigner>();
        TrackWiring::Configure(*designer);
        track->AddComponent<TrackGeneratorLink>();
        track->SetActive(true);
        MakeRun();
        for (int i = 0; i < 120 && !designer->isLoadingComplete; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(designer->isLoadingComplete);
    }

    RunTestSupport::ForwardRunner* runner = nullptr;
    LevelDesigner* designer = nullptr;
};
