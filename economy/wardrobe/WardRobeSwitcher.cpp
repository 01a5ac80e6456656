/*
 * Runs the wardrobe screen: a carousel of outfit buttons, a details area for one outfit, and the
 * actions that rent, wear or buy it. Centring or tapping a button sets SelectedOutfit and redraws
 * through ShowDetails; the buy button then acts on SelectedOutfit. The worn outfit is separate
 * state, read from the player profile through WornOutfit whenever it is needed. Wear changes only
 * the profile, so a redraw with UpdateUIWithCurrentOutfit follows it. OnEnable prepares the list
 * and schedules late repeats of the layout, and Update watches for a try-out that runs out.
 */
#include "economy/wardrobe/WardRobeSwitcher.h"

#include "economy/ItemPrice.h"
#include "economy/offers/SpecialOfferItem.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/PurchasePopups.h"
#include "economy/store/StoreBuyOrder.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/OutfitButton.h"
#include "economy/wardrobe/WardRobeManager.h"

#include "ads/AdManager.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIDragScrollView.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "ui/frontend/PopupManager.h"

#include <cmath>
#include <cstdio>

using StoreBuyOrder::SetText;
using StoreBuyOrder::Show;

void WardRobeSwitcher::Awake()
{
    // Invoke and IsInvoking find these methods by name, so the strings must match the ones used in
    // OnEnable and ScrollToGameElement.
    RegisterMethod("UpdateUIWithCurrentOutfit", [this] { UpdateUIWithCurrentOutfit(); });
    RegisterMethod("UpdateGrid", [this] { UpdateGrid(); });
    RegisterMethod("CentreOnWorn", [this] { CentreOnWorn(); });
}

void WardRobeSwitcher::Start()
{
    Engine::ObjectRef<WardRobeSwitcher> self(this);
    if (BuyButton) {
        Engine::UIEventListener::Get(BuyButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->PurchaseButtonTapped();
            }
        };
    }
    if (FreeButton) {
        Engine::UIEventListener::Get(FreeButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->FreeGiftButtonTapped();
            }
        };
    }
    Carousel().BindNotices([self](Engine::GameObject* centred) {
        if (self) {
            self->ShowCentred(centred);
        }
    });
    facebookComplete_ = Orvel::MessageBroker::Subscribe(
        kFacebookConnectComplete, [self](std::string_view, const Orvel::MessageParameters* p) {
            if (!self || !self->gameObject()->activeInHierarchy() || !p) {
                return;
            }
            // The "oid" entry is optional. When it is a string it becomes the worn outfit before
            // the redraw, so the redraw already shows it; otherwise the screen is only refreshed.
            const auto oid = p->find("oid");
            if (oid != p->end() && oid->is_string()) {
                PlayerProfile::SetCurrentOutfitId(oid->get<std::string>());
            }
            self->UpdateUIWithCurrentOutfit();
        });
    facebookConnected_ =
        Orvel::MessageBroker::Subscribe(kFacebookConnected, [self](std::string_view, const Orvel::MessageParameters*) {
            if (self && self->gameObject()->activeInHierarchy()) {
                self->UpdateUIWithCurrentOutfit();
            }
        });
}

// Null when the profile names no outfit or the catalogue does not hold that id, so callers test
// the result.
std::shared_ptr<Outfit> WardRobeSwitcher::WornOutfit() const
{
    const auto id = PlayerProfile::CurrentOutfitId();
    return id ? WardRobeManager::GetOutfitById(*id) : nullptr;
}

void WardRobeSwitcher::OnEnable()
{
    // The rent check comes before the worn outfit is read, so a change it makes to the profile is
    // already seen by the lines below.
    GameElement::CheckAndUpdateCharacterRentStatus();
    SelectedOutfit = WornOutfit();
    AllOutfits = WardRobeManager::AllStoreOutfits();
    // Buttons are made once and only refreshed on later shows. If the template or grid was not
    // set, the list stays empty and the next show tries to create them again.
    const bool first = OutfitButtonLists.empty();
    if (first) {
        CreateButtons();
    } else {
        for (const auto& outfit : AllOutfits) {
            RefreshButton(outfit->Id().value_or(""));
        }
    }
    UpdateGrid();
    UpdateUIWithCurrentOutfit();
    CentreOnWorn();
    // Drops calls still waiting from an earlier show, so a quick close and reopen does not run
    // them twice.
    CancelInvoke();
    if (first) {
        Invoke("UpdateUIWithCurrentOutfit", kRefreshDelay);
        // The snapping comes alive after this first frame: centre again once it has.
        Invoke("CentreOnWorn", kRefreshDelay);
    }
    Invoke("UpdateGrid", kRefreshDelay);
}

void WardRobeSwitcher::CentreOnWorn()
{
    // A request left by ScrollToGameElement is used up here, once, and takes the place of centring
    // on the worn outfit. If no button carries that id, the worn outfit is centred after all.
    if (!pendingId_.empty()) {
        const std::string id = std::move(pendingId_);
        pendingId_.clear();
        for (const auto& button : OutfitButtonLists) {
            if (button && button->ButtonOutfit() && button->ButtonOutfit()->Id() == id) {
                OutfitSelected(button.get());
                return;
            }
        }
    }
    const auto worn = WornOutfit();
    for (const auto& button : OutfitButtonLists) {
        if (worn && button && button->ButtonOutfit() == worn && CenterOn) {
            CenterOn->CenterOn(&button->transform());
        }
    }
}

void WardRobeSwitcher::OnDisable()
{
    // Puts the details, and the model if showModel is set, back to the worn outfit, so an outfit
    // that was only browsed is not left on display. SelectedOutfit is not changed.
    if (const auto worn = WornOutfit()) {
        ShowDetails(worn);
    }
}

void WardRobeSwitcher::CreateButtons()
{
    if (!OutfitButtonTemplate || !grid) {
        return;
    }
    for (const auto& outfit : AllOutfits) {
        Engine::GameObject* go = OutfitButtonTemplate();
        auto* button = go ? go->GetComponent<OutfitButton>() : nullptr;
        if (!button) {
            continue;
        }
        button->SetButtonOutfit(outfit);
        Engine::ObjectRef<WardRobeSwitcher> self(this);
        Engine::ObjectRef<OutfitButton> tapped(button);
        // The handler holds checked references to both the screen and the button, so a tap does
        // nothing once either is gone.
        Carousel().Place(*go, [self, tapped] {
            if (self && tapped) {
                self->OutfitSelected(tapped.get());
            }
        });
        OutfitButtonLists.emplace_back(button);
    }
    // One layout pass after the loop covers every button placed in it.
    Carousel().Relayout();
}

void WardRobeSwitcher::RefreshButton(std::string_view outfitId)
{
    // Only the first button with the id is refreshed, and an id without a button does nothing.
    for (const auto& button : OutfitButtonLists) {
        if (button && button->ButtonOutfit() && button->ButtonOutfit()->Id() == outfitId) {
            button->Refresh();
            return;
        }
    }
}

void WardRobeSwitcher::UpdateGrid() { Carousel().Relayout(); }

// Answers the carousel's centring notice. It selects the outfit as OutfitSelected does but does
// not ask for centring again, since the button is already in the centre.
void WardRobeSwitcher::ShowCentred(Engine::GameObject* centred)
{
    auto* button = centred ? centred->GetComponent<OutfitButton>() : nullptr;
    if (!button || !button->ButtonOutfit()) {
        return;
    }
    SelectedOutfit = std::const_pointer_cast<Outfit>(button->ButtonOutfit());
    ShowDetails(SelectedOutfit);
}

void WardRobeSwitcher::OutfitSelected(OutfitButton* button)
{
    if (!button || !button->ButtonOutfit()) {
        return;
    }
    SelectedOutfit = std::const_pointer_cast<Outfit>(button->ButtonOutfit());
    ShowDetails(SelectedOutfit);
    if (CenterOn) {
        CenterOn->CenterOn(&button->transform());
    }
}

void WardRobeSwitcher::ScrollToGameElement(const std::shared_ptr<GameElement>& element)
{
    // A null element, or one without an id, leaves this empty; then nothing is remembered and no
    // button matches.
    const auto id = element ? element->Id() : std::nullopt;
    // The snapping wakes after the first show and centres what is nearest:
    // an outfit asked for meanwhile is centred again then.
    if (id && IsInvoking("CentreOnWorn")) {
        pendingId_ = *id;
    }
    for (const auto& button : OutfitButtonLists) {
        if (id && button && button->ButtonOutfit() && button->ButtonOutfit()->Id() == id) {
            OutfitSelected(button.get());
            return;
        }
    }
}

void WardRobeSwitcher::UpdateUIWithCurrentOutfit()
{
    // The marks are cleared on all buttons first, so the previously worn outfit does not keep its
    // own. With nothing worn, the method stops after this and the details stay as they were.
    for (const auto& button : OutfitButtonLists) {
        if (button) {
            button->SetSelected(false);
        }
    }
    const auto worn = WornOutfit();
    if (!worn) {
        return;
    }
    RefreshButton(worn->Id().value_or(""));
    ShowDetails(worn);
}

bool WardRobeSwitcher::canWatchAd() const { return Orvel::Ads::AdManager::CanWatchAd(); }

void WardRobeSwitcher::ShowDetails(const std::shared_ptr<Outfit>& outfit)
{
    if (!outfit) {
        return;
    }
    // The same widgets serve each outfit in turn, so they start from one known state and the
    // branches below switch on only what they need. A widget left out of this reset would keep its
    // state from the outfit shown before.
    Show(BuyButton, true);
    Show(BuyButtonLabel, false);
    Show(BuyButtonIconLabel, false);
    Show(CurrencyIconSprite, true);
    Show(VideoIcon, false);
    SetText(OutfitNameLabel, outfit->Name());
    Show(StruckOutPriceLabel, false);
    Show(OnSaleSprite, false);
    Show(TryLabel, false);
    Show(TimeLabel, false);
    Show(UnlockLabel, false);
    Show(FreeButton, false);
    Show(ORLabel, false);

    const std::string id = outfit->Id().value_or("");
    const auto worn = WornOutfit();
    // A try-out takes precedence over ownership. While the tutorial is due, a rentable outfit
    // falls through to the owned or for-sale branches instead.
    if (outfit->CanRent() && !PlayerProfile::ShouldShowTutorial()) {
        Show(TryLabel, true);
        Show(TimeLabel, true);
        const bool wornNow = PlayerProfile::CurrentOutfitId() == id;
        // The try-out counter rises when a try-out starts, not at each redraw.
        SetText(TryLabel, StoreBuyOrder::TryText(outfit->IsRented(), wornNow));
        SetText(TimeLabel, StoreBuyOrder::TryoutTimeLeft());
    } else if (outfit->IsPurchased()) {
        Show(BuyButtonLabel, true);
        // The worn outfit is recognised by name here, so outfits sharing a name would both read as
        // selected.
        SetText(BuyButtonLabel,
                worn && worn->Name() == outfit->Name() ? StoreBuyOrder::kSelected : StoreBuyOrder::kSelect);
    } else {
        // A Facebook outfit swaps the buy button and the "or" label for the free button.
        const bool facebook = outfit->CanFBUnlock();
        Show(FreeButton, facebook);
        Show(BuyButton, !facebook);
        Show(ORLabel, !facebook);
        if (outfit->IsUnlocked()) {
            Show(BuyButtonIconLabel, true);
            const bool video = outfit->RequiresAds() && canWatchAd();
            // Asks for new ads when none can be watched, so a later redraw may be able to offer
            // the video.
            if (!Orvel::Ads::AdManager::CanWatchAd()) {
                Orvel::Ads::AdManager::RefreshAds();
            }
            const bool adFirst = ItemPrice::Of(outfit->ItemGameElement().get(), {}).type == "ad";
            const auto face = StoreBuyOrder::FaceOf(video, adFirst, outfit->AdsRequired(),
                                                    PlayerProfile::GetAdWatchCount(id), outfit->CurrencyValue());
            Show(CurrencyIconSprite, !face.video);
            Show(VideoIcon, face.video);
            SetText(BuyButtonIconLabel, face.text);
            // This text is filled in while its label is hidden; the offer block below is what
            // reveals it.
            SetText(StruckOutPriceLabel, std::to_string(outfit->CurrencyValue()));
        } else {
            Show(BuyButton, false);
            Show(UnlockLabel, true);
            const auto element = outfit->ItemGameElement();
            SetText(UnlockLabel, StoreBuyOrder::LevelLockText(element ? element->LevelUnlock() : 0));
        }
        // The offer comes last because it overwrites the price face chosen above. For an unlocked
        // outfit costing 5000 with an offer at 2000, 5000 appears struck out and the button shows
        // 2000 in short form. It needs at least three deaths, and the worn outfit does not get it.
        const auto offer = SpecialOfferManager::CurrentOffer();
        if (offer && offer->ContentsContainItem(id) && id != PlayerProfile::CurrentOutfitId().value_or("") &&
            PlayerProfile::DeathsTotal() > 2) {
            Show(StruckOutPriceLabel, true);
            Show(OnSaleSprite, true);
            SetText(BuyButtonIconLabel, StoreBuyOrder::ShortestNumber(offer->Cost()));
            Show(BuyButtonLabel, false);
            Show(BuyButtonIconLabel, true);
            Show(CurrencyIconSprite, true);
            Show(VideoIcon, false);
        }
    }
    // Runs for each of the branches above, so the model follows the details whether the outfit is
    // rentable, owned or still for sale.
    if (showModel) {
        showModel(*outfit);
    }
}

void WardRobeSwitcher::Wear(const Outfit& outfit)
{
    PlayerProfile::SetCurrentOutfitId(outfit.Id().value_or(""));
}

void WardRobeSwitcher::PurchaseButtonTapped()
{
    // A local reference keeps this outfit alive and fixed for the whole tap, even if a redraw or
    // message changes SelectedOutfit.
    const std::shared_ptr<Outfit> outfit = SelectedOutfit;
    if (!outfit) {
        return;
    }
    const std::string id = outfit->Id().value_or("");
    const auto worn = WornOutfit();
    // The facts are gathered first and StoreBuyOrder::Next turns them into a single step. The
    // switch below only carries that step out, so the order of precedence is not decided here.
    StoreBuyOrder::Facts facts;
    facts.canRent = outfit->CanRent();
    facts.rented = outfit->IsRented();
    facts.owned = outfit->IsPurchased();
    facts.current = worn == outfit;
    facts.unlocked = outfit->IsUnlocked();
    facts.offerSells = StoreBuyOrder::OfferSells(id);
    // The same test decides the video face in ShowDetails. Keep the two alike, or the button would
    // promise one thing and do another.
    facts.videoFirst = outfit->RequiresAds() && canWatchAd();
    facts.softCurrency = outfit->NeedsCurrency();
    const StoreBuyOrder::Step step = StoreBuyOrder::Next(facts);
    // Whatever it costs, a not-owned outfit is sold online only.
    if (!facts.canRent && !facts.owned && facts.unlocked && !Orvel::Util::IsInternetReachable()) {
        // Rentable, owned and locked outfits do not reach this alert, so an owned outfit can still
        // be put on without a connection.
        Etcetera::ShowAlert(kOfflineTitle, kOfflineText, "Ok");
        return;
    }
    switch (step) {
    case StoreBuyOrder::Step::Nothing:
        return;
    case StoreBuyOrder::Step::Rent:
        // An outfit already on try-out is simply worn again. With 4 try-outs counted, starting a
        // new one makes it 5 and a second tap leaves it at 5; a refused rent returns before
        // anything is counted or worn.
        if (!facts.rented) {
            if (!GameElement::Rent(outfit->ItemGameElement())) {
                return;
            }
            PlayerProfile::SetTryouts(PlayerProfile::Tryouts() + 1);
        }
        Wear(*outfit);
        UpdateUIWithCurrentOutfit();
        return;
    case StoreBuyOrder::Step::Use:
        Orvel::MessageBroker::Publish(kCharacterSelected, "AE", outfit->Name());
        Wear(*outfit);
        UpdateUIWithCurrentOutfit();
        return;
    case StoreBuyOrder::Step::Offer: {
        const std::weak_ptr<bool> alive = alive_;
        Engine::ObjectRef<WardRobeSwitcher> self(this);
        SpecialOfferManager::CurrentOffer()->Purchase(
            [self, alive, id](PurchaseStatus status, const std::string& message) {
                if (alive.expired() || !self) {
                    return;
                }
                if (status == PurchaseStatus::Success) {
                    // The outfit goes into the inventory before PurchaseCompleted, so the redraw
                    // there can already find it owned.
                    PlayerProfile::AddFeatureToInventory(id);
                    self->PurchaseCompleted(true);
                    return;
                }
                if (PopupManager* popups = PopupManager::Instance) {
                    popups->HideLoading();
                }
                // The offer says what went wrong with it, not the outfit's price.
                PurchasePopups::ShowMessage(message.empty() ? PurchasePopups::kFailedMessage : message);
            });
        return;
    }
    case StoreBuyOrder::Step::Video:
        WatchVideo();
        return;
    case StoreBuyOrder::Step::Pay:
        // The outfit makes the payment itself and reports whether it went through. On false
        // nothing is worn, and the popup gets the price and whether the currency is "mirsels".
        if (outfit->PurchaseOutfitWithInGameCurrency()) {
            PurchaseCompleted(true);
            return;
        }
        PurchasePopups::ShowPurchasePopup(outfit->CurrencyTypeStr() == "mirsels", outfit->CurrencyValue());
        return;
    }
}

void WardRobeSwitcher::FreeGiftButtonTapped()
{
    // The hook is optional; without it the tap has no effect.
    if (showGiftPanel) {
        showGiftPanel();
    }
}

void WardRobeSwitcher::WatchVideo()
{
    Engine::ObjectRef<WardRobeSwitcher> self(this);
    // The credit goes to the outfit selected when the video started, even if the player has moved
    // the carousel since.
    const std::shared_ptr<Outfit> outfit = SelectedOutfit;
    StoreBuyOrder::WatchVideo(BuyButton, Carousel(), [self, outfit](bool watched) {
        if (!self) {
            return;
        }
        if (outfit && outfit->CreditWatchedVideo(watched) == VideoCredit::Granted) {
            self->UpdateUIWithCurrentOutfit();
        }
        // UpdateUIWithCurrentOutfit leaves the worn outfit's details on screen, so the selected
        // one is drawn again afterwards. This also runs for an unwatched video, which brings the
        // normal button face back.
        self->ShowDetails(self->SelectedOutfit);
    });
}

// Shared ending for offer and in-game currency purchases. Loading is hidden first on either
// outcome, so the failure message does not appear under it; on success the outfit is announced,
// worn and redrawn before the effect plays.
void WardRobeSwitcher::PurchaseCompleted(bool success)
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
    if (!success || !SelectedOutfit) {
        PurchasePopups::ShowMessage(PurchasePopups::kFailedMessage);
        return;
    }
    Orvel::MessageBroker::Publish(kCharacterPurchased, "AP", SelectedOutfit->Name());
    Wear(*SelectedOutfit);
    UpdateUIWithCurrentOutfit();
    if (unlockEffect) {
        unlockEffect();
    }
}

void WardRobeSwitcher::Update()
{
    // The countdown is rewritten only while its label is switched on, which ShowDetails does for
    // rentable outfits alone.
    if (TimeLabel && TimeLabel->gameObject()->activeSelf()) {
        TimeLabel->SetText(StoreBuyOrder::TryoutTimeLeft());
    }
    const auto worn = WornOutfit();
    // Rented but no longer rentable means the try-out of the worn outfit has ended.
    if (worn && worn->IsRented() && !worn->CanRent()) {
        // The id is kept because the rent check below may change which outfit is worn. Both
        // buttons then need a refresh: the one that lost its place and the one now worn.
        const std::string formerId = worn->Id().value_or("");
        ShowDetails(SelectedOutfit);
        GameElement::CheckAndUpdateCharacterRentStatus();
        RefreshButton(formerId);
        if (const auto now = WornOutfit()) {
            RefreshButton(now->Id().value_or(""));
        }
    }
}
