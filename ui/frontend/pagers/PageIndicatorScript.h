#pragma once
// One page dot of a pager: its glow shows while its page is the one in the
// middle. Main thread only. Nothing fails: without a glow nothing shows.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class GameObject;
}

class PageIndicatorScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> m_Glow;

    void ShowGlow();
    void HideGlow();
    std::string TypeName() const override { return "PageIndicatorScript"; }
};
