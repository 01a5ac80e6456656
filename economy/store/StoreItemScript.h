#pragma once
// One row of a store list, bound to one game element: a power-up upgrade
// level, a bundle, a booster or another catalogue item (coin and mirsel
// packs, features). A tap buys with soft currency, unlocks by a rewarded
// video when the element has a video price and one can be watched, or opens
// the shortfall popup; what is priced in real money is shown, never sold.
// Lists own and reuse rows, rebinding them through SetItem. Main thread. Failure:
// a refused purchase or an unwatched video shows the failure message and has
// changed nothing; every scene part is optional.

#include "economy/ItemPrice.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace Engine
class GameElement;
class PickupProgressBarScript;

class StoreItemScript : public Engine::Component {
public:
    static constexpr std::string_view kAdPlacement = "SPECIALS";
    static constexpr std::string_view kBoxOpenedVia = "//myb/opened";
    static constexpr std::string_view kGetText = "GET";
    static constexpr float kVideoFlagSeconds = 0.5f;
    static constexpr int kIconLeftOffset = 10;
    static constexpr float kContentIconScale = 0.4f;

    // Which part of the row an element takes, tested in this order.
    enum class Kind { Upgrade, Bundle, Booster, Catalogue };

    int itemIndex = 0;
    Engine::ObjectRef<Engine::UILabel> HeaderLabel;
    Engine::ObjectRef<Engine::UISprite> IconSprite;
    Engine::ObjectRef<Engine::GameObject> SimpleItemInfo;
    Engine::ObjectRef<Engine::GameObject> PickupItemInfo;
    Engine::ObjectRef<Engine::GameObject> PackItemInfo;
    Engine::ObjectRef<Engine::UIScrollView> PackOfferItemScrollView;
    Engine::ObjectRef<Engine::UIGrid> PackOfferItemGrid;
    std::vector<Engine::ObjectRef<Engine::GameObject>> PackOfferItemObjects;
    Engine::ObjectRef<Engine::UILabel> SimpleItemDescLabel;
    Engine::ObjectRef<Engine::UILabel> PickupDescLabel;
    Engine::ObjectRef<Engine::GameObject> LocalBuyButton;
    Engine::ObjectRef<Engine::UILabel> LocalPriceLabel;
    Engine::ObjectRef<Engine::UILabel> IconLabel;
    Engine::ObjectRef<Engine::GameObject> CurrencyIcon;
    Engine::ObjectRef<Engine::GameObject> VideoIcon;
    Engine::ObjectRef<PickupProgressBarScript> ProgressBar;
    Engine::ObjectRef<Engine::GameObject> Tick;
    // Called with the element's type after a completed purchase.
    std::function<void(const std::string&)> OnPurchaseDone;
    // Makes one content icon of a bundle (a PackageItemIconScript on its
    // object); unset: bundles show no content icons.
    std::function<Engine::GameObject*()> packItemTemplate;

    bool requiresAds = false;
    bool isButtonTapped = false;
    bool isPlayingVideo = false;

    const std::shared_ptr<GameElement>& item() const { return m_GameElement; }
    void SetItem(std::shared_ptr<GameElement> element);
    Kind kind() const;
    // Lists size their rows to the scroll panel: the row's own widget takes
    // the width and its parts follow their anchors.
    void SetRowWidth(int width);

    void UpdateUI();
    void ResetUI();
    void SetPriceButton();
    void AddPackageItems();
    void UpdatePackOfferGrid();

    void BuyButtonTapped(Engine::GameObject* tapped);
    bool canWatchAd() const;
    void WatchAd();
    void ResetFlagForVideo() { isPlayingVideo = false; }
    // The grant after a watched video; false when it had nothing to grant.
    bool PurchaseItem();
    void ShowMysteryBox();
    void InAppPurchaseCallback(bool success);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "StoreItemScript"; }

private:
    // The price of a pack or bundle; none for the other kinds.
    ItemPrice SoftPrice() const;
    void BoxGranted(const Orvel::MessageParameters* parameters);
    void DestroyContentIcons();

    std::shared_ptr<GameElement> m_GameElement;
    // Owned by the row, so a row its list destroys leaves no handler behind.
    Orvel::Subscription boxOpened_;
    Orvel::Subscription doubleUp_;
    // A video answer that arrives after the row is gone grants nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
