/*
 * Switches the store screen between the upgrades list and one pack list that serves both
 * currencies. Awake caches two of the tab buttons, Start wires the taps, and each enable refreshes
 * the balances and selects the upgrades tab. Both tap handlers set the title, plus signs, tab
 * colours and the list on show; the Go functions in the header call these handlers directly, so
 * code and taps take the same path.
 */
#include "economy/store/StorePanelScript.h"

#include "economy/store/CoinsPanelScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "ui/frontend/home/HUDScript.h"

namespace {

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

void PlusSign(const Engine::ObjectRef<HUDScript>& hud, bool value)
{
    if (hud) {
        hud->ShowPlusSign(value);
    }
}

}  // namespace

void StorePanelScript::Awake()
{
    if (UpgradesButton) {
        btn_Characters = UpgradesButton->GetComponent<Engine::UIButton>();
    }
    if (InAppStoreButton) {
        btn_Specials = InAppStoreButton->GetComponent<Engine::UIButton>();
    }
}

void StorePanelScript::Start()
{
    // The handlers capture an ObjectRef and test it, so a tap arriving after the panel is gone
    // does nothing.
    Engine::ObjectRef<StorePanelScript> self(this);
    if (UpgradesButton) {
        Engine::UIEventListener::Get(UpgradesButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->UpgradesButtonTapped();
            }
        };
    }
    for (const auto& button : {InAppStoreButton, DiamondsStoreButton}) {
        if (button) {
            Engine::UIEventListener::Get(button.get())->onClick = [self](Engine::GameObject* tapped) {
                if (self) {
                    self->InAppStoreButtonTapped(tapped);
                }
            };
        }
    }
}

void StorePanelScript::OnEnable()
{
    for (const auto& hud : {CoinHUD, MirselHUD}) {
        if (hud) {
            hud->UpdateHUD();
        }
    }
    UpgradesButtonTapped();
}

void StorePanelScript::OnDisable()
{
    SetActive(UpgradesScreen, false);
    if (InAppsScreen) {
        InAppsScreen->gameObject()->SetActive(false);
    }
}

void StorePanelScript::UpgradesButtonTapped()
{
    if (HeaderLabel) {
        HeaderLabel->SetText(kUpgradesTitle);
    }
    PlusSign(CoinHUD, true);
    PlusSign(MirselHUD, true);
    // Dims all the tabs before one is lit, so the tab left behind does not stay highlighted.
    ResetButtons();
    if (InAppsScreen) {
        InAppsScreen->gameObject()->SetActive(false);
    }
    if (showTabs) {
        ChangeButtonColor(btn_Characters.get(), SelectedColor);
    }
    SetActive(UpgradesScreen, true);
}

void StorePanelScript::InAppStoreButtonTapped(Engine::GameObject* tapped)
{
    if (HeaderLabel) {
        HeaderLabel->SetText(kStoreTitle);
    }
    ResetButtons();
    if (showTabs) {
        // The tab tapped lights up, so the mirsel packs are not shown under COINS.
        Engine::UIButton* tab = tapped ? tapped->GetComponent<Engine::UIButton>() : nullptr;
        ChangeButtonColor(tab ? tab : btn_Specials.get(), SelectedColor);
    }
    // The balance on show leads to the other currency's packs.
    const bool isMirsel = tapped != InAppStoreButton.get();
    // Tapping the coin button makes isMirsel false, so the coin balance loses its plus sign and
    // the mirsel balance gains it; the mirsel button does the reverse.
    PlusSign(CoinHUD, isMirsel);
    PlusSign(MirselHUD, !isMirsel);
    if (InAppsScreen) {
        InAppsScreen->Show(isMirsel);
    }
    SetActive(UpgradesScreen, false);
}

// True for either currency's packs. activeInHierarchy also depends on the parents, so a hidden
// store screen gives false even if the list itself was left active.
bool StorePanelScript::isInCoinStore() const { return InAppsScreen && InAppsScreen->gameObject()->activeInHierarchy(); }

void StorePanelScript::ResetButtons()
{
    if (showTabs) {
        ChangeButtonColor(btn_Characters.get(), UnSelectedColor);
        ChangeButtonColor(btn_Specials.get(), UnSelectedColor);
        if (DiamondsStoreButton) {
            ChangeButtonColor(DiamondsStoreButton->GetComponent<Engine::UIButton>(), UnSelectedColor);
        }
    }
}

void StorePanelScript::ChangeButtonColor(Engine::UIButton* button, Engine::Color colour)
{
    if (!button) {
        return;
    }
    // The default colour is the one the normal state shows, so it is set first and the state then
    // applied.
    button->SetDefaultColor(colour);
    button->SetState(Engine::UIButton::State::Normal, true);
}
