#include "economy/wardrobe/WardRobeSwitcher.h"

#include "economy/ItemPrice.h"
#include "economy/offers/SpecialOfferItem.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/PurchasePopups.h"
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

namespace {

void Show(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

void Show(const Engine::ObjectRef<Engine::UILabel>& label, bool value)
{
    if (label) {
        label->gameObject()->SetActive(value);
    }
}

void SetText(const Engine::ObjectRef<Engine::UILabel>& label, std::string_view text)
{
    if (label) {
        label->SetText(text);
    }
}

std::string ShortestNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void WardRobeSwitcher::Awake()
{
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
    const auto centred = [self] {
        if (self && self->CenterOn) {
            self->ShowCentred(self->CenterOn->centeredObject());
        }
    };
    if (scrollView) {
        Engine::EventDelegate::Add(scrollView->onDragFinished, centred);
        Engine::EventDelegate::Add(scrollView->onStoppedMoving, centred);
        Engine::EventDelegate::Add(scrollView->onMomentumMove, centred);
    }
    if (CenterOn) {
        CenterOn->onFinished = centred;
        CenterOn->onCenter = [self](Engine::GameObject* object) {
            if (self) {
                self->ShowCentred(object);
            }
        };
    }
    facebookComplete_ = Orvel::MessageBroker::Subscribe(
        kFacebookConnectComplete, [self](std::string_view, const Orvel::MessageParameters* p) {
            if (!self || !self->gameObject()->activeInHierarchy() || !p) {
                return;
            }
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

std::shared_ptr<Outfit> WardRobeSwitcher::WornOutfit() const
{
    const auto id = PlayerProfile::CurrentOutfitId();
    return id ? WardRobeManager::GetOutfitById(*id) : nullptr;
}

void WardRobeSwitcher::OnEnable()
{
    GameElement::CheckAndUpdateCharacterRentStatus();
    SelectedOutfit = WornOutfit();
    AllOutfits = WardRobeManager::AllStoreOutfits();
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
        go->transform().SetParent(&grid->transform(), false);
        go->transform().SetLocalPosition({});
        go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        button->SetButtonOutfit(outfit);
        if (auto* drag = go->GetComponent<Engine::UIDragScrollView>()) {
            drag->scrollView = scrollView;
        }
        Engine::ObjectRef<WardRobeSwitcher> self(this);
        Engine::ObjectRef<OutfitButton> tapped(button);
        Engine::UIEventListener::Get(go)->onClick = [self, tapped](Engine::GameObject*) {
            if (self && tapped) {
                self->OutfitSelected(tapped.get());
            }
        };
        OutfitButtonLists.emplace_back(button);
    }
    if (grid) {
        grid->Reposition();
    }
}

void WardRobeSwitcher::RefreshButton(std::string_view outfitId)
{
    for (const auto& button : OutfitButtonLists) {
        if (button && button->ButtonOutfit() && button->ButtonOutfit()->Id() == outfitId) {
            button->Refresh();
            return;
        }
    }
}

void WardRobeSwitcher::UpdateGrid()
{
    if (!grid) {
        return;
    }
    grid->Reposition();
    const Engine::UIPanel* panel = scrollView ? scrollView->panel() : nullptr;
    grid->transform().SetLocalPosition({0.0f, panel ? panel->baseClipRegion.y : 0.0f, 0.0f});
}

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

bool WardRobeSwitcher::OfferSells(const Outfit& outfit) const
{
    const auto offer = SpecialOfferManager::CurrentOffer();
    return offer && offer->ContentsContainItem(outfit.Id().value_or("")) && PlayerProfile::DeathsTotal() > 2;
}

std::string WardRobeSwitcher::TryoutTimeLeft()
{
    const auto& currentEvent = ProfileServices::Get().currentEvent;
    const auto event = currentEvent ? currentEvent() : std::nullopt;
    const std::int64_t left = event ? std::max<std::int64_t>(0, event->endTime - ProfileServices::Now()) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

void WardRobeSwitcher::ShowDetails(const std::shared_ptr<Outfit>& outfit)
{
    if (!outfit) {
        return;
    }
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
    if (outfit->CanRent() && !PlayerProfile::ShouldShowTutorial()) {
        Show(TryLabel, true);
        Show(TimeLabel, true);
        const bool wornNow = PlayerProfile::CurrentOutfitId() == id;
        // The try-out counter rises when a try-out starts, not at each redraw.
        SetText(TryLabel, outfit->IsRented() ? (wornNow ? kSelected : kSelect) : kTryForFree);
        SetText(TimeLabel, TryoutTimeLeft() + std::string(kLeft));
    } else if (outfit->IsPurchased()) {
        Show(BuyButtonLabel, true);
        SetText(BuyButtonLabel, worn && worn->Name() == outfit->Name() ? kSelected : kSelect);
    } else {
        const bool facebook = outfit->CanFBUnlock();
        Show(FreeButton, facebook);
        Show(BuyButton, !facebook);
        Show(ORLabel, !facebook);
        if (outfit->IsUnlocked()) {
            Show(BuyButtonIconLabel, true);
            const bool video = outfit->RequiresAds() && canWatchAd();
            if (!Orvel::Ads::AdManager::CanWatchAd()) {
                Orvel::Ads::AdManager::RefreshAds();
            }
            if (video) {
                Show(CurrencyIconSprite, false);
                Show(VideoIcon, true);
                const int remaining = outfit->AdsRequired() - PlayerProfile::GetAdWatchCount(id);
                SetText(BuyButtonIconLabel, remaining < 2 ? std::string(kClaim) : std::to_string(outfit->AdsRequired()));
            } else if (ItemPrice::Of(outfit->ItemGameElement().get(), {}).type == "ad") {
                // The video is the price: without one there is nothing to pay with.
                Show(CurrencyIconSprite, false);
                Show(VideoIcon, true);
                SetText(BuyButtonIconLabel, std::to_string(outfit->AdsRequired()));
            } else {
                SetText(BuyButtonIconLabel, std::to_string(outfit->CurrencyValue()));
            }
            SetText(StruckOutPriceLabel, std::to_string(outfit->CurrencyValue()));
        } else {
            Show(BuyButton, false);
            Show(UnlockLabel, true);
            std::string text(kUnlockText);
            const auto at = text.find("{0}");
            const auto element = outfit->ItemGameElement();
            text.replace(at, 3, std::to_string(element ? element->LevelUnlock() : 0));
            SetText(UnlockLabel, text);
        }
        const auto offer = SpecialOfferManager::CurrentOffer();
        if (offer && offer->ContentsContainItem(id) && id != PlayerProfile::CurrentOutfitId().value_or("") &&
            PlayerProfile::DeathsTotal() > 2) {
            Show(StruckOutPriceLabel, true);
            Show(OnSaleSprite, true);
            SetText(BuyButtonIconLabel, ShortestNumber(offer->Cost()));
            Show(BuyButtonLabel, false);
            Show(BuyButtonIconLabel, true);
            Show(CurrencyIconSprite, true);
            Show(VideoIcon, false);
        }
    }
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
    const std::shared_ptr<Outfit> outfit = SelectedOutfit;
    if (!outfit) {
        return;
    }
    const std::string id = outfit->Id().value_or("");
    if (outfit->CanRent()) {
        if (!outfit->IsRented()) {
            if (!GameElement::Rent(outfit->ItemGameElement())) {
                return;
            }
            PlayerProfile::SetTryouts(PlayerProfile::Tryouts() + 1);
        }
        Wear(*outfit);
        UpdateUIWithCurrentOutfit();
        return;
    }
    if (!outfit->IsPurchased()) {
        // The lock hides the buy button; a tap that comes anyway buys nothing.
        if (!outfit->IsUnlocked()) {
            return;
        }
        if (!Orvel::Util::IsInternetReachable()) {
            Etcetera::ShowAlert(kOfflineTitle, kOfflineText, "Ok");
            return;
        }
        if (OfferSells(*outfit)) {
            const std::weak_ptr<bool> alive = alive_;
            Engine::ObjectRef<WardRobeSwitcher> self(this);
            SpecialOfferManager::CurrentOffer()->Purchase(
                [self, alive, id](PurchaseStatus status, const std::string& message) {
                    if (alive.expired() || !self) {
                        return;
                    }
                    const bool bought = status == PurchaseStatus::Success;
                    if (bought) {
                        PlayerProfile::AddFeatureToInventory(id);
                        self->PurchaseCompleted(true);
                    } else {
                        if (PopupManager* popups = PopupManager::Instance) {
                            popups->HideLoading();
                        }
                        // The offer says what went wrong with it, not the outfit's price.
                        PurchasePopups::ShowMessage(message.empty() ? PurchasePopups::kFailedMessage : message);
                    }
                });
            return;
        }
        // Video-first outfits are claimed here, before the price rule would refuse them.
        if (outfit->RequiresAds() && canWatchAd()) {
            WatchVideo();
            return;
        }
        if (!outfit->NeedsCurrency()) {
            return;
        }
        if (outfit->PurchaseOutfitWithInGameCurrency()) {
            PurchaseCompleted(true);
            return;
        }
        PurchasePopups::ShowPurchasePopup(outfit->CurrencyTypeStr() == "mirsels", outfit->CurrencyValue());
        return;
    }
    const auto worn = WornOutfit();
    if (worn == outfit) {
        return;
    }
    Orvel::MessageBroker::Publish(kCharacterSelected, "AE", outfit->Name());
    Wear(*outfit);
    UpdateUIWithCurrentOutfit();
}

void WardRobeSwitcher::FreeGiftButtonTapped()
{
    if (showGiftPanel) {
        showGiftPanel();
    }
}

void WardRobeSwitcher::WatchVideo()
{
    Show(BuyButton, false);
    if (scrollView) {
        scrollView->gameObject()->SetActive(false);
    }
    Engine::ObjectRef<WardRobeSwitcher> self(this);
    const auto restore = [self] {
        Engine::AudioListener::pause = false;
        if (self) {
            if (self->scrollView) {
                self->scrollView->gameObject()->SetActive(true);
            }
            Show(self->BuyButton, true);
        }
    };
    if (!Orvel::Ads::AdManager::IsReady()) {
        Orvel::Ads::AdManager::RefreshAds();
        restore();
        return;
    }
    const std::shared_ptr<Outfit> outfit = SelectedOutfit;
    const auto answered = std::make_shared<bool>(false);
    Orvel::Ads::AdManager::ShowAd(
        [self, outfit, answered, restore](bool watched) {
            *answered = true;
            if (self && outfit && outfit->CreditWatchedVideo(watched) == VideoCredit::Granted) {
                self->UpdateUIWithCurrentOutfit();
            }
            restore();
            if (self) {
                self->ShowDetails(self->SelectedOutfit);
            }
        },
        restore, kAdPlacement);
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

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
    if (TimeLabel && TimeLabel->gameObject()->activeSelf()) {
        TimeLabel->SetText(TryoutTimeLeft() + std::string(kLeft));
    }
    const auto worn = WornOutfit();
    if (worn && worn->IsRented() && !worn->CanRent()) {
        const std::string formerId = worn->Id().value_or("");
        ShowDetails(SelectedOutfit);
        GameElement::CheckAndUpdateCharacterRentStatus();
        RefreshButton(formerId);
        if (const auto now = WornOutfit()) {
            RefreshButton(now->Id().value_or(""));
        }
    }
}
