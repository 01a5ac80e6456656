#pragma once
// The pack list of the store's STORE tab: the coin packs or the mirsel packs
// of the catalogue, one store row each. Rows are made once and reused across
// both lists: a shorter list hides the rows beyond it, a longer one makes
// only the missing rows. Main thread. Failure: none; without a row template
// no rows are made, and an empty list hides them all.

#include "economy/store/Store.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class UIPanel;
class UIScrollView;
class UITable;
}  // namespace Engine
class GameElement;
class StoreItemScript;

class CoinsPanelScript : public Engine::Component {
public:
    static constexpr float kGridDelay = 0.2f;

    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::UITable> table;
    // Makes one row: an object carrying a StoreItemScript.
    std::function<Engine::GameObject*()> rowTemplate;
    // Rows made so far, in the order they were made.
    std::vector<Engine::ObjectRef<StoreItemScript>> AllItems;
    int rowNum = 1;

    void Show(bool isMirsel);
    void UpdateItems(const std::vector<Orvel::Store::Item>& items);
    StoreItemScript* InstantiateRow(int number, std::shared_ptr<GameElement> element);
    void UpdateGrid();
    // A new row for every item, whatever exists; no screen calls it.
    void PopulateItems(const std::vector<Orvel::Store::Item>& items);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "CoinsPanelScript"; }

private:
    int ClipWidth() const;
};
