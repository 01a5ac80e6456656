#pragma once
// The wardrobe's outfits: a carousel of outfit buttons that snaps one to the
// centre, the details of the centred outfit in its state of the unlock order
// (try-out, owned, Facebook gift, level-locked, videos, on sale, for sale),
// and the buy button that carries that order out: rent for a try-out, wear
// an owned outfit, buy through the current offer, claim by videos, buy with
// coins or mirsels, else the shortfall popup. Main thread. Failure: a refused
// purchase shows the failure message, an unwatched video counts nothing,
// and nothing is ever granted for a price of "ad" except by its videos.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include "economy/store/StoreCarousel.h"
#include "framework/messaging/MessageBroker.h"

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
class UISprite;
}  // namespace Engine
class GameElement;
class Outfit;
class OutfitButton;

class WardRobeSwitcher : public Engine::Component {
public:
    static constexpr std::string_view kCharacterSelected = "//store/character_selected";
    static constexpr std::string_view kCharacterPurchased = "//store/character_purchased";
    static constexpr std::string_view kFacebookConnectComplete = "//facebook/facebook_connect_complete";
    static constexpr std::string_view kFacebookConnected = "//app/facebook_connected";
    static constexpr std::string_view kOfflineTitle = "Alert";
    static constexpr std::string_view kOfflineText = "Please check the internet connection and try again.";
    static constexpr float kRefreshDelay = 0.2f;

    std::vector<std::shared_ptr<Outfit>> AllOutfits;
    std::shared_ptr<Outfit> SelectedOutfit;
    std::vector<Engine::ObjectRef<OutfitButton>> OutfitButtonLists;
    Engine::ObjectRef<Engine::UIGrid> grid;
    Engine::ObjectRef<Engine::UIScrollView> scrollView;
    Engine::ObjectRef<Engine::UICenterOnChild> CenterOn;
    Engine::ObjectRef<Engine::GameObject> BuyButton;
    Engine::ObjectRef<Engine::GameObject> FreeButton;
    Engine::ObjectRef<Engine::UILabel> BuyButtonLabel;
    Engine::ObjectRef<Engine::UILabel> BuyButtonIconLabel;
    Engine::ObjectRef<Engine::GameObject> CurrencyIconSprite;
    Engine::ObjectRef<Engine::GameObject> VideoIcon;
    Engine::ObjectRef<Engine::UILabel> StruckOutPriceLabel;
    Engine::ObjectRef<Engine::GameObject> OnSaleSprite;
    Engine::ObjectRef<Engine::UILabel> OutfitNameLabel;
    Engine::ObjectRef<Engine::UILabel> TryLabel;
    Engine::ObjectRef<Engine::UILabel> TimeLabel;
    Engine::ObjectRef<Engine::UILabel> UnlockLabel;
    Engine::ObjectRef<Engine::GameObject> ORLabel;
    // Makes one carousel button: an object carrying an OutfitButton.
    std::function<Engine::GameObject*()> OutfitButtonTemplate;
    // Opens the Facebook free-gift popup; unset: the free button does nothing.
    std::function<void()> showGiftPanel;
    // Shows the outfit on the preview model; unset: no preview.
    std::function<void(const Outfit&)> showModel;
    // The unlock effect and sound after a purchase; unset: none.
    std::function<void()> unlockEffect;

    void PurchaseButtonTapped();
    void FreeGiftButtonTapped();
    void OutfitSelected(OutfitButton* button);
    void ScrollToGameElement(const std::shared_ptr<GameElement>& element);
    void UpdateUIWithCurrentOutfit();
    void UpdateGrid();
    // The details panel for an outfit, in its state of the unlock order.
    void ShowDetails(const std::shared_ptr<Outfit>& outfit);
    bool canWatchAd() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::string TypeName() const override { return "WardRobeSwitcher"; }

private:
    void CreateButtons();
    StoreCarousel Carousel() const { return {grid, scrollView, CenterOn}; }
    void CentreOnWorn();
    void RefreshButton(std::string_view outfitId);
    void ShowCentred(Engine::GameObject* centred);
    void WatchVideo();
    void PurchaseCompleted(bool success);
    void Wear(const Outfit& outfit);
    std::shared_ptr<Outfit> WornOutfit() const;

    // An outfit asked for before the carousel could centre on it.
    std::string pendingId_;
    Orvel::Subscription facebookComplete_;
    Orvel::Subscription facebookConnected_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
