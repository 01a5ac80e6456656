/*
 * Control arrives through RunUILinks::mysteryBox, which points here from Awake to OnDestroy.
 * ShowMysterybox raises showing_ and spends a box, and the popup's button calls Continue, which
 * lowers it and picks the next screen.
 */
#include "game/MysteryBoxStandIn.h"

#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/Object.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"

void MysteryBoxStandIn::Awake() { RunUILinks::mysteryBox.Set(this, this); }

void MysteryBoxStandIn::Start()
{
    // The splash shows the partner's popups on every launch; it is not in
    // the game yet, so the run's end must not wait for them.
    PlayerProfile::SetDidShowVelvo(true);
    PlayerProfile::SetDidShowVelvoCPI(true);
}

void MysteryBoxStandIn::OnDestroy() { RunUILinks::mysteryBox.Clear(this); }

void MysteryBoxStandIn::ShowMysterybox(std::string_view, bool, bool)
{
    PopupManager* popups = PopupManager::Instance;
    // A second call while the notice is up spends nothing, and an empty stock never goes below
    // zero.
    if (showing_ || !popups || PlayerProfile::MysteryBox() <= 0) {
        return;
    }
    showing_ = true;
    PlayerProfile::SetMysteryBox(PlayerProfile::MysteryBox() - 1);
    PlayerProfile::SetMysteryBoxesOpened(PlayerProfile::MysteryBoxesOpened() + 1);
    // The popup may outlive this component, so its callback holds a checked reference rather than
    // a bare pointer.
    Engine::ObjectRef<MysteryBoxStandIn> self(this);
    popups->ShowSingleButtonPopup(kWonText, GameMessages::Ok(), [self](bool) {
        if (self) {
            self->Continue();
        }
    });
}

void MysteryBoxStandIn::Continue()
{
    if (!showing_) {
        return;
    }
    // Lowered before the interface check; otherwise a missing RunUIManager would leave showing_
    // set and block later boxes.
    showing_ = false;
    RunUIManager* ui = RunUIManager::instance;
    if (!ui) {
        return;
    }
    const GameManager* manager = GameManager::instance;
    if (manager && manager->AllowInfiniteRun) {
        ui->ShowGameOverScreen();
    } else {
        ui->HomeButtonTapped();
    }
}
