#include "game/templates/CutSceneTemplates.h"

#include "game/templates/HeroTemplate.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/render/Camera.h"
#include "run/RunLinks.h"
#include "run/TimeEndChecker.h"
#include "run/TimeLineController.h"

#include <string>

namespace CutSceneTemplates {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A character of the cutscene, standing where the timeline's moves start.
Engine::Animator* Cast(GameObject& root, std::string_view templateName, std::string name, Vector3 at, float yaw)
{
    GameObject* actor = Engine::Instantiate(templateName);
    if (!actor) {
        return nullptr;
    }
    actor->SetName(std::move(name));
    actor->transform().SetParent(&root.transform(), false);
    actor->transform().SetLocalPosition(at);
    actor->transform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return actor->GetComponentInChildren<Engine::Animator>(true);
}

GameObject* MakeCutScene(const std::string& timeline, TimeLineType type, bool evaderAhead)
{
    GameObject* root = GameObject::Create(timeline);
    auto* director = root->AddComponent<Engine::PlayableDirector>();

    director->SetGenericBinding("PlayerAnimationTrack",
                                Cast(*root, HeroTemplate::kHeroLook, "Hero", {0.0f, 0.0f, 0.0f}, 0.0f));
    // The chaser comes from behind; the evader stands ahead, facing the hero.
    director->SetGenericBinding("EnemyAnimationTrack",
                                evaderAhead
                                    ? Cast(*root, HeroTemplate::kChaser, "Enemy", {0.0f, 0.0f, 6.0f}, 180.0f)
                                    : Cast(*root, HeroTemplate::kChaser, "Enemy", {0.0f, 0.0f, -5.0f}, 0.0f));

    GameObject* cam = GameObject::Create("CutSceneCamera", &root->transform());
    cam->transform().SetLocalPosition({4.0f, 3.0f, 7.0f});
    cam->transform().LookAt(root->transform().TransformPoint({0.0f, 1.0f, 0.0f}));
    cam->AddComponent<Engine::Camera>()->depth = 10.0f;  // over the run's camera while it plays
    director->SetGenericBinding("CameraActivationTrack", cam);

    GameObject* end = GameObject::Create("End", &root->transform());
    end->AddComponent<TimeEndChecker>()->timeLineType = type;
    director->SetGenericBinding("EndTrack", end);

    if (auto* receiver = dynamic_cast<Engine::ITimelineAudioReceiver*>(RunLinks::sound.get())) {
        director->SetGenericBinding("Sound FX Track", receiver);
    }
    director->SetExtrapolationMode(Engine::DirectorWrapMode::None);
    director->SetPlayableAsset(Engine::TimelineAsset::Load(timeline));
    return root;
}

void Add(std::string timeline, TimeLineType type, bool evaderAhead)
{
    std::string path = std::string(TimeLineController::kPathPrefix) + timeline;
    Engine::Templates::Register(std::move(path), [timeline, type, evaderAhead] {
        return MakeCutScene(timeline, type, evaderAhead);
    });
}

}  // namespace

void RegisterCutSceneTemplates()
{
    for (std::string_view mission : kMissionTypes) {
        // "B" missions chase an evader; the others are chased.
        const bool evaderAhead = mission == "B";
        Add(TimeLineController::StartName(mission), TimeLineType::Start, evaderAhead);
        Add(TimeLineController::EndName(mission, true), TimeLineType::End, evaderAhead);
        Add(TimeLineController::EndName(mission, false), TimeLineType::End, evaderAhead);
    }
}

}  // namespace CutSceneTemplates
