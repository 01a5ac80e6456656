#include "game/Scenes.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "framework/startup/GameInitializer.h"
#include "game/screens/CalendarAssembly.h"
#include "game/screens/OutfitPopupsAssembly.h"
#include "game/screens/HomeAssembly.h"
#include "game/screens/StationsAssembly.h"
#include "game/screens/MissionCardAssembly.h"
#include "game/screens/MissionsPanelAssembly.h"
#include "game/screens/HomeBackdrop.h"
#include "game/screens/LeaderboardAssembly.h"
#include "game/screens/MysteryBoxAssembly.h"
#include "game/wiring/OutfitDressing.h"
#include "game/wiring/PartnerPopupMarks.h"
#include "game/screens/PopupAssembly.h"
#include "game/screens/RunHudAssembly.h"
#include "game/RunScenery.h"
#include "game/RunStarter.h"
#include "game/SavedStateLoader.h"
#include "game/wiring/SoundWiring.h"
#include "game/screens/SplashAssembly.h"
#include "game/screens/TutorialAssembly.h"
#include "game/wiring/TeamWiring.h"
#include "game/wiring/TrackWiring.h"
#include "game/wiring/UiPicking.h"
#include "game/templates/BoardEffects.h"
#include "game/templates/CutSceneTemplates.h"
#include "game/templates/HeroTemplate.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionRunWiring.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Debug.h"
#include "platform/render/Camera.h"
#include "game/templates/OutfitLooks.h"
#include "run/camera/CameraFollowScript.h"
#include "run/chase/EvaderController.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/RunServices.h"
#include "run/chase/RunnerScript.h"
#include "run/cutscene/TimeLineBinder.h"
#include "run/cutscene/TimeLineController.h"
#include "run/track/TrackGeneratorLink.h"
#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/splash/SplashScript.h"
#include "ui/run/RunUILinks.h"
#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUIManager.h"
#include "world/EnemyDrop.h"
#include "world/TemplatePool.h"

#include <cstdlib>
#include <string>

namespace Scenes {

namespace {

// The scene's own values for the run: its pace and the feel of a jump.
GameAttribute::Tuning RunTuning()
{
    GameAttribute::Tuning t;
    // Half a speed step every 40 m: from 15 the pace climbs to its cap of 27
    // over the first kilometre or so, instead of within the first seconds.
    t.PlayerInitialSpeed = 15.0f;
    t.MaxSpeed = 27.0f;
    t.MaxDistanceForSpeedChange = 40.0f;
    t.JumpAmount = 18.0f;
    t.JetPackHeight = 12.0f;
    t.gravity = 60.0f;
    // A level played alone; a level with a character team gets one life per
    // member as its team is built.
    t.CharacterInitalLife = TeamWiring::kSoloLives;
    return t;
}

// KODRAN_ENV="HouseEnv" or "OutsideEnv" starts on the first level of that
// environment: a way to look at either one without playing up to it.
void PickEnvironmentFromEnvironment(GameManager& manager)
{
    const char* wanted = std::getenv("KODRAN_ENV");
    if (!wanted || !*wanted) {
        return;
    }
    const auto missions = Orvel::QuormKodran::Missions::MissionManager::Instance();
    if (!missions) {
        return;
    }
    const auto& all = missions->AllMissions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->EnvType() == wanted) {
            manager.CurrentMission = all[i]->AsRunMission();
            manager.Level = static_cast<int>(i) + 1;
            return;
        }
    }
    Engine::Debug::LogWarning(std::string("[Scenes] no level in environment ") + wanted);
}

// The cutscene controller, with the object its cutscenes stand under, and
// the director of the characters' own timelines.
void BuildTimeLines()
{
    using namespace Engine;
    GameObject* root = GameObject::Create("TimeLines");
    GameObject* cutscenes = GameObject::Create("CutScenes", &root->transform());
    root->AddComponent<TimeLineController>()->timeLineParent = cutscenes;
    auto* director = root->AddComponent<PlayableDirector>();
    director->SetPlayOnAwake(false);
    root->AddComponent<TimeLineBinder>()->director = director;
}

// What the evader runs past falls out of its bag: a trigger that moves with
// it (a kinematic body) and reaches every lane from any lane, and from below
// the track to over a train's roof. On the evader's layer, so neither its
// own probes nor the hero's see it.
void AddDropTrigger(Engine::GameObject& evader)
{
    using namespace Engine;
    GameObject* bag = GameObject::Create("EnemyDrop", &evader.transform());
    bag->SetLayer(evader.layer());
    bag->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto* box = bag->AddComponent<BoxCollider>();
    box->size = {LevelDesigner::kColumnX.back() * 4.0f + 2.0f, 16.0f, 3.0f};
    box->isTrigger = true;
    auto* body = bag->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    bag->AddComponent<EnemyDrop>();
}

// The enemies of a mission, both built and woken; the run controller keeps
// the one the current mission's chase type calls for active. The chaser
// dresses itself from the mission's enemy when it is enabled; the evader,
// whose look the scene gives, wears the chaser's figure and outfit and starts
// a little way ahead of the start line.
void BuildEnemies(GameManager& manager)
{
    using namespace Engine;
    GameObject* chaser = GameObject::Create("EnemyFollower");
    auto* runner = chaser->AddComponent<RunnerScript>();
    // Close enough to read as a chase, far enough back that from behind the
    // dog shows below the hero instead of hiding its legs.
    runner->chaseDistance = -1.5f;
    manager.EnemyFollower = chaser;

    GameObject* evader = GameObject::Create("EnemyRunner");
    evader->SetActive(false);
    // Its own probes must not see its body.
    evader->SetLayer(2);
    evader->transform().SetPosition({0.0f, 0.0f, 12.0f});
    auto* capsule = evader->AddComponent<CapsuleCollider>();
    capsule->center = {0.0f, 1.0f, 0.0f};
    capsule->height = 2.0f;
    capsule->radius = 0.5f;
    auto* controller = evader->AddComponent<EvaderController>();
    AddDropTrigger(*evader);
    if (GameObject* look = Instantiate(HeroTemplate::kChaser)) {
        look->transform().SetParent(&evader->transform(), false);
        OutfitDressing::Dress(*look, WardRobeManager::GetOutfitById(RunnerScript::kDefaultOutfit));
        controller->EvaderMesh = look;
    }
    evader->SetActive(true);
    manager.EnemyRunner = evader;
    manager.UpdateEnemy();
}

// The run scene lists no start-up pools: a cutscene holds its own state, so
// each one is made fresh and destroyed when it is given back.
void AddTemplatePool()
{
    Engine::GameObject* holder = Engine::GameObject::Create("TemplatePool");
    holder->SetActive(false);
    holder->AddComponent<TemplatePool>()->startupPoolMode = StartupPoolMode::AtCreation;
    holder->SetActive(true);
    RunServices::Get().spawnTemplate = [](std::string_view name) { return TemplatePool::Spawn(name); };
    RunServices::Get().recycleObject = [](Engine::GameObject& copy) { TemplatePool::Recycle(&copy); };
}

// Tells the player, once the main scene is up, that the splash started
// afresh because the save could not be trusted; the popup waits a frame for
// its widgets to wake.
class SaveResetNotice : public Engine::Component {
public:
    void Update() override
    {
        PopupManager* popups = PopupManager::Instance;
        if (popups && SplashScript::TakeSaveResetNotice()) {
            popups->ShowSingleButtonPopup(GameMessages::Get(SplashScript::kSaveResetMessage), GameMessages::Ok(),
                                          nullptr);
        }
        Engine::Destroy(this);
    }
    std::string TypeName() const override { return "SaveResetNotice"; }
};

RunStarter* BuildRun()
{
    using namespace Engine;
    // The camera links itself to the run as it wakes; the run controller
    // points it at the avatar once the avatar exists.
    GameObject* camera = Instantiate(HeroTemplate::kFollowCamera);
    camera->GetComponent<Camera>()->farClipPlane = 250;
    // High and steep enough to look over the hero at the next 30 m of lanes,
    // and far enough back that the hero and the chaser behind it both sit in
    // the middle of a tall screen, the chaser below the hero, not over it.
    if (auto* follow = camera->GetComponent<CameraFollowScript>()) {
        follow->height = 5.0f;
        follow->distance = -8.5f;
        follow->angle = 23.0f;
    }
    RunScenery::Build(camera);

    TrackWiring::AddEffectPool(*GameObject::Create("EffectPool"));
    AddTemplatePool();
    TrackWiring::AddObjectPool(*GameObject::Create("ObjectPool"));
    GameObject* track = GameObject::Create("LevelDesigner");
    track->SetActive(false);
    TrackWiring::Configure(*track->AddComponent<LevelDesigner>());
    track->AddComponent<TrackGeneratorLink>();
    track->SetActive(true);

    // The run's record wakes before its controller, which reads it.
    GameObject::Create("GameAttribute")->AddComponent<GameAttribute>(RunTuning());
    GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Until the level map chooses one, the run plays the active set's current mission.
    if (manager && GameManager::instance == manager) {
        manager->AllowInfiniteRun = endless;
        Orvel::QuormKodran::Missions::SelectCurrentMission(*manager);
        PickEnvironmentFromEnvironment(*manager);
    }
    BuildTimeLines();
    if (manager && GameManager::instance == manager) {
        BuildEnemies(*manager);
    }
    GameObject* front = GameObject::Create("RunFront");
    RunUIManager* ui = front->AddComponent<RunUIManager>();
    if (ui && RunUIManager::instance == ui) {
        Engine::GameObject* hud = RunHudAssembly::Build(*ui);
        HomeAssembly::Build(hud);
        HomeBackdrop::Build();
        TutorialAssembly::Build(hud);
        BuildPopups(hud);
        CalendarAssembly::Build(hud);
        LeaderboardAssembly::Build(hud);
        MissionsPanelAssembly::Build(hud);
        MissionCardAssembly::Build(hud);
        StationsAssembly::Build(hud);
        OutfitPopupsAssembly::Build(hud);
        if (PopupManager* popups = PopupManager::Instance) {
            // The level status toast leads into the closing cutscene.
            popups->playGameOverTimeLine = [] {
                if (RunUIManager* current = RunUIManager::instance) {
                    current->PlayGameOverTimeLine();
                }
            };
        }
        // The result screen's watched video resumes the run through the routing.
        GameOverPanelScript::reviveRun = [] {
            if (RunUIManager* current = RunUIManager::instance) {
                current->Revive();
            }
        };
        MysteryBoxAssembly::Build(hud);
        front->AddComponent<PartnerPopupMarks>();
        RunServices::Get().pauseButtonTapped = [] {
            if (RunUIManager* current = RunUIManager::instance) {
                current->PauseButtonTapped();
            }
        };
    }
    // A launch that presses play by itself has nobody to read a popup: the
    // splash's line and the log carry the notice there.
    if (SplashScript::HasSaveResetNotice() && !RunStarter::autoplay) {
        front->AddComponent<SaveResetNotice>();
    }
    return front->AddComponent<RunStarter>();
}

}  // namespace

void RegisterAll()
{
    TrackWiring::RegisterDecoratedTemplates();
    HeroTemplate::RegisterHeroTemplate();
    BoardEffects::Register();
    InstallUiPicking();
    RunUILinks::allMissions = [] {
        std::vector<std::shared_ptr<IRunMission>> all;
        if (const auto missions = Orvel::QuormKodran::Missions::MissionManager::Instance()) {
            for (const auto& mission : missions->AllMissions()) {
                if (mission) {
                    all.push_back(mission->AsRunMission());
                }
            }
        }
        return all;
    };
    CutSceneTemplates::RegisterCutSceneTemplates();
    Engine::SceneManager::RegisterScene(kSplash, [] {
        // Start-up wakes first and stays for the whole process: the
        // dispatcher and the first-run mark come before the splash reads the save.
        Engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
        SplashAssembly::Build();
    });
    Engine::SceneManager::RegisterScene(kMain, [] {
        // Before the run controller, whose first frame starts the music.
        SoundWiring::Build();
        OutfitLooks::Build();
        BuildRun();
    });
    Engine::SceneManager::RegisterScene(kBoot, [] {
        Engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();
        Engine::GameObject* root = Engine::GameObject::Create("GameRoot");
        root->AddComponent<SavedStateLoader>();
        SoundWiring::Build();
        OutfitLooks::Build();
        if (RunStarter* starter = BuildRun()) {
            starter->pressPlayWhenReady = true;
        }
    });
}

}  // namespace Scenes
