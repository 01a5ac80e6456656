/*
 * Fills and shows the offer popup, then keeps its countdown running. ShowOffer stores the offer
 * and callback, writes the texts, hands the offer to the layouts, activates the panel and starts
 * the countdown; Update then refreshes the time while showTimerCountdown is set. The expiry is
 * read from local storage at each step, and the step that finds it passed deletes the key and
 * shows the expired text.
 */
#include "economy/offers/SpecialOffersUI.h"

#include "economy/offers/OfferTemplate.h"
#include "economy/offers/SpecialOfferItem.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/TimerDisplay.h"


const std::map<std::string, Engine::ObjectRef<OfferTemplate>>& SpecialOffersUI::OfferTemplates()
{
    // The map copies the layout references on first use, so a layout assigned to its field
    // afterwards is not picked up.
    if (!templates_) {
        templates_.emplace();
        templates_->emplace("ot1", OfferTemplate1);
        templates_->emplace("daily_offer", OfferTemplate2);
        templates_->emplace("offer_character", OfferTemplate3);
        templates_->emplace("ot5", OfferTemplate5);
    }
    return *templates_;
}

void SpecialOffersUI::Start()
{
    // Binding twice would add each handler twice and run it twice per click.
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<SpecialOffersUI> self = this;
    auto bind = [&self](Engine::GameObject* button, void (SpecialOffersUI::*handler)()) {
        Engine::UIButton* widget = button ? button->GetComponent<Engine::UIButton>() : nullptr;
        if (!widget) {
            return;
        }
        // The handler looks the popup up through its reference at each click, so a click that
        // finds it gone does nothing.
        Engine::EventDelegate::Add(widget->onClick, [self, handler] {
            if (SpecialOffersUI* popup = self.get()) {
                (popup->*handler)();
            }
        });
    };
    bind(CloseButton.get(), &SpecialOffersUI::CloseButtonTapped);
    bind(ActionButton.get(), &SpecialOffersUI::ActionButtonTapped);
}

void SpecialOffersUI::ShowOffer(std::shared_ptr<SpecialOfferItem> offer, ActionCallback actionButtonCallback)
{
    CurrentOffer = std::move(offer);
    ActionButtonCallback = std::move(actionButtonCallback);
    if (!CurrentOffer) {
        return;
    }
    const ComposableOfferFields& fields = CurrentOffer->Fields();
    if (Engine::UILabel* header = HeaderLabel.get()) {
        header->SetText(fields.Title().value_or(""));
    }
    if (Engine::UILabel* action = ActionButtonLabel.get()) {
        action->SetText(fields.ButtonTitle().value_or(""));
    }
    // The template name is not compared here: each layout that is present receives the offer.
    for (const auto& [name, slot] : OfferTemplates()) {
        if (OfferTemplate* layout = slot.get()) {
            layout->SetOffer(*CurrentOffer);
        }
    }
    gameObject()->SetActive(true);
    StartCountdown();
}

void SpecialOffersUI::ActionButtonTapped()
{
    // The popup is hidden before the callback acts. Close leaves CurrentOffer and the callback in
    // place, as the lines below still need them.
    Close();
    if (ActionButtonCallback && CurrentOffer) {
        ActionButtonCallback(CurrentOffer->GameElementToOpenStoreAt());
    }
}

void SpecialOffersUI::Close()
{
    showTimerCountdown = false;
    gameObject()->SetActive(false);
}

std::optional<std::int64_t> SpecialOffersUI::StoredExpiry(const std::string& offerId)
{
    const std::string text = LocalStorage::Instance().GetStringOrDefault(ExpiryKey(offerId));
    if (text.empty()) {
        return std::nullopt;
    }
    const auto number = Orvel::InvariantText::ParseInt64(text);
    if (!number) {
        return std::nullopt;
    }
    return number.value;
}

void SpecialOffersUI::ShowExpired(const std::string& key)
{
    LocalStorage::Instance().DeleteKey(key);
    if (Engine::UILabel* timer = TimerLabel.get()) {
        timer->SetText(kExpiredText);
    }
}

void SpecialOffersUI::StartCountdown()
{
    const std::string id = CurrentOffer->Id().value_or("");
    const auto expiry = StoredExpiry(id);
    if (!expiry) {
        return;
    }
    // At the exact second of expiry this still passes, but ShowTimeLeft then finds 0 seconds
    // remaining and shows the expired text at once.
    if (HomeServices::Get().LocalNow() <= *expiry) {
        showTimerCountdown = true;
        ShowTimeLeft();
        return;
    }
    ShowExpired(ExpiryKey(id));
    showTimerCountdown = false;
}

void SpecialOffersUI::ShowTimeLeft()
{
    if (!CurrentOffer) {
        return;
    }
    const std::string id = CurrentOffer->Id().value_or("");
    const auto expiry = StoredExpiry(id);
    if (!expiry) {
        return;
    }
    const std::int64_t remaining = *expiry - HomeServices::Get().LocalNow();
    if (remaining <= 0) {
        // The flag may stay on after this: with the key deleted, later frames stop at the missing
        // expiry above and the expired text remains.
        ShowExpired(ExpiryKey(id));
        return;
    }
    // All the hours, days included: with the days dropped, an offer of a
    // day would open on 00:00:00 and read as run out.
    if (Engine::UILabel* timer = TimerLabel.get()) {
        timer->SetText(TimerDisplay::Format(remaining));
    }
}

void SpecialOffersUI::Update()
{
    if (showTimerCountdown) {
        ShowTimeLeft();
    }
}
