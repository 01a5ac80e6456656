#include "game/wiring/WorldLookWiring.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "run/controller/GameManager.h"
#include "run/RunServices.h"
#include "run/cutscene/TimeLineController.h"
#include "world/CurveLoader.h"
#include "world/ResizeCameraViewPort.h"
#include "world/SkyboxScript.h"

#include <optional>

namespace WorldLookWiring {

namespace {

Engine::ObjectRef<SkyboxScript>& Sky()
{
    static Engine::ObjectRef<SkyboxScript> sky;
    return sky;
}

// The run controller offers no hook on a change of state, so the presets
// look once a frame; a compare costs less than a seam through the run core.
class WorldLookStateFollower : public Engine::Component {
public:
    void LateUpdate() override
    {
        const GameManager* manager = GameManager::instance;
        CurveLoader* loader = CurveLoader::instance;
        if (!manager || !loader) {
            return;
        }
        const GameState state = LookState(manager->m_GameState);
        if (applied_ == state && loader_ == loader && manager_ == manager) {
            return;
        }
        loader->LoadSetting(state);
        applied_ = state;
        loader_ = loader;
        manager_ = manager;
    }
    std::string TypeName() const override { return "WorldLookStateFollower"; }

private:
    // A cutscene is part of play, not of the home screen: before a run the
    // controller still says Menu, and the home screen's thick fog would bury
    // the cutscene's set.
    static GameState LookState(GameState state)
    {
        const TimeLineController* cutscenes = TimeLineController::instance;
        if (state == GameState::Menu && cutscenes && cutscenes->loadedTimeLine) {
            return GameState::GamePlay;
        }
        return state;
    }

    std::optional<GameState> applied_;
    const CurveLoader* loader_ = nullptr;
    const GameManager* manager_ = nullptr;
};

// Indoors: a pale, hazy sky over a grey-blue ground.
SkySettings DefaultSky()
{
    SkySettings s;
    s.SkyColor = {0.33f, 0.62f, 0.93f, 1.0f};
    s.HorizonColor = {0.78f, 0.88f, 0.97f, 1.0f};
    s.GroundColor = {0.55f, 0.6f, 0.62f, 1.0f};
    s.SkyExponent = 1.5f;
    s.GroundExponent = 1.0f;
    s.Intensity = 1.0f;
    return s;
}

// Outside: a deeper sky over a warm, sunlit horizon and green-brown fields.
SkySettings ExteriorSky()
{
    SkySettings s;
    s.SkyColor = {0.2f, 0.5f, 0.92f, 1.0f};
    s.HorizonColor = {0.96f, 0.9f, 0.78f, 1.0f};
    s.GroundColor = {0.45f, 0.52f, 0.34f, 1.0f};
    s.SkyExponent = 2.0f;
    s.GroundExponent = 1.2f;
    s.Intensity = 1.0f;
    return s;
}

}  // namespace

void Wire()
{
    RunServices::Get().loadSkySetting = [](std::string_view env) {
        if (SkyboxScript* sky = Sky().get()) {
            sky->LoadSetting(env);
        }
    };
}

void Build(Engine::GameObject* pivot)
{
    Engine::GameObject* presets = Engine::GameObject::Create("World Look Presets");
    auto* sky = presets->AddComponent<SkyboxScript>();
    sky->defaultSetting = DefaultSky();
    sky->exteriorSetting = ExteriorSky();
    sky->LoadSetting("default");
    Sky() = sky;

    // The loader applies the home screen's look as it wakes, so its
    // settings are filled while it sleeps.
    presets->SetActive(false);
    auto* curve = presets->AddComponent<CurveLoader>();
    // The home screen drops the far track away sooner than the run does.
    curve->mapSetting = {pivot, 0.25f, 0.9f, 0.0f};
    curve->roadSetting = {pivot, 0.25f, 0.6f, 0.0f};
    presets->AddComponent<WorldLookStateFollower>();
    presets->SetActive(true);

    if (pivot && pivot->GetComponent<Engine::Camera>() && !pivot->GetComponent<ResizeCameraViewPort>()) {
        pivot->AddComponent<ResizeCameraViewPort>();
    }
}

}  // namespace WorldLookWiring
