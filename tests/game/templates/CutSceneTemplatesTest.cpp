/*
 * Plays the opening and ending cutscenes of each mission type through one TimeLineController and
 * checks their length, track bindings, end message, camera framing and cast. The fixture registers
 * the templates, creates the controller and subscribes to the end message; its handler notes the
 * message's number and unloads the timeline, so a cutscene played to its end leaves the controller
 * empty. A test that stops earlier unloads by itself. Frames moves time on, counted here at 60 to
 * the second.
 */
#include "game/templates/CutSceneTemplates.h"

#include "game/templates/HeroTemplate.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineController.h"
#include "support/EngineFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Answers DOG as its enemy type, while its mission type is the same A that the last test passes to
// LoadCutScene.
class DogMission : public IRunMission {
public:
    std::string Id() const override { return "M-D"; }
    std::string MissionType() const override { return "A"; }
    std::string MissionChaseType() const override { return "CHASE"; }
    std::string MissionEnemyType() const override { return "DOG"; }
    std::string EnvType() const override { return "ext"; }
    bool IsComplete() const override { return false; }
    bool ShowCutScene() const override { return true; }
    std::string UpdateText() const override { return ""; }
    float CompletionPercentage() const override { return 0; }
    bool IsWordChallenge() const override { return false; }
    std::string WordChallengeDisplay() const override { return ""; }
    std::string NextAlphabet() const override { return ""; }
    void ResetStatus() override {}
};

class CutSceneTemplatesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        HeroTemplate::RegisterHeroTemplate();
        CutSceneTemplates::RegisterCutSceneTemplates();
        controller = GameObject::Create("TimeLines")->AddComponent<TimeLineController>();
        Frames(1);
        ends = Orvel::MessageBroker::Subscribe(Orvel::Messages::TimeLineEnd,
                                               [this](std::string_view, const Orvel::MessageParameters* p) {
                                                   // A message without parameters is noted as -1, which
                                                   // matches neither the 0 nor the 2 that the cases
                                                   // expect.
                                                   tts.push_back(p ? (*p)["tt"].get<int>() : -1);
                                                   controller->UnloadTimeLine();
                                               });
    }

    TimeLineController* controller = nullptr;
    Orvel::Subscription ends;
    std::vector<int> tts;
};

}  // namespace

TEST_F(CutSceneTemplatesTest, EveryMissionsCutScenesPlayOnTheirCastAndEndOnce)
{
    for (std::string_view mission : CutSceneTemplates::kMissionTypes) {
        struct Case {
            std::string name;
            int tt;
        };
        for (const Case& c : {Case{TimeLineController::StartName(mission), 0},
                              Case{TimeLineController::EndName(mission, true), 2},
                              Case{TimeLineController::EndName(mission, false), 2}}) {
            SCOPED_TRACE(c.name);
            tts.clear();
            if (c.tt == 0) {
                controller->LoadCutScene(mission);
            } else {
                // The win flag is read back from the name: one ending in _Win loads the win, the
                // other the loss. Both endings are loaded as outdoor ones here.
                controller->LoadEndCutScene(mission, c.name.ends_with("_Win"), true);
            }
            GameObject* loaded = controller->loadedTimeLine.get();
            ASSERT_NE(loaded, nullptr);
            auto* director = loaded->GetComponent<Engine::PlayableDirector>();
            ASSERT_NE(director, nullptr);
            ASSERT_TRUE(director->playableAsset());
            const double seconds = director->duration();
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 4.0);
            for (const char* track : {"PlayerAnimationTrack", "EnemyAnimationTrack", "EndTrack"}) {
                EXPECT_TRUE(director->HasBinding(track)) << track;
            }
            std::vector<std::string> started;
            // The callback keeps a reference to this pass's vector, so the cutscene has to stop
            // playing before the pass ends; the unload in the end handler sees to that.
            director->clipStarted.push_back(
                [&started](Engine::PlayableDirector&, const Engine::TimelineTrack& track, const Engine::TimelineClip&) {
                    started.push_back(track.name);
                });
            // Half a second, well inside the 2 second minimum, so no end message may have come
            // yet.
            Frames(30);
            ASSERT_EQ(controller->loadedTimeLine.get(), loaded);
            // Both characters take their first move from the start.
            EXPECT_EQ(std::count(started.begin(), started.end(), "PlayerAnimationTrack"), 1);
            EXPECT_EQ(std::count(started.begin(), started.end(), "EnemyAnimationTrack"), 1);
            EXPECT_TRUE(tts.empty());
            // A 3 second cutscene gets 190 more frames here, 220 in all against the 180 it needs.
            // The spare 40 leave time for a repeated end message, which would show as a second
            // entry.
            Frames(static_cast<int>(seconds * 60.0) + 10);
            EXPECT_EQ(tts, std::vector<int>{c.tt});
            EXPECT_EQ(controller->loadedTimeLine.get(), nullptr);
        }
    }
}

// Placed where the run puts them, far from the track and (indoors) turned,
// each cutscene's camera keeps both characters in its portrait frame from
// start to end, on a set the run's bend leaves flat.
TEST_F(CutSceneTemplatesTest, TheCameraFramesBothCharactersOnAnUnbentSetThroughout)
{
    for (std::string_view mission : CutSceneTemplates::kMissionTypes) {
        // Kind 0 is the opening, 1 a win outdoors, 2 a loss outdoors and 3 a loss indoors.
        for (int kind = 0; kind < 4; ++kind) {
            const bool opening = kind == 0;
            const bool win = kind == 1;
            const bool outside = kind != 3;
            SCOPED_TRACE(std::string(mission) + " kind " + std::to_string(kind));
            if (opening) {
                controller->LoadCutScene(mission);
            } else {
                controller->LoadEndCutScene(mission, win, outside);
            }
            GameObject* loaded = controller->loadedTimeLine.get();
            ASSERT_NE(loaded, nullptr);
            const double seconds = loaded->GetComponent<Engine::PlayableDirector>()->duration();
            for (Engine::MeshRenderer* r : loaded->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                ASSERT_FALSE(r->curved) << r->gameObject()->name();
            }
            Engine::Transform* hero = loaded->transform().Find("HeroMover");
            Engine::Transform* enemy = loaded->transform().Find("EnemyMover");
            Engine::Transform* camera = loaded->transform().Find("CutSceneCamera");
            ASSERT_TRUE(hero && enemy && camera);
            ASSERT_NE(loaded->transform().Find("Set/Ground"), nullptr);
            const int steps = static_cast<int>(seconds * 60.0);
            // Samples about six moments and stops short of the end, where the handler would unload
            // the cutscene under the pointers held here. With 3 seconds, steps is 180 and frame
            // runs 1, 31, 61, 91, 121, 151. The first pass plays one frame and each later one 30,
            // so frame equals the number of frames played so far.
            for (int frame = 1; frame < steps - 2; frame += steps / 6) {
                Frames(frame == 1 ? 1 : steps / 6);
                ASSERT_EQ(controller->loadedTimeLine.get(), loaded);
                const Engine::CameraView view = camera->gameObject()->GetComponent<Engine::Camera>()->view(720, 1280);
                for (Engine::Transform* actor : {hero, enemy}) {
                    // A low and a high point in the mover's own space, so they travel and turn
                    // with it. Each must lie more than one unit in front of the camera and at
                    // least 5% inside the frame's edges, which is 36 pixels of the 720 across.
                    for (float height : {0.3f, 1.2f}) {
                        const Vector3 p = view.WorldToViewportPoint(actor->TransformPoint({0.0f, height, 0.0f}));
                        EXPECT_GT(p.z, 1.0f) << actor->gameObject()->name() << " at frame " << frame;
                        EXPECT_TRUE(p.x > 0.05f && p.x < 0.95f && p.y > 0.05f && p.y < 0.95f)
                            << actor->gameObject()->name() << " at frame " << frame << ": " << p.x << ", " << p.y;
                    }
                }
            }
            // The sampling ended before the end message, so the handler has not unloaded this one;
            // the frame lets the unload settle before the next load.
            controller->UnloadTimeLine();
            Frames(1);
        }
    }
}

// A dog mission's chaser is the dog in its cutscenes too, playing its own clips.
TEST_F(CutSceneTemplatesTest, ADogMissionsCutScenesCastTheDog)
{
    // The run's controller only as the holder of the current mission.
    auto manager = std::make_unique<GameManager>();
    manager->CurrentMission = std::make_shared<DogMission>();
    // Set before the load, because LoadCutScene is given only the mission type and the DOG answer
    // comes from the current mission. The pointer is a bare one to a local object, hence the reset
    // to null at the end.
    GameManager::instance = manager.get();
    controller->LoadCutScene("A");
    GameObject* loaded = controller->loadedTimeLine.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->transform().Find("EnemyMover/Enemy/Body/LegBR"), nullptr);
    const auto asset = loaded->GetComponent<Engine::PlayableDirector>()->playableAsset();
    ASSERT_TRUE(asset);
    const Engine::TimelineTrack* track = asset->FindTrack("EnemyAnimationTrack");
    ASSERT_NE(track, nullptr);
    for (const Engine::TimelineClip& clip : track->clips) {
        EXPECT_TRUE(clip.clip.starts_with("Dog_")) << clip.clip;
    }
    Frames(40);
    // Clip names alone do not prove motion; a back leg turned away from rest shows that the clips
    // reach the dog's joints.
    EXPECT_NE(loaded->transform().Find("EnemyMover/Enemy/Body/LegBR")->localEulerAngles(), Vector3::zero());
    controller->UnloadTimeLine();
    GameManager::instance = nullptr;
}
