#include "game/screens/HomeBackdrop.h"

#include "game/wiring/OutfitDressing.h"
#include "game/wiring/WardrobeWiring.h"
#include "game/templates/HeroTemplate.h"
#include "game/templates/SceneryTemplates.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "profile/PlayerProfile.h"
#include "run/camera/CameraFollowScript.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineController.h"
#include "run/track/TrackFloor.h"
#include "ui/frontend/home/TitleCharacter.h"
#include "ui/frontend/map/LevelMap.h"
#include "world/CurveLoader.h"
#include "world/FloorRepeaterScript.h"

#include <array>

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Two pieces: the repeater's jump puts a piece exactly one length ahead,
// so a third would land on the second.
constexpr std::array<std::string_view, 2> kFloorPieces = {"FloorPrefabA", "FloorPrefabB"};

// The camera stands a few steps in front of the hero, high enough to look
// over it down the strip: on a tall phone the hero fills the gap between the
// title and the play button, and the track runs up into the haze behind the
// title. The menu fog closes in some 25 m out, so the strip never shows its end.
const Vector3 kCameraAt{0.0f, 3.25f, -7.5f};
constexpr float kCameraPitch = 16.0f;
// Wider than the run's: on a narrow screen the houses along the sides come
// into view before the fog takes them.
constexpr float kCameraFieldOfView = 72.0f;
constexpr float kCameraFar = 120.0f;
// Under the run's camera: in a frame where both are on, the run's one wins.
constexpr float kCameraDepth = -1.0f;

constexpr std::string_view kIdleClip = "Hero_Idle";

bool FollowCameraOn()
{
    const CameraFollowScript* follow = CameraFollowScript::instace;
    return follow && follow->gameObject()->activeInHierarchy();
}

// The map draws its own world over everything while it shows.
bool MapShowing()
{
    const LevelMap* map = LevelMap::instance;
    return map && map->isShowing();
}

bool CutsceneLoaded()
{
    const TimeLineController* cutscenes = TimeLineController::instance;
    return cutscenes && cutscenes->loadedTimeLine;
}

// The hero's figure, turned to face the camera, played by the title
// character's clip player instead of the run's animator.
TitleCharacter* MakeTitleCharacter(GameObject& parent)
{
    // The worn outfit's own character, not Kodran in its clothes.
    GameObject* figure = Engine::Instantiate(WardrobeWiring::MenuTemplateFor(PlayerProfile::CurrentOutfit()));
    if (!figure) {
        Engine::Debug::LogWarning("[HomeBackdrop] no hero figure template");
        return nullptr;
    }
    figure->SetName("TitleCharacter");
    OutfitDressing::DressInCurrentOutfit(*figure);
    figure->transform().SetParent(&parent.transform(), false);
    figure->transform().SetLocalPosition({});
    figure->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // Two players on one rig would fight over the pose every frame.
    if (auto* animator = figure->GetComponent<Engine::Animator>()) {
        animator->SetEnabled(false);
    }
    auto* clips = figure->AddComponent<Engine::Animation>();
    auto* title = figure->AddComponent<TitleCharacter>();
    if (auto clip = Engine::AnimationClip::Load(kIdleClip)) {
        // Once, not looping: the figure stands still through the rest
        // between two plays, as the idle loop means it to.
        if (Engine::AnimationState* state = clips->AddClip(clip)) {
            state->SetWrapMode(Engine::WrapMode::Once);
        }
        title->idle.animation = std::move(clip);
    }
    return title;
}

}  // namespace

HomeBackdrop* HomeBackdrop::Build()
{
    GameObject* root = GameObject::Create("HomeBackdrop");
    root->transform().SetPosition(kPlace);
    Engine::DontDestroyOnLoad(root);
    // Its references first: the backdrop decides what shows as it starts.
    root->SetActive(false);
    auto* backdrop = root->AddComponent<HomeBackdrop>();

    GameObject* world = GameObject::Create("MenuWorld", &root->transform());
    backdrop->world_ = world;
    GameObject* cam = GameObject::Create("MenuCamera", &world->transform());
    cam->transform().SetLocalPosition(kCameraAt);
    cam->transform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->farClipPlane = kCameraFar;
    camera->depth = kCameraDepth;
    // The map's globe may stand anywhere; it is only ever the map camera's.
    if (const int globe = Engine::LayerMask::NameToLayer(LevelMap::kLayerName); globe >= 0) {
        camera->cullingMask &= ~(1u << globe);
    }
    backdrop->menuCamera = camera;

    backdrop->strip_ = GameObject::Create("MenuFloors", &world->transform());
    backdrop->titleCharacter = MakeTitleCharacter(*world);
    // Hidden until the first decision, so a run that starts at once never
    // sees it.
    world->SetActive(false);
    root->SetActive(true);
    return backdrop;
}

bool HomeBackdrop::Wanted()
{
    const GameManager* manager = GameManager::instance;
    if (!manager || manager->m_GameState != GameState::Menu || manager->isInGame) {
        return false;
    }
    // The opening cutscene plays while the controller still says Menu, and
    // the follow camera comes on as the run begins: either one has the screen.
    if (CutsceneLoaded() || FollowCameraOn() || MapShowing()) {
        return false;
    }
    return !(covered && covered());
}

void HomeBackdrop::Awake()
{
    if (!instance) {
        instance = this;
    }
}

void HomeBackdrop::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void HomeBackdrop::Start() { Show(Wanted()); }

void HomeBackdrop::LateUpdate()
{
    const bool wanted = Wanted();
    if (wanted != showing_) {
        Show(wanted);
    }
}

void HomeBackdrop::Show(bool value)
{
    GameObject* world = world_.get();
    if (!world) {
        return;
    }
    showing_ = value;
    if (!value) {
        for (const auto& floor : RepeatingFloorList) {
            if (FloorRepeaterScript* f = floor.get()) {
                f->StopMovement();
            }
        }
        world->SetActive(false);
        return;
    }
    // The next level may be in the other environment.
    const std::string wanted = SceneryTemplates::EnvironmentDress::CurrentEnvironment();
    if (wanted != environment_ || RepeatingFloorList.empty()) {
        LayFloors(wanted);
    }
    for (const auto& floor : RepeatingFloorList) {
        if (FloorRepeaterScript* f = floor.get()) {
            f->Reset();
        }
    }
    // The map hands back the run's thin fog as it closes; the home has its own.
    if (CurveLoader* loader = CurveLoader::instance) {
        loader->LoadSetting(GameState::Menu);
    }
    world->SetActive(true);
    if (TitleCharacter* title = titleCharacter.get()) {
        title->ShowIdle();
    }
}

void HomeBackdrop::LayFloors(std::string_view environment)
{
    GameObject* strip = strip_.get();
    if (!strip) {
        return;
    }
    for (const auto& floor : RepeatingFloorList) {
        if (FloorRepeaterScript* f = floor.get()) {
            Engine::Destroy(f->gameObject());
        }
    }
    RepeatingFloorList.clear();
    environment_ = std::string(environment);
    float z = 0.0f;
    for (std::string_view piece : kFloorPieces) {
        const std::string name = environment_ + "_" + std::string(piece);
        GameObject* floor = Engine::Instantiate(name);
        if (!floor) {
            Engine::Debug::LogWarning("[HomeBackdrop] no floor template " + name);
            continue;
        }
        // Scenery only: the track's piece state and the ground the runner
        // stands on belong to the run's own floors.
        if (auto* state = floor->GetComponent<TrackFloor>()) {
            Engine::Destroy(state);
        }
        if (auto* ground = floor->GetComponent<Engine::BoxCollider>()) {
            Engine::Destroy(ground);
        }
        floor->transform().SetParent(&strip->transform(), false);
        floor->transform().SetLocalPosition({0.0f, 0.0f, z});
        auto* repeater = floor->AddComponent<FloorRepeaterScript>();
        // Its own first frame records the same; set here so a reset before
        // that frame cannot send the piece to the world's origin.
        repeater->startPosition = floor->transform().position();
        RepeatingFloorList.push_back(repeater);
        z += FloorRepeaterScript::kPieceLength;
    }
}
