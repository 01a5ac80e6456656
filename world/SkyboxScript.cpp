/*
 * Chooses one of two sky presets by exact environment name and copies it field by field into the
 * current world look.
 */
#include "world/SkyboxScript.h"

#include "platform/render/WorldLook.h"

void SkyboxScript::LoadSetting(std::string_view envType)
{
    SetMaterial(envType == kExteriorEnvironment ? exteriorSetting : defaultSetting);
}

// Can also be called directly with another preset; it replaces the sky values set before.
void SkyboxScript::SetMaterial(const SkySettings& setting)
{
    Engine::WorldLook& look = Engine::WorldLook::Current();
    look.sky.intensity = setting.Intensity;
    look.sky.groundExponent = setting.GroundExponent;
    look.sky.skyExponent = setting.SkyExponent;
    look.sky.skyColor = setting.SkyColor;
    look.sky.horizonColor = setting.HorizonColor;
    look.sky.groundColor = setting.GroundColor;
    look.fog.color = setting.HorizonColor;
}
