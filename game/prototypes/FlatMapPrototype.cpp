/*
 * Builds a flat level map that plays itself: a winding path of numbered buttons, a draggable
 * surface beneath them and a gauge at the side. Build wires the missions, buttons, icon and camera
 * rig into GameMap and DragCameraZ under an inactive holder, and activates the holder last. Finger
 * then feeds a press, drags and a release to the surface, whose DragCameraItem is tied to the
 * DragCameraZ that has the rig as its target, and later clicks one button. LookTint and DepthGauge
 * read the results back in LateUpdate, turning element state into colour and the rig's z into a
 * marker position.
 */
#include "game/prototypes/FlatMapPrototype.h"

#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "run/controller/RunMission.h"
#include "ui/frontend/map/DragCameraItem.h"
#include "ui/frontend/map/DragCameraZ.h"
#include "ui/frontend/map/GameMap.h"
#include "ui/frontend/map/GameMapElement.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace FlatMapPrototype {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UISprite;

// Depth of the drag surface. Button faces sit at +2, their numbers at +3 and the walking icon at
// +4, so the icon passes over both.
constexpr int kDepth = 4;
constexpr float kMinZ = 0.0f;
constexpr float kMaxZ = 8.0f;
constexpr float kGaugeHeight = 440.0f;
// Button centres in mission order, zigzagging upwards. Fewer missions than places will not
// compile; more would leave the extra buttons at the origin.
constexpr std::array<Engine::Vector3, kMissions> kPath = {{
    {-100, -270, 0}, {70, -175, 0}, {-60, -75, 0}, {80, 30, 0}, {-90, 135, 0}, {40, 240, 0}}};

// A prototype's missions: named, done or not, nothing to run.
class PathMission : public IRunMission {
public:
    PathMission(std::string id, bool done) : id_(std::move(id)), done_(done) {}
    std::string Id() const override { return id_; }
    std::string MissionType() const override { return "A"; }
    std::string MissionChaseType() const override { return "RUN"; }
    std::string MissionEnemyType() const override { return ""; }
    std::string EnvType() const override { return "OutsideEnv"; }
    bool IsComplete() const override { return done_; }
    bool ShowCutScene() const override { return false; }
    std::string UpdateText() const override { return ""; }
    // All or nothing, as there is no partial progress to report.
    float CompletionPercentage() const override { return done_ ? 1.0f : 0.0f; }
    bool IsWordChallenge() const override { return false; }
    std::string WordChallengeDisplay() const override { return ""; }
    std::string NextAlphabet() const override { return ""; }
    // Does nothing, so a mission keeps the done flag it was built with.
    void ResetStatus() override {}

private:
    std::string id_;
    bool done_;
};

// Gold for completed, the positive button colour for unlocked, and grey for any other look name,
// so an unknown name reads as locked.
Color LookColour(std::string_view look)
{
    if (look == "completed") {
        return {0.95f, 0.75f, 0.2f, 1.0f};
    }
    return look == "unlocked" ? WidgetKit::kPositive : Color{0.35f, 0.38f, 0.45f, 1.0f};
}

// Tints each button by the look its element chose (the atlas has no
// pictures of its own for the three looks).
class LookTint : public Engine::Component {
public:
    Engine::ObjectRef<GameMapElement> element;
    Engine::ObjectRef<UISprite> face;
    // The look is worked out again each frame, after the updates, so a change of state shows
    // without any notice being sent here.
    void LateUpdate() override
    {
        if (element && face) {
            face->SetColor(
                LookColour(GameMapElement::GetSpriteForMapElem(element->IsCompleted(), element->IsUnlocked)));
        }
    }
    std::string TypeName() const override { return "LookTint"; }
};

// Shows how deep along the map the rig stands.
class DepthGauge : public Engine::Component {
public:
    Engine::ObjectRef<GameObject> rig;
    Engine::ObjectRef<UISprite> marker;
    Engine::ObjectRef<Engine::UILabel> readout;
    void LateUpdate() override
    {
        if (!rig || !marker) {
            return;
        }
        const float z = rig->transform().localPosition().z;
        // Maps the rig's z range to 0 to 1, then centres it on the gauge: z 0 puts the marker at
        // -220, z 4 at 0 and z 8 at 220. Nothing is clamped, so a z outside the range carries the
        // marker past the ends.
        const float share = (z - kMinZ) / (kMaxZ - kMinZ);
        marker->transform().SetLocalPosition({0.0f, (share - 0.5f) * kGaugeHeight, 0.0f});
        // The readout is optional; without it the marker still moves.
        if (Engine::UILabel* text = readout.get()) {
            char buffer[32];
            // snprintf cuts off at the buffer's size, so an extreme z gives a shortened text, not
            // an overrun.
            std::snprintf(buffer, sizeof buffer, "z %.1f", z);
            text->SetText(buffer);
        }
    }
    std::string TypeName() const override { return "DepthGauge"; }
};

// A stand-in finger: drags the map for a second, lets go, waits, then taps
// the third button.
class Finger : public Engine::Component {
public:
    Engine::ObjectRef<DragCameraItem> surface;
    Engine::ObjectRef<GameMapElement> target;
    void Update() override
    {
        // One clock runs through all stages, so the times below count from the first update, not
        // from the stage before. At most one stage is passed per update, so even after a long
        // frame the press, a drag and the release still come in order.
        elapsed_ += Engine::Time::unscaledDeltaTime;
        DragCameraItem* s = surface.get();
        if (!s) {
            return;
        }
        if (stage_ == 0 && elapsed_ > 0.3f) {
            s->OnPress(true);
            stage_ = 1;
        } else if (stage_ == 1) {
            // The step is per frame, not per second, so the distance depends on the frame rate:
            // about 78 steps, or 1092 units downwards, at 60 frames a second.
            s->OnDrag({0.0f, -14.0f});
            if (elapsed_ > 1.6f) {
                // The drag is ended before the press is let go, closing the gesture in the reverse
                // of the order it began.
                s->OnDragEnd();
                s->OnPress(false);
                stage_ = 2;
            }
        } else if (stage_ == 2 && elapsed_ > 3.0f) {
            if (GameMapElement* button = target.get()) {
                button->MapElementClicked();
            }
            // Moves on even if the button is gone, so the click is tried once and the finger then
            // stays idle.
            stage_ = 3;
        }
    }
    std::string TypeName() const override { return "Finger"; }

private:
    float elapsed_ = 0.0f;
    int stage_ = 0;
};

}  // namespace

void Build()
{
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Ground", root, {0.2f, 0.36f, 0.24f, 1.0f}, 0);

    GameObject* holder = WidgetKit::Node("FlatMap", root);
    // Inactive while the map is put together, so that GameMap and DragCameraZ do not start with
    // fields unset.
    holder->SetActive(false);
    auto* map = holder->AddComponent<GameMap>();
    std::vector<std::shared_ptr<IRunMission>> missions;
    for (int i = 0; i < kMissions; ++i) {
        // Ids run from FLAT1, and the first kDone missions are complete.
        missions.push_back(std::make_shared<PathMission>("FLAT" + std::to_string(i + 1), i < kDone));
    }
    // The lambda holds its own copy of the list, which keeps the missions alive after Build
    // returns. Callers get copies that share the same mission objects.
    map->missions = [missions] { return missions; };

    // The surface the finger drags, under the buttons.
    UISprite* surface = WidgetKit::Frame("Surface", holder, "PanelFrame", {0.25f, 0.42f, 0.3f, 1.0f}, 320, 620,
                                         {-25, -10, 0}, kDepth);
    WidgetKit::Clickable(surface);
    auto* item = surface->gameObject()->AddComponent<DragCameraItem>();

    GameObject* art = WidgetKit::Node("Map", holder);
    // The buttons hang on the holder and not on this node, so its sideways scale does not stretch
    // them.
    art->transform().SetLocalScale({GameMap::kDesignScale, 1.0f, 1.0f});
    map->Map = art;
    for (int i = 0; i < kMissions; ++i) {
        // The element takes the taps; its face is a child, so the button's
        // own look names (no pictures in this atlas) never blank it.
        GameObject* button = WidgetKit::Node("Level" + std::to_string(i + 1), holder);
        button->transform().SetLocalPosition(kPath[static_cast<std::size_t>(i)]);
        button->AddComponent<Engine::UIWidget>()->SetDimensions(84, 56);
        button->AddComponent<Engine::UICollider>();
        UISprite* face = WidgetKit::Frame("Face", button, "Button", Color::white(), 84, 56, {}, kDepth + 2);
        // Right of centre, clear of the icon that stands on the button.
        WidgetKit::Label("Number", button, 28, 30, 44, {22, 0, 0}, kDepth + 3)->SetText(std::to_string(i + 1));
        auto* element = button->AddComponent<GameMapElement>();
        auto* tint = button->AddComponent<LookTint>();
        tint->element = element;
        tint->face = face;
        // Added in mission order, so an element's index here is its mission's index; the finger's
        // target below relies on this.
        map->mapElements.emplace_back(element);
    }
    UISprite* icon = WidgetKit::Frame("Icon", holder, "PanelFrame", {0.9f, 0.25f, 0.3f, 1.0f}, 30, 40, {}, kDepth + 4);
    map->MapIcon = icon;
    auto* walk = icon->gameObject()->AddComponent<Engine::TweenPosition>();
    // Off at first, so the icon does not slide before something starts the walk.
    walk->SetEnabled(false);
    map->MapIconTween = walk;
    map->CloseButton = WidgetKit::CaptionButton("Close", holder, WidgetKit::kNegative, 52, 52, {160, 320, 0}, "X",
                                                30, kDepth + 2);

    GameObject* rig = WidgetKit::Node("CameraRig", root);
    // Starts midway, at z 4, which leaves room to move in both directions and puts the gauge's
    // marker at its centre.
    rig->transform().SetLocalPosition({0.0f, 0.0f, kMaxZ * 0.5f});
    auto* camera = holder->AddComponent<DragCameraZ>();
    camera->target = rig;
    camera->rootForBounds = holder;
    // The same limits the gauge uses for its scale, so the ends of the rig's range match the ends
    // of the gauge. Change them together through kMinZ and kMaxZ.
    camera->minBound = {0.0f, 0.0f, kMinZ};
    camera->maxBound = {0.0f, 0.0f, kMaxZ};
    item->draggableCamera = camera;

    UISprite* gauge = WidgetKit::Frame("Gauge", root, "PanelFrame", WidgetKit::kPopupFrame, 24,
                                       static_cast<int>(kGaugeHeight), {170, -10, 0}, kDepth + 1);
    auto* depth = gauge->gameObject()->AddComponent<DepthGauge>();
    depth->rig = rig;
    depth->marker = WidgetKit::Frame("Marker", gauge->gameObject(), "WhiteSquare", Color::white(), 20, 12, {},
                                     kDepth + 2);
    depth->readout = WidgetKit::Label("Depth", root, 20, 70, 28, {165, 240, 0}, kDepth + 2);

    auto* finger = root->AddComponent<Finger>();
    finger->surface = item;
    // Missions below kDone are complete, so this index is the first open one. It needs kDone to be
    // less than kMissions, or the access runs past the list.
    finger->target = map->mapElements[kDone];
    // Last, once the map, camera and finger all have their references.
    holder->SetActive(true);
}

}  // namespace FlatMapPrototype
