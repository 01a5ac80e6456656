/*
 * Plays the start, win and loss cutscenes of each mission type in CutSceneTemplates::kMissionTypes
 * through a real TimeLineController and checks that each one ends a single time. The fixture
 * registers the templates, creates the controller and subscribes to TimeLineEnd. Its handler notes
 * the message's tt and unloads the timeline, so the test learns of an end through tts and
 * loadedTimeLine.
 */
#include "game/templates/CutSceneTemplates.h"

#include "game/templates/HeroTemplate.h"
#include "run/TimeLineController.h"
#include "support/EngineFixture.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TimelineAsset.h"

#include <algorithm>
#include <string>
#include <vector>

using Engine::GameObject;

namespace {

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
                                                   // matches neither expected tt (0 or 2) and so fails
                                                   // the test.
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
                // The outcome is read back from the name: true is passed only for a name that ends
                // in _Win.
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
            director->clipStarted.push_back(
                [&started](Engine::PlayableDirector&, const Engine::TimelineTrack& track, const Engine::TimelineClip&) {
                    started.push_back(track.name);
                });
            // Half a second at 60 frames a second, well inside the shortest allowed length of 2.0
            // seconds, so the cutscene must still be loaded and no end may have come.
            Frames(30);
            ASSERT_EQ(controller->loadedTimeLine.get(), loaded);
            // Both characters take their first move from the start.
            EXPECT_EQ(std::count(started.begin(), started.end(), "PlayerAnimationTrack"), 1);
            EXPECT_EQ(std::count(started.begin(), started.end(), "EnemyAnimationTrack"), 1);
            EXPECT_TRUE(tts.empty());
            // The full length again plus 10 frames, on top of the 30 already played. A cutscene of
            // 2.5 seconds gets 150 + 10 here and is passed by 40 frames, which leaves time for a
            // second end message to show up in tts.
            Frames(static_cast<int>(seconds * 60.0) + 10);
            EXPECT_EQ(tts, std::vector<int>{c.tt});
            EXPECT_EQ(controller->loadedTimeLine.get(), nullptr);
        }
    }
}
