/*
 * Draws a power-up's upgrade levels as a row of toggles: SetItem keeps the power-up and redraws,
 * and UpdateUI tops up the row, sets each toggle and has the grid lay them out.
 */
#include "profile/PickupProgressBarScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIToggle.h"

void PickupProgressBarScript::SetItem(std::shared_ptr<const Pickup> item)
{
    m_pickupItem = std::move(item);
    UpdateUI();
}

void PickupProgressBarScript::UpdateUI()
{
    // No power-up counts as no levels, so SetItem with null hides the whole row.
    const std::vector<std::shared_ptr<PickupLevel>> levels =
        m_pickupItem ? m_pickupItem->UpgradeLevels() : std::vector<std::shared_ptr<PickupLevel>>{};
    Engine::UIGrid* grid = progressGrid.get();
    while (grid != nullptr && ProgressObjects.size() < levels.size()) {
        Engine::GameObject* toggle = Engine::Instantiate(ProgressBarTemplate);
        if (toggle == nullptr) {
            break;
        }
        toggle->transform().SetParent(&grid->transform(), false);
        toggle->transform().SetLocalScale(Engine::Vector3::one());
        toggle->transform().SetLocalPosition(Engine::Vector3::zero());
        ProgressObjects.emplace_back(toggle);
    }
    for (std::size_t i = 0; i < ProgressObjects.size(); ++i) {
        Engine::GameObject* object = ProgressObjects[i].get();
        if (object == nullptr) {
            continue;
        }
        // With 5 toggles kept and 3 levels now, toggles 3 and 4 are switched off and hidden;
        // testing inUse first also keeps levels[i] within its end.
        const bool inUse = i < levels.size();
        if (auto* toggle = object->GetComponentInChildren<Engine::UIToggle>(true)) {
            toggle->Set(inUse && levels[i]->IsPurchased());
        }
        object->SetActive(inUse);
    }
    // Hidden toggles drop out of the layout, so lay out after every change.
    if (grid != nullptr) {
        grid->Reposition();
    }
}
