/*
 * Applies one of two bend settings, with its matching fog density, to the shared render state.
 * Awake loads the menu look, and later changes need a call to LoadSetting.
 */
#include "world/CurveLoader.h"

#include "platform/engine/GameObject.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLook.h"
#include "run/controller/GameManager.h"

CurveLoader::~CurveLoader()
{
    // A newer loader may have taken the pointer, which must then stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void CurveLoader::Awake()
{
    instance = this;
    LoadSetting(GameState::Menu);
}

void CurveLoader::LoadSetting(GameState state)
{
    Engine::CurvedWorldController* curve = Engine::CurvedWorldController::instance();
    // Returning here leaves both bend and fog unchanged, so the two never mix.
    if (!curve || !GameManager::instance) {
        return;
    }
    const bool map = state == GameState::Menu;
    const CurveSetting& setting = map ? mapSetting : roadSetting;
    curve->SetPivot(setting.pivotObject.get());
    curve->SetBend(setting.XBend, setting.YBend, setting.ZBend);
    Engine::WorldLook::Current().fog.density = map ? MapFogSetting : InGameFogSetting;
}
