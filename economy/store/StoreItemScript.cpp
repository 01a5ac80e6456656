/*
 * Runs one row of the store: it draws a game element as an upgrade, bundle, booster or catalogue
 * entry and carries out the tap on its buy button. SetItem stores the element and draws the row;
 * kind() is worked out from that element at each call and steers drawing, paying and granting. A
 * tap leads either to a video or to a soft-currency purchase, and both report to
 * InAppPurchaseCallback, which on success redraws the row, opens a bought mystery box and tells
 * OnPurchaseDone.
 */
#include "economy/store/StoreItemScript.h"

#include "economy/ItemPrice.h"
#include "economy/boards/Booster.h"
#include "economy/boards/BoosterManager.h"
#include "economy/rewards/SpinConfigTypes.h"
#include "economy/store/PackageItemIconScript.h"
#include "economy/store/PurchasePopups.h"
#include "economy/store/Store.h"
#include "economy/store/StoreServices.h"

#include "framework/messaging/Messages.h"

#include "ads/AdManager.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"
#include "profile/GameElement.h"
#include "profile/GameElementType.h"
#include "profile/GameStats.h"
#include "profile/Pickup.h"
#include "profile/PickupProgressBarScript.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUILinks.h"

namespace {

void Show(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

void SetText(const Engine::ObjectRef<Engine::UILabel>& label, std::string_view text)
{
    if (label) {
        label->SetText(text);
    }
}

// No element and an element without an id both give an empty string, so callers need not test for
// either before a look-up.
std::string ElementId(const std::shared_ptr<GameElement>& element)
{
    return element ? element->Id().value_or("") : std::string();
}

}  // namespace

void StoreItemScript::Awake()
{
    // Invoke in WatchAd finds the method by this name, so the two strings must stay the same.
    RegisterMethod("ResetFlagForVideo", [this] { ResetFlagForVideo(); });
}

void StoreItemScript::Start()
{
    // The handlers go through a reference they test at each call, not a bare this, because a tap
    // or message may come when the row is gone.
    Engine::ObjectRef<StoreItemScript> self(this);
    Engine::UIEventListener::Get(gameObject())->onClick = [self](Engine::GameObject* tapped) {
        if (self) {
            self->BuyButtonTapped(tapped);
        }
    };
    auto handler = [self](std::string_view, const Orvel::MessageParameters* parameters) {
        if (self) {
            self->BoxGranted(parameters);
        }
    };
    // One handler serves both messages, since BoxGranted looks for nothing but "rid". The
    // subscriptions are members so that OnDestroy can end them.
    boxOpened_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::MysteryboxOpened, handler);
    doubleUp_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::DoubleUpDone, handler);
}

void StoreItemScript::OnDestroy()
{
    *alive_ = false;
    boxOpened_.Reset();
    doubleUp_.Reset();
}

void StoreItemScript::BoxGranted(const Orvel::MessageParameters* parameters)
{
    // The box has just granted this row's element: counts and prices may have moved.
    if (!parameters || !m_GameElement || !gameObject()->activeInHierarchy()) {
        return;
    }
    const auto rid = parameters->find("rid");
    // is_string has to come before get, which throws on another JSON type. A row whose element has
    // a different id is left as it is.
    if (rid != parameters->end() && rid->is_string() && rid->get<std::string>() == ElementId(m_GameElement)) {
        UpdateUI();
    }
}

void StoreItemScript::SetItem(std::shared_ptr<GameElement> element)
{
    m_GameElement = std::move(element);
    // A cached copy: code that changes m_GameElement must refresh it too, as InAppPurchaseCallback
    // does when it moves to the next level.
    requiresAds = m_GameElement && m_GameElement->RequiresAds();
    // Must run before UpdateUI: AddPackageItems fills only an empty list, so icons left here would
    // show the old bundle's contents under the new one.
    DestroyContentIcons();
    isButtonTapped = false;
    UpdateUI();
}

void StoreItemScript::SetRowWidth(int width)
{
    if (auto* widget = gameObject()->GetComponent<Engine::UIWidget>()) {
        widget->SetWidth(width);
    }
}

// The first match wins: an upgrade before the offer type, and that before a booster. A missing
// element and any other type both come out as Catalogue, so code that uses the element has to test
// it for null itself.
StoreItemScript::Kind StoreItemScript::kind() const
{
    if (!m_GameElement) {
        return Kind::Catalogue;
    }
    if (m_GameElement->IsUpgrade()) {
        return Kind::Upgrade;
    }
    if (m_GameElement->Type().value_or("") == GameElementType::Offer) {
        return Kind::Bundle;
    }
    if (m_GameElement->IsBooster()) {
        return Kind::Booster;
    }
    return Kind::Catalogue;
}

void StoreItemScript::DestroyContentIcons()
{
    for (const auto& icon : PackOfferItemObjects) {
        if (icon) {
            // Detaching takes the icon out of the grid at once, so a later Reposition cannot count
            // it, whenever Destroy takes effect.
            icon->transform().SetParent(nullptr, false);
            Engine::Destroy(icon.get());
        }
    }
    PackOfferItemObjects.clear();
}

// Hides the panel of each kind and the buy button, so that the drawing code after it need only
// switch on what applies.
void StoreItemScript::ResetUI()
{
    Show(SimpleItemInfo, false);
    Show(PickupItemInfo, false);
    Show(PackItemInfo, false);
    Show(LocalBuyButton, false);
    if (IconLabel) {
        IconLabel->gameObject()->SetActive(false);
    }
}

void StoreItemScript::UpdateUI()
{
    // Comes before the test for an element, so a row without one shows no panel and no button
    // instead of the last element's.
    ResetUI();
    if (!m_GameElement) {
        return;
    }
    const std::string id = ElementId(m_GameElement);
    switch (kind()) {
    case Kind::Upgrade: {
        Show(PickupItemInfo, true);
        const auto pickup = PickupManager::GetPickupForStoreId(id);
        SetText(PickupDescLabel, pickup ? pickup->Description().value_or("") : "");
        if (ProgressBar) {
            ProgressBar->SetItem(pickup);
        }
        break;
    }
    case Kind::Bundle:
        Show(PackItemInfo, true);
        AddPackageItems();
        break;
    case Kind::Booster: {
        Show(SimpleItemInfo, true);
        const auto booster = BoosterManager::GetBooster(id);
        if (!booster) {
            break;
        }
        const std::string type = booster->BoosterType();
        // Boxes and skips show no stock count. Another booster with 3 in stock reads "You have 3."
        // with its description on the next line.
        if (type == BoostersType::Mysterybox || type == BoostersType::MissionSkip) {
            SetText(SimpleItemDescLabel, booster->Description());
        } else {
            SetText(SimpleItemDescLabel, "You have " + std::to_string(booster->BoosterCount()) + ".\n" +
                                             booster->Description());
        }
        break;
    }
    case Kind::Catalogue: {
        Show(SimpleItemInfo, true);
        // The element's description stands in only when there is no catalogue entry; an entry
        // without a description leaves the label blank.
        const auto entry = Orvel::Store::GetStoreItemById(id);
        SetText(SimpleItemDescLabel, entry ? entry->Description().value_or("")
                                           : m_GameElement->Description().value_or(""));
        break;
    }
    }
    SetPriceButton();
}

// Fills header, icon and price by kind, then lets a video that can be watched take the price's
// place. It counts on ResetUI having hidden the buy button, since a branch that finds nothing to
// sell mostly just leaves it so.
void StoreItemScript::SetPriceButton()
{
    Show(CurrencyIcon, true);
    Show(VideoIcon, false);
    const std::string id = ElementId(m_GameElement);
    const auto pickup = PickupManager::GetPickupForStoreId(id);
    bool lastLevel = false;
    if (kind() == Kind::Upgrade && pickup) {
        SetText(HeaderLabel, pickup->Name().value_or(""));
        if (IconSprite) {
            IconSprite->SetSpriteName(pickup->Image().value_or(""));
        }
        // NextUpgrade gives the level on sale. When there is none, lastLevel stops the video block
        // at the end from showing the button again.
        if (const auto next = pickup->NextUpgrade()) {
            Show(LocalBuyButton, true);
            SetText(LocalPriceLabel, std::to_string(next->CurrencyValue()));
        } else {
            lastLevel = true;
            Show(LocalBuyButton, false);
        }
    } else if (kind() == Kind::Booster) {
        if (const auto booster = BoosterManager::GetBooster(id)) {
            SetText(HeaderLabel, booster->Name());
            if (IconSprite) {
                IconSprite->SetSpriteName(booster->Image());
            }
            Show(LocalBuyButton, true);
            SetText(LocalPriceLabel, std::to_string(booster->CurrencyValue()));
        }
    } else if (kind() != Kind::Upgrade) {
        // Bundles and catalogue entries come here. An upgrade whose pickup was not found is kept
        // out by the condition above, or it would be drawn as a pack.
        const auto entry = Orvel::Store::GetStoreItemById(id);
        if (entry) {
            if (IconSprite) {
                IconSprite->SetSpriteName(entry->Image().value_or(""));
            }
            SetText(HeaderLabel, entry->Name().value_or(""));
        }
        // Ownership counts only for "OneTime" entries; other packs stay on sale however often they
        // are bought.
        const bool owned = entry && entry->Type().value_or("") == "OneTime" && entry->IsPurchased();
        Show(Tick, owned);
        // A pack priced in coins or mirsels is sold here; real money never is.
        const ItemPrice price = SoftPrice();
        if (!owned && price.IsSoftCurrency()) {
            Show(LocalBuyButton, true);
            SetText(LocalPriceLabel, std::to_string(price.amount));
        }
    }
    if (IconSprite) {
        IconSprite->leftAnchor.absolute = kIconLeftOffset;
    }
    // Has to follow the branches above, because it overwrites their price label and swaps the
    // currency icon for the video icon. When no video can be watched, what they set stays.
    if (requiresAds && canWatchAd()) {
        Show(LocalBuyButton, !lastLevel);
        SetText(LocalPriceLabel, kGetText);
        Show(CurrencyIcon, false);
        Show(VideoIcon, true);
    }
}

void StoreItemScript::AddPackageItems()
{
    const auto entry = Orvel::Store::GetStoreItemById(ElementId(m_GameElement));
    // Icons already built are kept, so redrawing the same bundle adds none twice; SetItem empties
    // the list for a new element.
    if (!entry || !PackOfferItemObjects.empty() || !packItemTemplate) {
        return;
    }
    Engine::GameObject* parent = PackOfferItemGrid ? PackOfferItemGrid->gameObject() : gameObject();
    std::size_t k = 0;
    for (const auto& content : entry->StoreOfferItems()) {
        Engine::GameObject* icon = packItemTemplate();
        if (!icon) {
            break;
        }
        icon->transform().SetParent(&parent->transform(), false);
        icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        icon->transform().SetLocalPosition({});
        if (auto* script = icon->GetComponent<PackageItemIconScript>()) {
            if (script->IconSprite) {
                script->IconSprite->SetSpriteName(content->Icon().value_or(""));
                script->IconSprite->MakePixelPerfect();
                // MakePixelPerfect has just set the sprite's native size, so the scale applies to
                // that and not to an earlier scaled size. The cast cuts off the fraction: at a
                // scale of 0.5 a width of 75 becomes 37.
                script->IconSprite->SetDimensions(
                    static_cast<int>(static_cast<float>(script->IconSprite->width()) * kContentIconScale),
                    static_cast<int>(static_cast<float>(script->IconSprite->height()) * kContentIconScale));
            }
            SetText(script->AmtLabel, std::to_string(content->Quantity()));
            // The plus belongs before each icon but the first, so three contents show two.
            Show(script->PlusSprite, k > 0);
        }
        PackOfferItemObjects.emplace_back(icon);
        ++k;
    }
    // Waits until the loop is done, so that one layout covers all the new icons.
    UpdatePackOfferGrid();
}

void StoreItemScript::UpdatePackOfferGrid()
{
    if (PackOfferItemScrollView) {
        PackOfferItemScrollView->ResetPosition();
    }
    if (PackOfferItemGrid) {
        PackOfferItemGrid->Reposition();
    }
}

bool StoreItemScript::canWatchAd() const { return Orvel::Ads::AdManager::CanWatchAd(); }

void StoreItemScript::BuyButtonTapped(Engine::GameObject*)
{
    // isButtonTapped is set when a video is begun, so a second tap in the meantime is dropped
    // instead of starting another.
    if (!m_GameElement || m_GameElement->IsCollectible() || isButtonTapped) {
        return;
    }
    // A video-priced element is claimed by its video even when the player could pay.
    if (requiresAds && canWatchAd()) {
        isButtonTapped = true;
        WatchAd();
        return;
    }
    // When the video is the price, paying it any other way would give the
    // item away: without a video the tap does nothing but ask for one.
    if (ItemPrice::Of(m_GameElement.get(), {}).type == GameElementCurrencyType::Ad) {
        Orvel::Ads::AdManager::RefreshAds();
        return;
    }
    const std::string id = ElementId(m_GameElement);
    if (kind() == Kind::Upgrade) {
        // An upgrade row holds the element of the level on sale, not of the whole power-up, so its
        // id is looked up as a level.
        const auto level = PickupManager::GetPickupLevelForId(id);
        if (!level) {
            return;
        }
        // A level that cannot be bought is treated as a shortfall: the popup gets its currency and
        // price, and the failure message is not shown.
        if (level->CanPurchase()) {
            InAppPurchaseCallback(Orvel::Store::PurchasePickupLevel(*level));
        } else {
            PurchasePopups::ShowPurchasePopup(level->NeedsMirsels(), level->CurrencyValue());
        }
        return;
    }
    if (m_GameElement->IsBooster()) {
        const auto booster = BoosterManager::GetBooster(id);
        if (!booster) {
            return;
        }
        if (booster->CanPurchase()) {
            const bool bought = booster->BoosterType() == BoostersType::MissionSkip
                                    ? Orvel::Store::PurchaseMissionSkip(*booster)
                                    : Orvel::Store::PurchaseBooster(*booster);
            InAppPurchaseCallback(bought);
        } else {
            PurchasePopups::ShowPurchasePopup(booster->NeedsMirsels(), booster->CurrencyValue());
        }
    }
    // Packs and features sold for real money do nothing: the game never takes it.
    const ItemPrice price = SoftPrice();
    // A booster bought just above also gets this far. The kind test ends its tap here, so it is
    // not paid for a second time.
    if (!price.IsSoftCurrency() || (kind() != Kind::Catalogue && kind() != Kind::Bundle)) {
        return;
    }
    const auto entry = Orvel::Store::GetStoreItemById(id);
    // Repeats the ownership test of SetPriceButton before any payment, because the row may not
    // have been redrawn since the item was bought.
    if (entry && entry->Type().value_or("") == "OneTime" && entry->IsPurchased()) {
        return;
    }
    if (!price.CanAfford()) {
        PurchasePopups::ShowPurchasePopup(price.type == GameElementCurrencyType::Mirsel, price.amount);
        return;
    }
    bool granted = false;
    // Payment and grant are reported apart, and success needs both. The lambda writes to a local
    // by reference, so Purchase must run it before returning and must not keep it.
    const bool paid = price.Purchase([this, &granted] { granted = PurchaseItem(); });
    InAppPurchaseCallback(paid && granted);
}

// Gives a default price for anything not sold here. SetPriceButton and BuyButtonTapped both ask
// this method, so the price shown and the price charged follow one rule.
ItemPrice StoreItemScript::SoftPrice() const
{
    if (!m_GameElement || (kind() != Kind::Catalogue && kind() != Kind::Bundle)) {
        return {};
    }
    // Sold only where the grant cannot fail once paid.
    const std::string type = m_GameElement->Type().value_or("");
    // Bundles skip this test because kind() has already tied them to the offer type.
    if (kind() == Kind::Catalogue && type != GameElementType::Coin && type != GameElementType::Mirsel &&
        type != GameElementType::GameFeature) {
        return {};
    }
    return ItemPrice::Of(m_GameElement.get(), {});
}

void StoreItemScript::WatchAd()
{
    if (!Orvel::Ads::AdManager::IsReady()) {
        // The caller has set the flag before this test; left set, it would make the row ignore
        // later taps.
        isButtonTapped = false;
        return;
    }
    isPlayingVideo = true;
    Invoke("ResetFlagForVideo", kVideoFlagSeconds);
    // Shared with the callback, which may run after this method has returned, while the method
    // itself reads it again after ShowAd.
    const auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<StoreItemScript> self(this);
    // A weak pointer keeps nothing alive: it expires once the row's alive_ is gone, which tells a
    // late answer that there is no row to update.
    const std::weak_ptr<bool> alive = alive_;
    Orvel::Ads::AdManager::ShowAd(
        [self, alive, answered](bool watched) {
            *answered = true;
            // Comes before the test of the row; otherwise a row destroyed during the video would
            // leave the game's sound paused.
            Engine::AudioListener::pause = false;
            if (alive.expired() || !self) {
                return;
            }
            self->isPlayingVideo = false;
            if (watched) {
                // The video is the payment, so the grant is made directly, with no ItemPrice
                // involved.
                self->InAppPurchaseCallback(self->PurchaseItem());
            }
            // Cleared last, watched or not, so that taps are refused until the grant and the
            // redraw are done.
            self->isButtonTapped = false;
        },
        kAdPlacement);
    // The answer may come inside ShowAd: only a video still running keeps the sound paused.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

// Grants the element and charges nothing: the caller has to see to the payment, by video or
// through ItemPrice. The result tells whether the grant was made.
bool StoreItemScript::PurchaseItem()
{
    if (!m_GameElement) {
        return false;
    }
    const std::string id = ElementId(m_GameElement);
    switch (kind()) {
    case Kind::Upgrade:
        return PlayerProfile::AddFeatureToInventory(id);
    case Kind::Booster: {
        const auto booster = BoosterManager::GetBooster(id);
        if (booster && booster->BoosterType() == BoostersType::MissionSkip) {
            // A skip with no mission left to skip would report a grant of nothing.
            const auto mission = StoreServices::CurrentMissionId();
            return mission && PlayerProfile::SkippMission(*mission, "s");
        }
        return PlayerProfile::UpdatePlayerDetails(m_GameElement, 1);
    }
    case Kind::Bundle: {
        const auto entry = Orvel::Store::GetStoreItemById(id);
        bool granted = false;
        if (entry) {
            for (const auto& content : entry->StoreOfferItems()) {
                // The call stands left of || so that it runs for every content; with granted
                // first, one success would skip the rest. A bundle counts as granted when at least
                // one content was: results of false, true, false give true.
                granted = PlayerProfile::UpdatePlayerDetails(content->gameElement(), content->Quantity()) || granted;
            }
        }
        return granted;
    }
    case Kind::Catalogue: {
        const std::string type = m_GameElement->Type().value_or("");
        if (type == GameElementType::Coin || type == GameElementType::Mirsel) {
            // A coin or mirsel pack passes its value as the amount, 500 for a value of 500, while
            // other entries pass 1.
            return PlayerProfile::UpdatePlayerDetails(m_GameElement, m_GameElement->Value());
        }
        return PlayerProfile::UpdatePlayerDetails(m_GameElement, 1);
    }
    }
    // Every kind above returns by itself. A kind added without a case would end here, grant
    // nothing and be reported as failed.
    return false;
}

// Both the video and the paid purchases end here. On failure the row keeps its element and its
// looks, and only the message appears.
void StoreItemScript::InAppPurchaseCallback(bool success)
{
    if (!success) {
        PurchasePopups::ShowMessage(PurchasePopups::kFailedMessage);
        return;
    }
    if (kind() == Kind::Upgrade) {
        const auto pickup = PickupManager::GetPickupForStoreId(ElementId(m_GameElement));
        // Asked after the grant, so the level just bought no longer counts as the next one.
        const auto next = pickup ? pickup->NextUpgrade() : nullptr;
        if (next && next->ItemGameElement()) {
            // The row moves on by itself: once level 2 is bought it holds level 3, and the next
            // tap buys that. requiresAds is read again because it belongs to the level, not to the
            // power-up.
            m_GameElement = next->ItemGameElement();
            requiresAds = m_GameElement->RequiresAds();
        } else {
            Show(LocalBuyButton, false);
        }
    }
    UpdateUI();
    ShowMysteryBox();
    if (OnPurchaseDone && m_GameElement) {
        // The type passed on is that of the element now in the row, which after an upgrade may be
        // the following level's.
        OnPurchaseDone(m_GameElement->Type().value_or(""));
    }
}

void StoreItemScript::ShowMysteryBox()
{
    // Does nothing unless the element is a mystery box, so InAppPurchaseCallback can call it after
    // every success.
    const auto booster = m_GameElement ? BoosterManager::GetBooster(ElementId(m_GameElement)) : nullptr;
    if (!booster || booster->BoosterType() != BoostersType::Mysterybox) {
        return;
    }
    // The purchase is counted only where a GameManager with stats exists; without one the box is
    // still opened.
    if (GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
        manager->PlayerGameStats->bought_mystery_boxes_for_mission += 1;
    }
    // The purchase put the box in the stock, so opening it spends that one.
    if (IRunMysteryBox* box = RunUILinks::mysteryBox.get()) {
        box->ShowMysterybox(SpinConfigTypes::Paid, false, true);
    }
    // Sent even when no box screen was there to open, so a listener cannot take it as proof that
    // one is showing.
    Orvel::MessageBroker::Publish(kBoxOpenedVia, "VIA", "Store");
}
