#pragma once
// The board screen, the boards tab of the wardrobe: a carousel of board
// buttons that snaps one to the centre, the store figure riding the chosen
// board with its idle sound looping, and the details of that board (name,
// property text, and its place in the buy order: try-out, owned, on sale,
// videos, level lock, price, or coming soon). The buy button carries the
// order out as the wardrobe's does (StoreBuyOrder); selecting or buying a
// board announces nothing. Main thread. Failure: a refused purchase or offer
// opens the shortfall popup and changes nothing; an unwatched video counts
// nothing; a rent that cannot start leaves all as it was.

#include "economy/store/StoreCarousel.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class UICenterOnChild;
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace Engine
class Board;
class BoardButton;
class GameElement;
class PlayerBoard;

class BoardSwitcher : public Engine::Component {
public:
    std::vector<std::shared_ptr<Board>> AllBoards;
    std::shared_ptr<Board> SelectedBoard;
    std::vector<Engine::ObjectRef<BoardButton>> BoardButtonLists;
    // Makes one carousel button: an object carrying a BoardButton.
    std::function<Engine::GameObject*()> BoardButtonTemplate;
    Engine::ObjectRef<Engine::UIGrid> grid;
    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::UICenterOnChild> CenterOn;
    // The board under the store figure; set by the wardrobe as the tab opens.
    Engine::ObjectRef<PlayerBoard> StorePlayerBoard;
    Engine::ObjectRef<Engine::GameObject> BuyButton;
    Engine::ObjectRef<Engine::UILabel> BuyButtonLabel;
    Engine::ObjectRef<Engine::UILabel> SimpleButtonLabel;
    Engine::ObjectRef<Engine::GameObject> CurrencyIconSprite;
    Engine::ObjectRef<Engine::GameObject> VideoIcon;
    Engine::ObjectRef<Engine::UILabel> StruckOutPriceLabel;
    Engine::ObjectRef<Engine::GameObject> OnSaleSprite;
    Engine::ObjectRef<Engine::UILabel> BoardNameLabel;
    Engine::ObjectRef<Engine::UILabel> BoardPropLabel;
    Engine::ObjectRef<Engine::UILabel> TryLabel;
    Engine::ObjectRef<Engine::UILabel> TimeLabel;
    Engine::ObjectRef<Engine::UILabel> UnlockLabel;
    // The unlock effect and sound after a purchase; unset: none.
    std::function<void()> unlockEffect;

    void PurchaseButtonTapped();
    void BoardButtonTapped(BoardButton* button);
    void DragFinished();
    void DragStarted() {}
    void ScrollToGameElement(const std::shared_ptr<GameElement>& element);
    void UpdateItem(std::string_view boardId);
    void UpdateUIWithCurrentBoard();
    void PopulateBoardDetails(const std::shared_ptr<Board>& board);
    void UpdateStoreBoard(const Board& board);
    bool canWatchAd() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "BoardSwitcher"; }

private:
    StoreCarousel Carousel() const { return {grid, scrollView, CenterOn}; }
    void PopulateBoards();
    void CentreOnCurrent();
    void ShowCentred(Engine::GameObject* centred);
    void Ride(const Board& board);
    void WatchVideo();
    void PurchaseCompleted(bool success);
    std::shared_ptr<Board> CurrentBoard() const;

    // A board asked for before the carousel could centre on it.
    std::string pendingId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
