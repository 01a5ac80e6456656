/*
 * Switches the store panel between the in-app screen and the wardrobe by activating their objects
 * and recolouring the shared backdrop. The packs can open with the wardrobe still active under
 * them, and HomeButtonTapped reads those active flags to decide between stepping back and closing.
 * Enabling and disabling the panel takes the home over and gives it back.
 */
#include "economy/store/MainStorePanelScript.h"

#include "economy/store/StorePanelScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/controller/GameState.h"
#include "ui/frontend/home/MainPanelScript.h"
#include "ui/frontend/map/LevelMap.h"

void MainStorePanelScript::Start()
{
    instance = this;
    // The click handler holds a reference it can test, not a bare pointer, so a tap after this
    // panel is gone does nothing.
    Engine::ObjectRef<MainStorePanelScript> self(this);
    if (HomeButton) {
        Engine::UIEventListener::Get(HomeButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->HomeButtonTapped();
            }
        };
    }
}

void MainStorePanelScript::OnDestroy()
{
    // If another panel has taken the static pointer in its own Start, destroying this one must
    // leave it set.
    if (instance == this) {
        instance = nullptr;
    }
}

void MainStorePanelScript::OnEnable()
{
    if (BG) {
        BG->gameObject()->SetActive(true);
    }
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowHomeScreenAnimation(false);
    }
    if (LevelMap* map = LevelMap::instance; map && map->isShowing()) {
        map->Hide();
    }
}

// Saving sits here rather than in HomeButtonTapped, so hiding the panel by another route saves
// too. A level map hidden by OnEnable is not shown again.
void MainStorePanelScript::OnDisable()
{
    if (BG) {
        BG->gameObject()->SetActive(false);
    }
    PlayerProfile::PersistMissionCompletion();
    if (MainPanelScript* home = MainPanelScript::instance) {
        home->ShowHomeScreenAnimation(true);
        home->UpdateMutliplier();
    }
}

void MainStorePanelScript::SetBackground(Engine::Color colour)
{
    if (BG) {
        BG->SetColor(colour);
    }
}

void MainStorePanelScript::ShowInApp(bool value)
{
    if (InAppStoreScreen) {
        InAppStoreScreen->gameObject()->SetActive(value);
    }
}

void MainStorePanelScript::ShowInAppStore()
{
    ShowInApp(true);
    if (MeStoreScreen) {
        MeStoreScreen->SetActive(false);
    }
    SetBackground(SpecialsBg);
}

void MainStorePanelScript::ShowMeStore()
{
    ShowInApp(false);
    if (MeStoreScreen) {
        MeStoreScreen->SetActive(true);
    }
    SetBackground(CharacterStoreBG);
}

void MainStorePanelScript::ShowMeStoreWithItem(const std::shared_ptr<GameElement>& element)
{
    ShowMeStore();
    if (showGameElement) {
        showGameElement(element);
    }
}

// With shouldHideMeStore false, an open wardrobe stays active under the packs, which is what lets
// HomeButtonTapped return to it.
void MainStorePanelScript::ShowCoinStore(bool shouldHideMeStore, bool isMirsel)
{
    ShowInApp(true);
    if (shouldHideMeStore && MeStoreScreen) {
        MeStoreScreen->SetActive(false);
    }
    SetBackground(SpecialsBg);
    if (InAppStoreScreen) {
        if (isMirsel) {
            InAppStoreScreen->GoToDiamondStore();
        } else {
            InAppStoreScreen->GoToCoinStore();
        }
    }
}

void MainStorePanelScript::HomeButtonTapped()
{
    StorePanelScript* inApp = InAppStoreScreen.get();
    // A hidden in-app screen does not count, whatever tab it reports, so a tap in the wardrobe
    // alone goes on to close the panel.
    if (inApp && inApp->gameObject()->activeInHierarchy() && inApp->isInCoinStore()) {
        if (MeStoreScreen && MeStoreScreen->activeInHierarchy()) {
            // The packs were opened from the wardrobe, which lies below them.
            ShowInApp(false);
        } else {
            inApp->GoToUpgradesStore();
        }
        return;
    }
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::Menu);
    }
    ShowInApp(false);
    if (MeStoreScreen) {
        MeStoreScreen->SetActive(false);
    }
    gameObject()->SetActive(false);
}
