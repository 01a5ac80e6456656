#include "world/MaterialOffsetMovementScript.h"

#include "platform/engine/Time.h"

void MaterialOffsetMovementScript::LateUpdate()
{
    if (m_Scrolling) {
        offset_ = OffsetAt(Engine::Time::time);
    }
}
