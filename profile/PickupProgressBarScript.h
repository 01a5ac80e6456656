#pragma once
// One upgrade row of the store: a toggle per upgrade level of a power-up,
// made from the scene's template under the row's grid and switched on for
// the levels the player has bought. The row only ever adds toggles; when it
// is reused for a power-up with fewer upgrade levels, the extra toggles are
// switched off and hidden. Main thread. A template that cannot be built
// leaves the row short (the engine logs the name).

#include "profile/Pickup.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UIGrid;
class UIScrollView;
}  // namespace Engine

class PickupProgressBarScript : public Engine::Component {
public:
    // Set by the scene.
    Engine::ObjectRef<Engine::UIScrollView> progressScrollView;
    Engine::ObjectRef<Engine::UIGrid> progressGrid;
    std::string ProgressBarTemplate;

    std::vector<Engine::ObjectRef<Engine::GameObject>> ProgressObjects;

    const std::shared_ptr<const Pickup>& Item() const { return m_pickupItem; }
    void SetItem(std::shared_ptr<const Pickup> item);
    void UpdateUI();

    std::string TypeName() const override { return "PickupProgressBarScript"; }

private:
    std::shared_ptr<const Pickup> m_pickupItem;
};
