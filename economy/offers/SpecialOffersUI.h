#pragma once
// The offer popup: a header, the layout the offer names, a countdown to the
// offer's expiry key "Exp:{id}" (local wall-clock seconds, the home's clock)
// and an action button that hands the offer's store element to a callback.
// One panel in the scene, shown and hidden; it keeps the last offer and
// callback. Main thread. Failure: none; an absent or unreadable key shows
// no countdown, missing widgets are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class GameElement;
class OfferTemplate;
class SpecialOfferItem;

class SpecialOffersUI : public Engine::Component {
public:
    using ActionCallback = std::function<void(const std::shared_ptr<GameElement>& element)>;

    static constexpr const char* kExpiredText = "OO:OO:00";

    std::shared_ptr<SpecialOfferItem> CurrentOffer;
    ActionCallback ActionButtonCallback;
    bool showTimerCountdown = false;

    Engine::ObjectRef<Engine::UILabel> HeaderLabel, TimerLabel, TimeLeftLabel, ActionButtonLabel;
    Engine::ObjectRef<Engine::GameObject> ActionButton, CloseButton;
    Engine::ObjectRef<OfferTemplate> OfferTemplate1, OfferTemplate2, OfferTemplate3, OfferTemplate5;

    // "ot1", "daily_offer", "offer_character", "ot5", built on first use.
    const std::map<std::string, Engine::ObjectRef<OfferTemplate>>& OfferTemplates();

    void ShowOffer(std::shared_ptr<SpecialOfferItem> offer, ActionCallback actionButtonCallback);
    void ActionButtonTapped();
    void CloseButtonTapped() { Close(); }
    void Close();
    // One countdown step; Update runs it while the countdown is on.
    void ShowTimeLeft();
    // The key's moment, or nothing when absent, empty or not a number.
    static std::optional<std::int64_t> StoredExpiry(const std::string& offerId);
    static std::string ExpiryKey(const std::string& offerId) { return "Exp:" + offerId; }

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "SpecialOffersUI"; }

private:
    void StartCountdown();
    void ShowExpired(const std::string& key);

    std::optional<std::map<std::string, Engine::ObjectRef<OfferTemplate>>> templates_;
    bool bound_ = false;
};
