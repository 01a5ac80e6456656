/*
 * Decides the one step a tap on a character store's buy button leads to, and supplies the texts,
 * the effects and the video playback around it. Next works from the facts it is given alone, and
 * its caller carries out the step it returns. TryoutTimeLeft and OfferSells read live state: the
 * running event, the current offer and the player's deaths. WatchVideo hides the button and the
 * carousel first and relies on one restore closure to bring them back.
 */
#include "economy/store/StoreBuyOrder.h"

#include "economy/offers/SpecialOfferItem.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/StoreCarousel.h"

#include "ads/AdManager.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "ui/run/RunUIManager.h"
#include "world/SoundManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace StoreBuyOrder {

Step Next(const Facts& facts)
{
    // The first fact that holds wins. With canRent and owned both set the step is Rent, and a
    // locked item the current offer sells still gives Nothing.
    if (facts.canRent) {
        return Step::Rent;
    }
    if (facts.owned) {
        return facts.current ? Step::Nothing : Step::Use;
    }
    // The lock hides the buy button; a tap that comes anyway buys nothing.
    if (!facts.unlocked) {
        return Step::Nothing;
    }
    if (facts.offerSells) {
        return Step::Offer;
    }
    if (facts.videoFirst) {
        return Step::Video;
    }
    return facts.softCurrency ? Step::Pay : Step::Nothing;
}

PriceFace FaceOf(bool videoFirst, bool adFirst, std::int32_t adsRequired, std::int32_t watched, std::int32_t price)
{
    // With 3 videos required and 2 watched, 3 - 2 = 1 gives "CLAIM"; with 1 watched, 2 are left
    // and the text is "3", the whole requirement.
    if (videoFirst) {
        return {true, adsRequired - watched < 2 ? std::string(kClaim) : std::to_string(adsRequired)};
    }
    if (adFirst) {
        // The video is the price: without one there is nothing to pay with.
        return {true, std::to_string(adsRequired)};
    }
    return {false, std::to_string(price)};
}

std::string_view TryText(bool rented, bool current)
{
    if (!rented) {
        return kTryForFree;
    }
    return current ? kSelected : kSelect;
}

std::string LevelLockText(std::int32_t level)
{
    std::string text(kUnlockText);
    // The template must keep its "{0}": without it find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("{0}"), 3, std::to_string(level));
    return text;
}

std::string TryoutTimeLeft()
{
    const auto& currentEvent = ProfileServices::Get().currentEvent;
    const auto event = currentEvent ? currentEvent() : std::nullopt;
    // No event, or one past its end, counts as 0. With 3725 seconds left, 3725 / 3600 = 1, 3725 /
    // 60 % 60 = 2 and 3725 % 60 = 5 give "01:02:05 left". Hours do not roll over into days: 90000
    // seconds show as 25:00:00.
    const std::int64_t left = event ? std::max<std::int64_t>(0, event->endTime - ProfileServices::Now()) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text + std::string(kLeft);
}

std::string ShortestNumber(float value)
{
    char text[32];
    // %g drops trailing zeros but keeps six significant digits, so 2.50 gives "2.5" while 1234567
    // gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool OfferSells(std::string_view id)
{
    const auto offer = SpecialOfferManager::CurrentOffer();
    return offer && offer->ContentsContainItem(std::string(id)) && PlayerProfile::DeathsTotal() > 2;
}

void WatchVideo(const Engine::ObjectRef<Engine::GameObject>& buyButton, const StoreCarousel& carousel,
                std::function<void(bool watched)> result)
{
    Show(buyButton, false);
    carousel.SetVisible(false);
    // Holds copies of the button reference and the carousel, because the video can end after this
    // call has returned and its reference parameters are gone.
    const auto restore = [buyButton, carousel] {
        Engine::AudioListener::pause = false;
        carousel.SetVisible(true);
        Show(buyButton, true);
    };
    if (!Orvel::Ads::AdManager::IsReady()) {
        Orvel::Ads::AdManager::RefreshAds();
        restore();
        return;
    }
    const auto answered = std::make_shared<bool>(false);
    Orvel::Ads::AdManager::ShowAd(
        [answered, restore, result = std::move(result)](bool watched) {
            *answered = true;
            restore();
            if (result) {
                result(watched);
            }
        },
        restore, kAdPlacement);
    // A stand-in that answers at once has already resumed the audio.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

void PlayUnlockEffect()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->ShowUnlockFX();
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound("StoreUnlock");
    }
}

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

}  // namespace StoreBuyOrder
