/*
 * Shows a dressed figure inside an interface window by drawing a small separate world through its
 * own camera. Build makes the window and that world; the component then owns the world, switching
 * it on and off with itself and destroying it at the end. ShowOutfit creates the figure,
 * re-dresses it, or replaces it when the outfit needs another template, which figureTemplate_
 * remembers between calls.
 */
#include "game/screens/ModelPreview.h"

#include "game/screens/WidgetKit.h"
#include "game/wiring/OutfitDressing.h"
#include "game/wiring/WardrobeWiring.h"

#include "economy/boards/PlayerBoard.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIModelView.h"
#include "profile/PlayerProfile.h"
#include "world/SoundManager.h"

namespace {

// The camera stands level with the figure's middle, far enough that a
// figure on its board (some 2 m) fits the window's height with a margin.
const Engine::Vector3 kCameraAt{0.0f, 0.98f, -6.0f};
constexpr float kCameraPitch = 0.0f;
// At 6 units' distance, 28 degrees cover about 2 x 6 x tan 14 = 2.99 units of height, roughly half
// as much again as a 2 m figure.
constexpr float kFieldOfView = 28.0f;

}  // namespace

// Meant for a parent that is still inactive: world_ is set near the end, and OnEnable needs it to
// switch the world on and make the first figure.
ModelPreview* ModelPreview::Build(Engine::GameObject* parent, int width, int height, Engine::Vector3 at, int depth)
{
    Engine::GameObject* stage = WidgetKit::Node("ModelPreview", parent);
    stage->transform().SetLocalPosition(at);
    auto* window = stage->AddComponent<Engine::UIModelView>();
    window->SetDimensions(width, height);
    window->SetDepth(depth);
    auto* preview = stage->AddComponent<ModelPreview>();

    Engine::GameObject* world = Engine::GameObject::Create("ModelPreviewWorld");
    // The world has no parent and outlives scene loads, so nothing but OnDestroy here removes it.
    Engine::DontDestroyOnLoad(world);
    world->transform().SetPosition(kPlace);
    world->SetActive(false);
    Engine::GameObject* eye = Engine::GameObject::Create("ModelPreviewCamera", &world->transform());
    eye->transform().SetLocalPosition(kCameraAt);
    eye->transform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearFlags = Engine::CameraClearFlags::Nothing;
    // The window draws it; the world's pass must not.
    camera->SetEnabled(false);
    preview->world_ = world;
    window->subject = world;
    window->camera = camera;
    return preview;
}

void ModelPreview::OnEnable()
{
    if (Engine::GameObject* world = world_.get()) {
        world->SetActive(true);
    }
    // An outfit chosen earlier is kept when the screen reopens; only an empty stage falls back to
    // the profile's outfit.
    if (!figure_) {
        ShowOutfit(PlayerProfile::CurrentOutfit());
    }
}

void ModelPreview::OnDisable()
{
    if (Engine::GameObject* world = world_.get()) {
        world->SetActive(false);
    }
}

void ModelPreview::OnDestroy()
{
    // The figure is a child of the world and goes with it.
    if (Engine::GameObject* world = world_.get()) {
        Engine::Destroy(world);
    }
}

void ModelPreview::ShowOutfitId(const std::string& outfitId)
{
    ShowOutfit(outfitId.empty() ? PlayerProfile::CurrentOutfit() : WardRobeManager::GetOutfitById(outfitId));
}

void ModelPreview::ShowOutfit(const std::shared_ptr<Orvel::Core::BaseModel>& record)
{
    Engine::GameObject* world = world_.get();
    if (!world) {
        return;
    }
    const auto outfit = record ? WardrobeWiring::OutfitOf(record) : WardrobeWiring::OutfitOf(PlayerProfile::CurrentOutfit());
    const std::string wanted = WardrobeWiring::MenuTemplateFor(outfit);
    // The same template means the same character, so the figure stays and only changes its look.
    // This path plays no store sound.
    if (figure_ && wanted == figureTemplate_) {
        OutfitDressing::Dress(*figure_, outfit);
        return;
    }
    if (Engine::GameObject* old = figure_.get()) {
        // Stopped before the figure is detached and destroyed, so no dressing routine keeps
        // working on a figure that is leaving.
        OutfitDressing::StopRoutines(*old);
        // Out of the world now, so this frame's drawing shows only the new one.
        old->SetActive(false);
        old->transform().SetParent(nullptr, false);
        Engine::Destroy(old);
    }
    Engine::GameObject* figure = Engine::Instantiate(wanted);
    if (!figure) {
        // Both are cleared together, so the next call finds no figure and tries to create one
        // again.
        figure_.reset();
        figureTemplate_.clear();
        return;
    }
    figure->SetName("PreviewFigure");
    figure->transform().SetParent(&world->transform(), false);
    figure->transform().SetLocalPosition({});
    // Half a turn makes the figure face the camera, which looks along +z from z -6.
    figure->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    if (PlayerBoard* board = figure->GetComponent<PlayerBoard>()) {
        board->storeModel = true;
        // Side on to the camera, so the board shows its length, not its nose.
        if (Engine::GameObject* deck = board->BoardObject.get()) {
            deck->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        }
    }
    OutfitDressing::Dress(*figure, outfit);
    figure_ = figure;
    figureTemplate_ = wanted;
    if (SoundManager* sound = SoundManager::instance; sound && outfit) {
        sound->PlayCharacterSpecificSound("store", outfit->ShortName());
    }
}

PlayerBoard* ModelPreview::Board() const
{
    Engine::GameObject* figure = figure_.get();
    return figure ? figure->GetComponent<PlayerBoard>() : nullptr;
}
