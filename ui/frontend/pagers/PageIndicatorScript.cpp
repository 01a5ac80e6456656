/*
 * Switches a dot's glow object on and off; with no glow set, both calls do nothing.
 */
#include "ui/frontend/pagers/PageIndicatorScript.h"

#include "platform/engine/GameObject.h"

void PageIndicatorScript::ShowGlow()
{
    if (Engine::GameObject* glow = m_Glow.get()) {
        glow->SetActive(true);
    }
}

void PageIndicatorScript::HideGlow()
{
    if (Engine::GameObject* glow = m_Glow.get()) {
        glow->SetActive(false);
    }
}
