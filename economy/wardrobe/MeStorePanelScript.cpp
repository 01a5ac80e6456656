/*
 * Switches a store screen between a characters tab and a boards tab. Awake finds the button
 * widgets that are later recoloured, Start attaches the click handlers, and enabling the panel
 * refreshes the balances and opens the characters tab. ShowCharacters and ShowBoards each hide the
 * other screen and recolour both buttons, so one tab is lit at a time. ShowGameElement builds on
 * them: it opens the tab that fits an element's type, then asks that tab's switcher to scroll to
 * it.
 */
#include "economy/wardrobe/MeStorePanelScript.h"

#include "economy/boards/BoardSwitcher.h"
#include "economy/boards/PlayerBoard.h"
#include "economy/store/MainStorePanelScript.h"
#include "economy/store/StorePanelScript.h"
#include "economy/wardrobe/WardRobeSwitcher.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "profile/GameElement.h"
#include "profile/GameElementType.h"
#include "ui/frontend/home/HUDScript.h"

namespace {

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

}  // namespace

void MeStorePanelScript::Awake()
{
    if (CharactersButton) {
        btn_Characters = CharactersButton->GetComponent<Engine::UIButton>();
    }
    if (BoardsButton) {
        btn_Boards = BoardsButton->GetComponent<Engine::UIButton>();
    }
}

void MeStorePanelScript::Start()
{
    // The handlers hold an object reference instead of a bare this and test it on each click, as
    // the listeners sit on other objects that may outlive this panel.
    Engine::ObjectRef<MeStorePanelScript> self(this);
    if (CharactersButton) {
        Engine::UIEventListener::Get(CharactersButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->ShowCharacters();
            }
        };
    }
    if (BoardsButton) {
        Engine::UIEventListener::Get(BoardsButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->ShowBoards();
            }
        };
        // No board screen, no way in.
        if (Engine::Transform* parent = BoardsButton->transform().parent(); parent && !BoardsScreen) {
            parent->gameObject()->SetActive(false);
        }
    }
    for (const auto& button : {CoinStoreButton, MirselStoreButton}) {
        if (!button) {
            continue;
        }
        // Worked out here and captured by value, because the list and its loop variable are gone
        // by the time of a click. The store itself is looked up at the click, so it need not exist
        // yet.
        const bool mirsel = button == MirselStoreButton;
        Engine::UIEventListener::Get(button.get())->onClick = [mirsel](Engine::GameObject*) {
            if (MainStorePanelScript* store = MainStorePanelScript::instance) {
                store->ShowCoinStore(false, mirsel);
            }
        };
    }
}

void MeStorePanelScript::OnEnable()
{
    for (const auto& hud : {CoinHUD, MirselHUD}) {
        if (hud) {
            hud->UpdateHUD();
        }
    }
    // CharacterPanel is a separate object that OnDisable switches off, so it has to be switched on
    // again here before the tab is chosen.
    SetActive(CharacterPanel, true);
    ShowCharacters();
}

void MeStorePanelScript::OnDisable()
{
    SetActive(CharactersScreen, false);
    SetActive(BoardsScreen, false);
    SetActive(CharacterPanel, false);
}

void MeStorePanelScript::ShowCharacters()
{
    StorePanelScript::ChangeButtonColor(btn_Characters.get(), UnSelectedColor);
    StorePanelScript::ChangeButtonColor(btn_Boards.get(), UnSelectedColor);
    SetActive(BoardsScreen, false);
    StorePanelScript::ChangeButtonColor(btn_Characters.get(), SelectedColor);
    SetActive(CharactersScreen, true);
}

void MeStorePanelScript::ShowBoards()
{
    // Leaves before anything is hidden, so without a board screen the characters tab stays as it
    // was.
    if (!BoardsScreen) {
        return;
    }
    SetActive(CharactersScreen, false);
    StorePanelScript::ChangeButtonColor(btn_Characters.get(), UnSelectedColor);
    StorePanelScript::ChangeButtonColor(btn_Boards.get(), UnSelectedColor);
    // Handed over before the screen is activated, so whatever the screen runs on being enabled
    // already finds the board.
    if (bSwitcher && storePlayerBoard) {
        bSwitcher->StorePlayerBoard = storePlayerBoard();
    }
    SetActive(BoardsScreen, true);
    StorePanelScript::ChangeButtonColor(btn_Boards.get(), SelectedColor);
}

void MeStorePanelScript::ShowGameElement(const std::shared_ptr<GameElement>& element)
{
    // A null element or one without a type becomes an empty string, so the comparisons below need
    // no null checks.
    const std::string type = element ? element->Type().value_or("") : "";
    if (type == GameElementType::Outfit) {
        // The tab is opened first, so the switcher scrolls on a screen that is already active.
        ShowCharacters();
        if (wRobeSwitcher) {
            wRobeSwitcher->ScrollToGameElement(element);
        }
    } else if (type == GameElementType::Frisbee && BoardsScreen) {
        ShowBoards();
        if (bSwitcher) {
            bSwitcher->ScrollToGameElement(element);
        }
    }
}
