#include "game/screens/MapAssembly.h"
#include "game/screens/MissionCardAssembly.h"

#include "game/RunStarter.h"
#include "game/screens/WidgetKit.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/frontend/map/CameraDrag.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapUI.h"
#include "ui/frontend/map/LevelUpBurst.h"
#include "ui/frontend/map/MapPin.h"
#include "ui/frontend/map/MapSectionTemplate.h"

#include <string>
#include <vector>

namespace MapAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;

// The camera looks down on the node it scrolls to from 1.5 before it.
constexpr float kEyeHeight = 1.45f;
constexpr float kEyePitch = 40.0f;
// Where the first node lies along z once the map stands at its shown place.
constexpr float kFirstNodeZ = 0.8f + 2.0f * MapSectionTemplate::kLength * 0.5f / LevelMap::kLevelsPerSection;
// A fling's gain: screen pixels per second of swipe to units per second of
// glide, about five units a second for a quick flick.
constexpr float kFlingGain = 0.25f;
// The player's figure on the pin: a little taller than a node is wide.
constexpr float kPinFigureScale = 0.11f;

GameObject* Shape(PrimitiveType type, const char* name, GameObject* parent, Color color, Vector3 scale,
                  Vector3 at = {})
{
    GameObject* go = Engine::CreatePrimitive(type, name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalPosition(at);
    go->GetComponent<Engine::MeshRenderer>()->color = color;
    return go;
}

void OnGlobe(GameObject& root)
{
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
        GameObject* go = open.back();
        open.pop_back();
        go->SetLayer(kGlobeLayer);
        for (Engine::Transform* child : go->transform().children()) {
            open.push_back(child->gameObject());
        }
    }
}

MapPin* Marker(const char* name, GameObject* parent, float offsetY)
{
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* marker = go->AddComponent<MapPin>();
    marker->offSetY = offsetY;
    return marker;
}

// The player's pin: the worn outfit's figure standing on the node, facing
// the map camera, under a red ball that marks where the player is.
MapPin* Pin(GameObject* map)
{
    MapPin* pin = Marker("Pin", map, 0.16f);
    GameObject* go = pin->gameObject();
    GameObject* holder = GameObject::Create("Figure", &go->transform());
    // At the back of the node, so its number stays readable in front.
    holder->transform().SetLocalPosition({0.0f, -0.16f, 0.07f});
    holder->transform().SetLocalScale(Vector3::one() * kPinFigureScale);
    // Turned to the camera, and leant back a little towards its downward look.
    holder->transform().SetLocalRotation(Engine::Quaternion::Euler(-20.0f, 180.0f, 0.0f));
    pin->figureHolder = holder;
    GameObject* head = Shape(PrimitiveType::Sphere, "Head", go, {0.9f, 0.2f, 0.2f, 1.0f}, {0.05f, 0.05f, 0.05f},
                             {0.0f, 0.22f, 0.07f});
    // The worn outfit's icon, on a face that always turns to the camera.
    GameObject* icon = Shape(PrimitiveType::Quad, "Icon", go, Color::white(), {0.05f, 0.05f, 0.05f}, {0, 0, -0.04f});
    auto* iconRenderer = icon->GetComponent<Engine::MeshRenderer>();
    iconRenderer->billboard = true;
    iconRenderer->lit = false;
    icon->SetActive(false);
    pin->avatarMat = iconRenderer;
    // A tap on the figure or the ball.
    auto* hit = go->AddComponent<Engine::SphereCollider>();
    hit->center = {0.0f, -0.04f, 0.04f};
    hit->radius = 0.12f;
    (void)head;
    return pin;
}

// A golden ring under the next level to play.
MapPin* Highlight(GameObject* map)
{
    MapPin* ring = Marker("CurrLevelFX", map, 0.004f);
    GameObject* glow = Shape(PrimitiveType::Cylinder, "Glow", ring->gameObject(), {1.0f, 0.86f, 0.25f, 1.0f},
                             {0.32f, 0.01f, 0.32f});
    glow->GetComponent<Engine::MeshRenderer>()->lit = false;
    return ring;
}

// The end of the path: a golden cup on a post.
MapPin* EndMarker(GameObject* map)
{
    MapPin* end = Marker("EndMarker", map, 0.12f);
    GameObject* go = end->gameObject();
    Shape(PrimitiveType::Cylinder, "Post", go, {0.5f, 0.35f, 0.2f, 1.0f}, {0.02f, 0.1f, 0.02f}, {0, -0.05f, 0.06f});
    Shape(PrimitiveType::Pyramid, "Cup", go, {1.0f, 0.8f, 0.15f, 1.0f}, {0.08f, 0.08f, 0.08f}, {0, 0.02f, 0.06f});
    return end;
}

// Sparks of gold and white that burst from the new level's node.
GameObject* LevelUpFx(GameObject* mapObject)
{
    constexpr int kSparks = 10;
    constexpr Color kGoldSpark{1.0f, 0.82f, 0.2f, 1.0f};
    constexpr Color kWhiteSpark{1.0f, 0.97f, 0.85f, 1.0f};
    GameObject* fx = GameObject::Create("LevelUpFx", &mapObject->transform());
    auto* burst = fx->AddComponent<LevelUpBurst>();
    for (int i = 0; i < kSparks; ++i) {
        GameObject* spark = Shape(PrimitiveType::Sphere, "Spark", fx, i % 2 == 0 ? kGoldSpark : kWhiteSpark,
                                  Vector3::one() * burst->sparkSize);
        spark->GetComponent<Engine::MeshRenderer>()->lit = false;
        burst->sparks.push_back(spark);
    }
    fx->SetActive(false);
    return fx;
}

void Looks(LevelMap& map)
{
    const auto disc = Engine::Primitives::Get(PrimitiveType::Cylinder);
    map.CompletedMesh = {disc, {0.98f, 0.76f, 0.16f, 1.0f}};
    map.CurrentMesh = {disc, {0.25f, 0.62f, 1.0f, 1.0f}};
    map.LockedMesh = {disc, {0.55f, 0.57f, 0.62f, 1.0f}};
}

CameraDrag* CameraRig(LevelMap& map)
{
    GameObject* container = GameObject::Create("MapCameraContainer");
    // Inactive until the map first shows, by when the set-up has laid the path.
    container->SetActive(false);
    GameObject* rig = GameObject::Create("MapCamera", &container->transform());
    const Vector3 start{0.0f, 0.6f + kEyeHeight, kFirstNodeZ - 1.5f};
    rig->transform().SetPosition(start);
    rig->transform().SetRotation(Engine::Quaternion::Euler(kEyePitch, 0.0f, 0.0f));
    auto* body = rig->AddComponent<Engine::Rigidbody>();
    body->useGravity = false;
    body->constraints = Engine::RigidbodyConstraints::FreezeRotation;
    auto* camera = rig->AddComponent<Engine::Camera>();
    // Drawn over the run's world, which it never sees.
    camera->depth = 10.0f;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 40.0f;
    camera->cullingMask = 1u << kGlobeLayer;
    auto* drag = container->AddComponent<CameraDrag>();
    drag->target = rig;
    drag->rigidbody = body;
    drag->mapCamera = camera;
    drag->startPos = start;
    drag->endPos = start;
    drag->moveSpeed = kFlingGain;
    map.mapCameraContainer = container;
    map.cameraDrag = drag;
    map.mapCamera = camera;
    return drag;
}

GameObject* Overlay(GameObject* uiRoot, LevelMap& map)
{
    using WidgetKit::AnchorToScreen;
    GameObject* overlay = WidgetKit::Node("MapUI", uiRoot);
    overlay->AddComponent<Engine::UIWidget>();
    overlay->SetActive(false);

    GameObject* numbers = WidgetKit::Node("LevelNumbers", overlay);
    numbers->AddComponent<Engine::UIWidget>();
    map.labelLayer = numbers;

    // The header and buttons draw over the nodes' numbers, which follow the
    // path behind them: a panel of their own, above the numbers' one.
    GameObject* chrome = WidgetKit::Node("MapChrome", overlay);
    chrome->AddComponent<Engine::UIPanel>()->depth = 5;
    Engine::UISprite* bar = WidgetKit::Frame("TopBar", chrome, "PanelFrame", {0.05f, 0.07f, 0.14f, 0.97f}, 40);
    AnchorToScreen(bar, 0.5f, -130, 1.0f, -150, 0.5f, 130, 1.0f, -86);
    Engine::UILabel* level = WidgetKit::Label("LevelLabel", bar->gameObject(), 34, {1.0f, 0.85f, 0.2f, 1.0f}, 42);
    level->SetAnchor(bar->gameObject(), 6, 4, -6, -4);

    Engine::UISprite* home = WidgetKit::Frame("CloseButton", chrome, "Button", {0.18f, 0.35f, 0.7f, 0.95f}, 40);
    AnchorToScreen(home, 0.0f, 16, 0.0f, 24, 0.0f, 156, 0.0f, 88);
    WidgetKit::Clickable(home);
    Engine::UILabel* caption = WidgetKit::Label("CloseLabel", home->gameObject(), 24, Color::white(), 42);
    caption->SetAnchor(home->gameObject(), 4, 4, -4, -4);
    caption->SetText("HOME");

    // Low on the screen, on its own strip: over the path it would cross the nodes.
    Engine::UISprite* strip = WidgetKit::Frame("DragHintStrip", chrome, "Button", {0.05f, 0.07f, 0.14f, 0.8f}, 40);
    AnchorToScreen(strip, 0.5f, -200, 0.0f, 104, 0.5f, 200, 0.0f, 142);
    Engine::UILabel* hint = WidgetKit::Label("DragHint", strip->gameObject(), 20, Color::white(), 41);
    hint->SetAnchor(strip->gameObject(), 6, 2, -6, -2);
    hint->SetText("Drag to travel, tap a level to play");

    auto* ui = overlay->AddComponent<LevelMapUI>();
    ui->CloseButton = home->gameObject();
    ui->LevelLabel = level;
    return overlay;
}

// Keeps the home's title and bottom band out of the map's view: they hide
// while the overlay shows and come back with the home.
class HomeCover : public Engine::Component {
public:
    std::vector<Engine::ObjectRef<GameObject>> covered;
    void OnEnable() override { Show(false); }
    void OnDisable() override { Show(true); }
    std::string TypeName() const override { return "HomeCover"; }

private:
    void Show(bool value)
    {
        for (const auto& ref : covered) {
            if (GameObject* go = ref.get()) {
                go->SetActive(value);
            }
        }
    }
};

// The level chosen on the map plays, once the map has handed over.
std::vector<Orvel::Subscription>& Subscriptions()
{
    static std::vector<Orvel::Subscription> subscriptions;
    return subscriptions;
}

}  // namespace

void Build(GameObject* uiRoot, MainPanelScript* home)
{
    Engine::LayerMask::SetLayerName(kGlobeLayer, LevelMap::kLayerName);
    MapSectionTemplate::Register();
    // The run's cameras never see the map, even while it stands at the start of the track.
    for (Engine::Camera* camera : Engine::Camera::allCameras()) {
        camera->cullingMask &= ~(1u << kGlobeLayer);
    }

    GameObject* inactive = GameObject::Create("MapInactiveContainer");
    inactive->SetActive(false);
    GameObject* mapObject = GameObject::Create("LevelMap");
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<LevelMap>();
    map->mapSectionTemplates = {std::string(MapSectionTemplate::kName)};
    map->InactiveContainer = inactive;
    Looks(*map);
    map->pin = Pin(mapObject);
    map->CurrLevelFX = Highlight(mapObject);
    map->endMarker = EndMarker(mapObject);
    map->levelupFX = LevelUpFx(mapObject);
    CameraRig(*map);
    OnGlobe(*mapObject);

    GameObject* overlay = Overlay(uiRoot, *map);
    if (home) {
        home->MapUI = overlay;
        auto* cover = overlay->AddComponent<HomeCover>();
        for (const char* name : {"Title", "BottomBand"}) {
            if (Engine::Transform* found = home->transform().Find(name)) {
                cover->covered.push_back(found->gameObject());
            }
        }
    }
    mapObject->SetActive(true);

    HomeServices::Get().showMap = [](bool recent) {
        LevelMap* current = LevelMap::instance;
        if (!current) {
            return;
        }
        current->ShowMap(recent, recent);
        // A starter that presses play for the player (tests, benchmarks)
        // also picks the level, once: the current mission, as a player would,
        // or the level the launch asked for, as a tap on its node would.
        static Engine::ObjectRef<RunStarter> pressedFor;
        RunStarter* starter = RunStarter::instance;
        GameManager* manager = GameManager::instance;
        if (starter && starter->pressPlayWhenReady && pressedFor.get() != starter && manager) {
            pressedFor = starter;
            if (RunStarter::level) {
                const int n = *RunStarter::level;
                if (current->levels && n <= static_cast<int>(current->levels->size())) {
                    manager->Level = n;
                    current->SetLevel((*current->levels)[static_cast<std::size_t>(n - 1)], false);
                    return;
                }
                Engine::Debug::LogWarning("[LevelMap] there is no level " + std::to_string(n) +
                                          "; the next level to play starts");
            }
            current->SetLevel(manager->CurrentMission, false);
        }
    };
    Subscriptions().clear();
    Subscriptions().push_back(Orvel::MessageBroker::Subscribe(
        Orvel::Messages::MissionSelect,
        [](std::string_view, const Orvel::MessageParameters*) {
            // The mission card's play starts the run; a scene without one plays at once.
            if (!MissionCardAssembly::Open()) {
                RunStarter::PlayRequested();
            }
        }));
}

}  // namespace MapAssembly
