/*
 * Runs the board screen: a carousel of board buttons, a details panel and one action button whose
 * meaning depends on the board shown. SelectedBoard is what a purchase acts on, while the
 * profile's current board id says what the player rides. Taps and carousel centring both set
 * SelectedBoard and redraw the panel. A press gathers the board's state, lets StoreBuyOrder::Next
 * pick a step and carries it out; each step that changes the ridden board then redraws from the
 * profile.
 */
#include "economy/boards/BoardSwitcher.h"

#include "economy/boards/Board.h"
#include "economy/boards/BoardButton.h"
#include "economy/boards/BoardManager.h"
#include "economy/boards/PlayerBoard.h"
#include "economy/offers/SpecialOfferItem.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/PurchasePopups.h"
#include "economy/store/StoreBuyOrder.h"

#include "ads/AdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "profile/GameElement.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"
#include "ui/frontend/PopupManager.h"
#include "world/SoundManager.h"

using StoreBuyOrder::SetText;
using StoreBuyOrder::Show;

namespace {

constexpr float kCentreDelay = 0.2f;

}  // namespace

void BoardSwitcher::Awake()
{
    // OnEnable schedules this method by name and ScrollToGameElement asks by name whether it is
    // still waiting, so the strings must stay identical.
    RegisterMethod("CentreOnCurrent", [this] { CentreOnCurrent(); });
}

void BoardSwitcher::Start()
{
    // The callbacks hold an ObjectRef and test it before use, because they can be called after
    // this component is gone.
    Engine::ObjectRef<BoardSwitcher> self(this);
    if (BuyButton) {
        Engine::UIEventListener::Get(BuyButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->PurchaseButtonTapped();
            }
        };
    }
    Carousel().BindNotices([self](Engine::GameObject* centred) {
        if (self) {
            self->ShowCentred(centred);
        }
    });
}

std::shared_ptr<Board> BoardSwitcher::CurrentBoard() const
{
    // Null both when no id is stored and when the catalogue has no board of that id.
    const auto id = PlayerProfile::CurrentBoardId();
    return id ? BoardManager::GetBoardById(*id) : nullptr;
}

void BoardSwitcher::OnEnable()
{
    // Runs before CurrentBoard is read, since settling the rental can change which board is
    // current.
    GameElement::CheckAndUpdateBoardRentStatus();
    if (PlayerBoard* store = StorePlayerBoard.get()) {
        store->ShowBoard(true);
    }
    SelectedBoard = CurrentBoard();
    if (SelectedBoard && SoundManager::instance) {
        SoundManager::instance->PlayLoopAudio(SelectedBoard->IdleSound());
    }
    AllBoards = BoardManager::AllBoards();
    // Buttons are built from AllBoards, so that list is filled first. They are kept for later
    // shows; if none could be built, the list stays empty and the next show tries again.
    const bool first = BoardButtonLists.empty();
    if (first) {
        PopulateBoards();
    }
    UpdateUIWithCurrentBoard();
    CentreOnCurrent();
    // Drops a centring still waiting from an earlier show. Placed after the Invoke below, it would
    // cancel that one too.
    CancelInvoke();
    if (first) {
        // The snapping comes alive after this first frame: centre again once it has.
        Invoke("CentreOnCurrent", kCentreDelay);
    }
}

void BoardSwitcher::OnDisable()
{
    // Puts the panel and the displayed board back to the ridden one, so a preview does not stay
    // behind. This can start that board's idle loop, which is why the sound is stopped last.
    if (const auto current = CurrentBoard()) {
        PopulateBoardDetails(current);
    }
    if (PlayerBoard* store = StorePlayerBoard.get()) {
        store->StopCoroutine("resetOutfitAnimation");
        store->ShowBoard(false);
    }
    if (SoundManager::instance) {
        SoundManager::instance->StopLoopSound();
    }
}

void BoardSwitcher::PopulateBoards()
{
    if (!BoardButtonTemplate) {
        return;
    }
    for (const auto& board : AllBoards) {
        Engine::GameObject* go = BoardButtonTemplate();
        // An object without a BoardButton is skipped, so the button list can be shorter than
        // AllBoards.
        auto* button = go ? go->GetComponent<BoardButton>() : nullptr;
        if (!button) {
            continue;
        }
        button->SetButtonBoard(board);
        Engine::ObjectRef<BoardSwitcher> self(this);
        Engine::ObjectRef<BoardButton> tapped(button);
        Carousel().Place(*go, [self, tapped] {
            if (self && tapped) {
                self->BoardButtonTapped(tapped.get());
            }
        });
        BoardButtonLists.emplace_back(button);
    }
    Carousel().Relayout();
}

void BoardSwitcher::CentreOnCurrent()
{
    // A board asked for during the first show wins over the current one and is used once. If no
    // button carries its id, the current board is centred instead.
    if (!pendingId_.empty()) {
        const std::string id = std::move(pendingId_);
        // A moved-from string has no promised content; clearing it makes sure the request is not
        // repeated.
        pendingId_.clear();
        for (const auto& button : BoardButtonLists) {
            if (button && button->ButtonBoard() && button->ButtonBoard()->Id() == id) {
                BoardButtonTapped(button.get());
                return;
            }
        }
    }
    const auto current = CurrentBoard();
    for (const auto& button : BoardButtonLists) {
        // Compares the objects, not their ids, so the button must hold the same Board that the
        // catalogue returns.
        if (current && button && button->ButtonBoard() == current) {
            Carousel().Centre(button->transform());
        }
    }
}

// Called once the carousel has settled on a button, so unlike BoardButtonTapped it selects and
// redraws without asking for another centring.
void BoardSwitcher::ShowCentred(Engine::GameObject* centred)
{
    auto* button = centred ? centred->GetComponent<BoardButton>() : nullptr;
    if (!button || !button->ButtonBoard()) {
        return;
    }
    // The board came from AllBoards as a mutable object and only the button views it as const; the
    // cast restores the type SelectedBoard needs.
    SelectedBoard = std::const_pointer_cast<Board>(button->ButtonBoard());
    PopulateBoardDetails(SelectedBoard);
}

void BoardSwitcher::DragFinished()
{
    if (CenterOn) {
        ShowCentred(CenterOn->centeredObject());
    }
}

void BoardSwitcher::BoardButtonTapped(BoardButton* button)
{
    if (!button || !button->ButtonBoard()) {
        return;
    }
    SelectedBoard = std::const_pointer_cast<Board>(button->ButtonBoard());
    PopulateBoardDetails(SelectedBoard);
    Carousel().Centre(button->transform());
}

void BoardSwitcher::ScrollToGameElement(const std::shared_ptr<GameElement>& element)
{
    const auto id = element ? element->Id() : std::nullopt;
    if (!id) {
        return;
    }
    // The snapping wakes after the first show and centres what is nearest:
    // a board asked for meanwhile is centred again then.
    if (IsInvoking("CentreOnCurrent")) {
        pendingId_ = *id;
    }
    // The board is also selected right away; a pending id only repeats this after the snapping
    // wakes. An element that matches no button leaves the selection alone.
    for (const auto& button : BoardButtonLists) {
        if (button && button->ButtonBoard() && button->ButtonBoard()->Id() == id) {
            BoardButtonTapped(button.get());
            return;
        }
    }
}

void BoardSwitcher::UpdateItem(std::string_view boardId)
{
    for (const auto& button : BoardButtonLists) {
        if (button && button->ButtonBoard() && button->ButtonBoard()->Id() == boardId) {
            button->UpdateUI();
            return;
        }
    }
}

// Clears every mark, then redraws only the current board's button, which sets its own mark again.
// SelectedBoard is not touched, and without a current board the panel keeps its content.
void BoardSwitcher::UpdateUIWithCurrentBoard()
{
    for (const auto& button : BoardButtonLists) {
        if (button) {
            button->SetSelected(false);
        }
    }
    const auto current = CurrentBoard();
    if (!current) {
        return;
    }
    UpdateItem(current->Id().value_or(""));
    PopulateBoardDetails(current);
}

bool BoardSwitcher::canWatchAd() const { return Orvel::Ads::AdManager::CanWatchAd(); }

// Hides the state-dependent labels first, then shows those of one state, tested in order: try-out,
// owned, unlocked, locked. An offer is laid over the last two. Ends by fitting the board on the
// display.
void BoardSwitcher::PopulateBoardDetails(const std::shared_ptr<Board>& board)
{
    if (!board) {
        return;
    }
    const bool available = board->IsAvailable();
    SetText(BoardNameLabel, available ? board->Name() : std::string());
    SetText(BoardPropLabel, available ? board->PropertyDisplay() : std::string());
    Show(UnlockLabel, false);
    Show(BuyButton, false);
    Show(VideoIcon, false);
    Show(StruckOutPriceLabel, false);
    Show(OnSaleSprite, false);
    Show(TryLabel, false);
    Show(TimeLabel, false);
    Show(BuyButtonLabel, false);
    Show(SimpleButtonLabel, false);

    const std::string id = board->Id().value_or("");
    const auto current = CurrentBoard();
    // Starts false for a board not yet available and is cleared for a locked one; the button is
    // shown only at the end, from the final value.
    bool buyable = available;
    // A board that can be tried out shows the try-out even if it is owned. During the tutorial
    // this branch is passed over and the board is treated as any other.
    if (board->CanRent() && !PlayerProfile::ShouldShowTutorial()) {
        Show(TryLabel, true);
        Show(TimeLabel, true);
        // The try-out counter rises when a try-out starts, as the wardrobe's does.
        SetText(TryLabel, StoreBuyOrder::TryText(board->IsRented(), PlayerProfile::CurrentBoardId() == id));
        SetText(TimeLabel, StoreBuyOrder::TryoutTimeLeft());
    } else if (board->IsPurchased()) {
        Show(SimpleButtonLabel, true);
        SetText(SimpleButtonLabel, current && current->Name() == board->Name() ? StoreBuyOrder::kSelected
                                                                               : StoreBuyOrder::kSelect);
    } else {
        Show(CurrencyIconSprite, true);
        if (board->IsUnlocked()) {
            const bool video = board->RequiresAds() && canWatchAd();
            // With no video ready, new ads are requested, so a later redraw can offer one.
            if (!Orvel::Ads::AdManager::CanWatchAd()) {
                Orvel::Ads::AdManager::RefreshAds();
            }
            const bool adFirst = board->CurrencyTypeStr() == GameElementCurrencyType::Ad;
            const auto face = StoreBuyOrder::FaceOf(video, adFirst, board->AdsRequired(),
                                                    PlayerProfile::GetAdWatchCount(id), board->CurrencyValue());
            // Both icons follow the same flag, so the price icon and the video icon do not show
            // together.
            Show(CurrencyIconSprite, !face.video);
            Show(VideoIcon, face.video);
            Show(BuyButtonLabel, true);
            SetText(BuyButtonLabel, face.text);
            // Filled in while still hidden; only the offer block below makes the struck-out price
            // visible.
            SetText(StruckOutPriceLabel, std::to_string(board->CurrencyValue()));
        } else {
            Show(UnlockLabel, true);
            const auto element = board->ItemGameElement();
            SetText(UnlockLabel, StoreBuyOrder::LevelLockText(element ? element->LevelUnlock() : 0));
            buyable = false;
        }
        const auto offer = SpecialOfferManager::CurrentOffer();
        // Comes after the normal price because it overwrites the button text and swaps the video
        // icon for the currency icon. The total must be above 2: a player at 2 still sees the
        // normal price, one at 3 sees the offer.
        if (offer && offer->ContentsContainItem(id) && id != PlayerProfile::CurrentBoardId().value_or("") &&
            PlayerProfile::DeathsTotal() > 2) {
            Show(StruckOutPriceLabel, true);
            Show(OnSaleSprite, true);
            Show(CurrencyIconSprite, true);
            Show(VideoIcon, false);
            Show(BuyButtonLabel, true);
            SetText(BuyButtonLabel, StoreBuyOrder::ShortestNumber(offer->Cost()));
        }
    }
    Show(BuyButton, buyable);
    UpdateStoreBoard(*board);
}

// Does nothing when the same board is already fitted, so redrawing the panel does not restart its
// idle sound. A board not yet available leaves the previous one on display.
void BoardSwitcher::UpdateStoreBoard(const Board& board)
{
    PlayerBoard* store = StorePlayerBoard.get();
    if (!store || !board.IsAvailable()) {
        return;
    }
    const auto& fitted = store->m_Board();
    if (fitted && fitted->Id() == board.Id()) {
        return;
    }
    store->ChangeBoard(BoardManager::GetBoardById(board.Id().value_or("")));
    if (SoundManager::instance) {
        SoundManager::instance->PlayLoopAudio(board.IdleSound());
    }
}

// Stores the id only; callers follow it with UpdateUIWithCurrentBoard to move the mark and the
// panel.
void BoardSwitcher::Ride(const Board& board) { PlayerProfile::SetCurrentBoardId(board.Id().value_or("")); }

void BoardSwitcher::PurchaseButtonTapped()
{
    // A copy of the pointer, so the whole press works on one board even if the selection changes
    // on the way.
    const std::shared_ptr<Board> board = SelectedBoard;
    if (!board) {
        return;
    }
    const std::string id = board->Id().value_or("");
    StoreBuyOrder::Facts facts;
    facts.canRent = board->CanRent();
    facts.rented = board->IsRented();
    facts.owned = board->IsPurchased();
    facts.current = PlayerProfile::CurrentBoardId() == id;
    facts.unlocked = board->IsUnlocked();
    facts.offerSells = StoreBuyOrder::OfferSells(id);
    // Asked again at the press, as the panel did when drawn: if no video can be watched by now,
    // the press is not treated as a video.
    facts.videoFirst = board->RequiresAds() && canWatchAd();
    facts.softCurrency = board->NeedsCurrency();
    switch (StoreBuyOrder::Next(facts)) {
    case StoreBuyOrder::Step::Nothing:
        return;
    case StoreBuyOrder::Step::Rent:
        // A board already on try-out is simply ridden again. Otherwise the counter rises only
        // after Rent succeeds, and a refusal leaves the ridden board and the counter as they were.
        if (!facts.rented) {
            if (!GameElement::Rent(board->ItemGameElement())) {
                return;
            }
            PlayerProfile::SetTryouts(PlayerProfile::Tryouts() + 1);
        }
        Ride(*board);
        UpdateUIWithCurrentBoard();
        return;
    case StoreBuyOrder::Step::Use:
        Ride(*board);
        UpdateUIWithCurrentBoard();
        return;
    case StoreBuyOrder::Step::Offer: {
        const std::weak_ptr<bool> alive = alive_;
        Engine::ObjectRef<BoardSwitcher> self(this);
        SpecialOfferManager::CurrentOffer()->Purchase([self, alive, id](PurchaseStatus status, const std::string&) {
            if (alive.expired() || !self) {
                return;
            }
            const bool bought = status == PurchaseStatus::Success;
            if (bought) {
                // Ownership is recorded before PurchaseCompleted, because its redraw reads the
                // profile to decide what the panel shows.
                PlayerProfile::AddFeatureToInventory(id);
            }
            self->PurchaseCompleted(bought);
        });
        return;
    }
    case StoreBuyOrder::Step::Video:
        WatchVideo();
        return;
    case StoreBuyOrder::Step::Pay:
        // Paying gives its result at once, and it ends in the same completion as an offer.
        PurchaseCompleted(board->PurchaseBoard());
        return;
    }
}

void BoardSwitcher::WatchVideo()
{
    Engine::ObjectRef<BoardSwitcher> self(this);
    // Fixed when the video starts, so swiping to another board meanwhile does not move the credit
    // there.
    const std::shared_ptr<Board> board = SelectedBoard;
    StoreBuyOrder::WatchVideo(BuyButton, Carousel(), [self, board](bool watched) {
        if (!self || !board) {
            return;
        }
        // A credit only counts toward a board the videos can still give.
        if (watched && board->RequiresAds() && !board->IsPurchased() && board->IsUnlocked()) {
            const std::string id = board->Id().value_or("");
            PlayerProfile::UpdateAdWatchCount(id, 1);
            // With 3 videos required, the credit that brings the count to 3 grants the board and
            // rides it at once; at 1 or 2 only the panel is redrawn.
            if (board->CanClaim()) {
                PlayerProfile::AddFeatureToInventory(id);
                self->Ride(*board);
                self->UpdateUIWithCurrentBoard();
            }
        }
        // Runs whether or not the video was watched, and for the board selected by then, which may
        // differ from the credited one.
        self->PopulateBoardDetails(self->SelectedBoard);
    });
}

// Common end of the pay and offer steps: on success it rides the selected board, redraws and plays
// the unlock effect if one is set; on failure it opens a popup with the price and leaves the
// ridden board alone.
void BoardSwitcher::PurchaseCompleted(bool success)
{
    // Comes before the early returns, so the loading display is taken down after a failure too.
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
    const std::shared_ptr<Board> board = SelectedBoard;
    if (!board) {
        return;
    }
    if (!success) {
        PurchasePopups::ShowPurchasePopup(board->CurrencyTypeStr() == GameElementCurrencyType::Mirsel,
                                          board->CurrencyValue());
        return;
    }
    Ride(*board);
    UpdateUIWithCurrentBoard();
    if (unlockEffect) {
        unlockEffect();
    }
}

void BoardSwitcher::Update()
{
    // Keeps the remaining time running, but only while the panel has the label switched on.
    if (TimeLabel && TimeLabel->gameObject()->activeSelf()) {
        TimeLabel->SetText(StoreBuyOrder::TryoutTimeLeft());
    }
    const auto current = CurrentBoard();
    // True when the ridden board still counts as rented but can no longer be rented. The block
    // repeats on each update until the rent check changes that.
    if (current && current->IsRented() && !current->CanRent()) {
        // Taken before the rent check, which can switch the current board. The old and the new
        // board's buttons are then both redrawn, so the mark moves from one to the other.
        const std::string formerId = current->Id().value_or("");
        PopulateBoardDetails(SelectedBoard);
        GameElement::CheckAndUpdateBoardRentStatus();
        UpdateItem(formerId);
        if (const auto now = CurrentBoard()) {
            UpdateItem(now->Id().value_or(""));
        }
    }
}
