/*
 * Copies its fields into the shared look; later edits need another Apply.
 */
#include "platform/render/WorldLookSettings.h"

namespace Engine {

void WorldLookSettings::Apply() const
{
    WorldLook& look = WorldLook::Current();
    look.fog = fog;
    look.sky = sky;
    look.light = light;
}

}  // namespace Engine
