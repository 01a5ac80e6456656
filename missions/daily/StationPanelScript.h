#pragma once
// The stations panel: the active daily set as a column of stations in sort
// order, the villain marker on the current one. Rows are made from a named
// object template (20 at the first showing, more when a set has more) and
// kept for the panel's life; hidden, the panel hides them all. Main thread.
// Failure: none; no active set shows no rows, and a template that makes
// nothing or no row script is logged and skipped.

#include "missions/daily/StationRowScript.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIScrollView.h"

#include <string>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class StationPanelScript : public Engine::Component {
public:
    static constexpr int kInitialRows = 20;

    std::string StationRowTemplate;
    std::vector<Engine::ObjectRef<StationRowScript>> StationRowList;
    Engine::ObjectRef<Engine::UIScrollView> ScrollView;
    Engine::ObjectRef<Engine::UIGrid> Grid;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::GameObject> VashkoSprite;

    void CloseButtonTapped();
    void ResetStations();
    void DisplayStations();
    void AddVashkoToRow(StationRowScript& row);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "StationPanelScript"; }

private:
    StationRowScript* MakeRow(int index, bool hidden);
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
