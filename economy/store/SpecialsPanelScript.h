#pragma once
// The UPGRADES tab of the store: a section of single-use boosters and a
// section of power-up upgrades, each under its header, one store row per
// element. Rows are made only where missing, so showing the tab again or a
// second fill of the same catalogue makes none; each redraw rebinds them to
// the current elements (an upgrade's next level) and hides the mission skip
// once every mission is done. Main thread. Failure: none; without a row
// template the sections stay empty.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class UIScrollView;
class UITable;
}  // namespace Engine
class GameElement;
class StoreItemScript;

class SpecialsPanelScript : public Engine::Component {
public:
    static constexpr int kMaxRowWidth = 510;
    static constexpr float kGridDelay = 0.3f;

    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::UITable> table;
    // Makes one row: an object carrying a StoreItemScript.
    std::function<Engine::GameObject*()> RowTemplate;
    Engine::ObjectRef<Engine::GameObject> SingleUseHeader;
    Engine::ObjectRef<Engine::GameObject> UpgradeHeader;
    std::vector<Engine::ObjectRef<StoreItemScript>> SingleUseItems;
    std::vector<Engine::ObjectRef<StoreItemScript>> Upgrades;
    int rowNum = 1;
    int scrollwidth = 0;

    void PopulateItems();
    void UpdateRowItems();
    void UpdateGrid();
    StoreItemScript* InstantiateRow(std::shared_ptr<GameElement> ge, const std::string& name,
                                    std::vector<Engine::ObjectRef<StoreItemScript>>& list);
    void HandleOnPurchaseDone(const std::string& itemType);

    void Awake() override;
    void OnEnable() override;
    std::string TypeName() const override { return "SpecialsPanelScript"; }

private:
    void PlaceHeader(const Engine::ObjectRef<Engine::GameObject>& header, bool sectionEmpty);
    std::string NextName() { return "00" + std::to_string(rowNum++); }
};
