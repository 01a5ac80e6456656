/*
 * Fills the challenge panel each time it is enabled and hides its rows when it is disabled.
 * OnEnable binds the handlers, fetches the missions to list, gives each one a row, then scrolls to
 * a claimable row, refreshes the current mission's row and sizes the frame. Rows are matched to
 * missions by index and reused between openings, with new ones made only when the list outgrows
 * them. Closing comes from the button or from a message, and both end in Close.
 */
#include "missions/daily/ChallengePanelScript.h"

#include "missions/daily/DailyMissionManager.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUIManager.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIDragScrollView.h"

namespace Orvel::QuormKodran::Missions {

void ChallengePanelScript::Start()
{
    // OnEnable calls this as well, so the flag keeps a second run from adding another click
    // handler and subscription.
    if (bound_) {
        return;
    }
    bound_ = true;
    // The handlers hold a reference that they check on each call, not a plain this, so one that
    // runs after the panel is gone does nothing.
    Engine::ObjectRef<ChallengePanelScript> self(this);
    if (Engine::UIButton* button = CloseButton ? CloseButton->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (ChallengePanelScript* panel = self.get()) {
                panel->CloseButtonTapped();
            }
        });
    }
    closeSubscription_ = Orvel::MessageBroker::Subscribe(
        Orvel::Messages::CloseChallenge, [self](std::string_view, const Orvel::MessageParameters*) {
            ChallengePanelScript* panel = self.get();
            // A hidden panel ignores the message, and with boxes left to open the panel stays up
            // for the next one.
            if (panel && panel->gameObject()->activeInHierarchy() && PlayerProfile::ChallengeMysteryBoxes() <= 0) {
                panel->Close();
            }
        });
}

void ChallengePanelScript::CloseButtonTapped() { Close(); }

void ChallengePanelScript::Close()
{
    // Closed during a run, the run's own box and result take over.
    const GameManager* manager = GameManager::instance;
    if (manager && manager->m_GameState == GameState::GamePlay) {
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->CheckForMysterybox();
        }
    }
    gameObject()->SetActive(false);
}

void ChallengePanelScript::OnEnable()
{
    // The handlers must be in place before the rows show, whether or not the engine has called
    // Start yet.
    Start();
    AllChallenges = DailyMissionManager::DispChallenges();
    DisplayStations();
    for (const auto& row : StationRowList) {
        const auto& mission = row ? row->StationMission() : nullptr;
        if (mission && PlayerProfile::CanClaimChallenge(mission->MissionId())) {
            if (mission->SortId() > 3 && CenterOn) {
                CenterOn->CenterOn(&row->transform());
            }
            // The search ends at the first claimable row even when that row needs no centring:
            // with claimable rows at sort ids 2 and 5, the view stays at the top.
            break;
        }
    }
    // There may be no active mission. The row then gets null, which it accepts, and the note below
    // reports an empty id.
    if (ChallengeRowScript* current = CurrentChallenge.get()) {
        current->SetStationMission(DailyMissionManager::ActiveMission());
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        const auto active = DailyMissionManager::ActiveMission();
        ui->Note({{"e", "stations_panel"},
                  {"listed", AllChallenges.size()},
                  {"current", active ? active->MissionId() : std::string()}});
    }
    if (Engine::UIWidget* frame = Container.get()) {
        const bool listed = !AllChallenges.empty();
        frame->bottomAnchor.absolute = listed ? kListBottom : kEmptyBottom;
        frame->topAnchor.absolute = listed ? kListTop : kEmptyTop;
        // The new offsets are applied by this call, so both must be set before it.
        frame->UpdateAnchors();
    }
}

void ChallengePanelScript::OnDisable() { ResetStations(); }

ChallengeRowScript* ChallengePanelScript::MakeRow(int index)
{
    Engine::GameObject* object = Engine::Templates::Has(StationRowTemplate)
                                     ? Engine::Instantiate(StationRowTemplate)
                                     : nullptr;
    ChallengeRowScript* row = object ? object->GetComponent<ChallengeRowScript>() : nullptr;
    if (!row) {
        Engine::Debug::LogWarning("[ChallengePanelScript] the row template \"" + StationRowTemplate +
                                  "\" makes no challenge row");
        return nullptr;
    }
    object->SetName(std::to_string(index));
    // The row goes on the end of the list, which matches its index because DisplayStations asks
    // for rows in rising order. A failed row returns earlier and leaves the list as it was.
    StationRowList.emplace_back(row);
    if (Engine::UIGrid* grid = Grid.get()) {
        object->transform().SetParent(&grid->transform(), false);
    }
    if (auto* drag = object->GetComponent<Engine::UIDragScrollView>()) {
        drag->scrollView = ScrollView;
    }
    object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return row;
}

void ChallengePanelScript::ResetStations()
{
    // Rows are hidden, not destroyed, and stay in the list so that DisplayStations can turn them
    // on again.
    for (const auto& row : StationRowList) {
        if (row) {
            row->gameObject()->SetActive(false);
        }
    }
}

void ChallengePanelScript::DisplayStations()
{
    const std::size_t n = AllChallenges.size();
    for (std::size_t i = 0; i < n; ++i) {
        // With two rows held and three missions, indexes 0 and 1 are reused and 2 is made. A held
        // reference whose row is gone gives null without a replacement, so that mission is skipped
        // and the later indexes still match.
        ChallengeRowScript* row = i < StationRowList.size() ? StationRowList[i].get() : nullptr;
        if (row) {
            row->gameObject()->SetActive(true);
        } else if (i >= StationRowList.size()) {
            row = MakeRow(static_cast<int>(i));
        }
        if (!row) {
            continue;
        }
        row->SetStationMission(AllChallenges[i]);
        // Every row but the last shows its line: for three missions, rows 0 and 1 do and row 2
        // does not.
        row->UpdateLine(i + 1 != n);
    }
    // The grid places the rows before the scroll view resets, so the view starts from the final
    // layout.
    if (Engine::UIGrid* grid = Grid.get()) {
        grid->Reposition();
    }
    if (Engine::UIScrollView* view = ScrollView.get()) {
        view->ResetPosition();
    }
}

bool ChallengePanelScript::CheckDailyChallengeTime() { return DailyMissionManager::CheckDailyChallengeTime(); }

}  // namespace Orvel::QuormKodran::Missions
