#pragma once
// The challenge panel, the front end's stations popup: every completed
// station whose box is still to be taken, each with its box button, and the
// current station's row with its progress; it centres on the first
// claimable row past the third and closes itself once a challenge box has
// been opened and none is left. It also holds the 24-hour check that moves
// the daily missions on. Rows come from a named object template and are kept
// for the panel's life. Main thread. Failure: none; a template that makes no
// row is logged and skipped.

#include "missions/daily/ChallengeRowScript.h"
#include "missions/daily/DailyMission.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class ChallengePanelScript : public Engine::Component {
public:
    // The frame's anchor offsets with and without a list above the current row.
    static constexpr int kListBottom = -324;
    static constexpr int kListTop = 376;
    static constexpr int kEmptyBottom = -199;
    static constexpr int kEmptyTop = 251;

    std::string StationRowTemplate;
    std::vector<Engine::ObjectRef<ChallengeRowScript>> StationRowList;
    Engine::ObjectRef<Engine::UIScrollView> ScrollView;
    Engine::ObjectRef<Engine::UIGrid> Grid;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::UICenterOnChild> CenterOn;
    Engine::ObjectRef<ChallengeRowScript> CurrentChallenge;
    Engine::ObjectRef<Engine::UIWidget> Container;
    std::vector<std::shared_ptr<DailyMission>> AllChallenges;

    void CloseButtonTapped();
    void Close();
    void ResetStations();
    void DisplayStations();
    // True when the daily missions moved on.
    bool CheckDailyChallengeTime();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ChallengePanelScript"; }

private:
    ChallengeRowScript* MakeRow(int index);
    Orvel::Subscription closeSubscription_;
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
