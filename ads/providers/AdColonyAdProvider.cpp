/*
 * Loads and shows AdColony rewarded videos, holding one ad at a time. AddEvents connects the SDK
 * events, Init configures the zone and Refresh requests an ad; the request event stores it in ad_,
 * Present takes it out and the reward event answers the show. ad_ is shared with the SDK's thread,
 * so adMutex_ guards each access.
 */
#include "ads/providers/AdColonyAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"
#include "ads/providers/ProfileCounter.h"

#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

namespace {

Sdk::AdColonySdk& Colony() { return Sdk::AdColonySdk::Instance(); }

}  // namespace

AdColonyAdProvider::AdColonyAdProvider() : AdProviderBase(AdContentType::RewardedVideo) {}

// The handlers capture this, so they have to leave the SDK's lists before the object is gone.
AdColonyAdProvider::~AdColonyAdProvider() { RemoveEvents(); }

void AdColonyAdProvider::AddEvents()
{
    // A filled list means already subscribed; a second set of handlers would count each reward
    // twice.
    if (!unsubscribe_.empty()) {
        return;
    }
    auto& sdk = Colony();
    const auto available = sdk.onRequestInterstitial.Add([this](std::shared_ptr<Sdk::AdColonyInterstitial> ad) {
        AnswerFetch(ad != nullptr, ad ? "" : "No ad");
        std::lock_guard lock(adMutex_);
        // A null ad replaces the held one too, which turns IsReady false.
        ad_ = std::move(ad);
    });
    const auto granted = sdk.onRewardGranted.Add([this](const std::string&, bool success, const std::string&, int) {
        if (success) {
            ProfileCounter::Add(PlayerProfile::AdColonyCompleted, PlayerProfile::SetAdColonyCompleted);
        }
        AnswerShow(success);
    });
    unsubscribe_.push_back([available] { Colony().onRequestInterstitial.Remove(available); });
    unsubscribe_.push_back([granted] { Colony().onRewardGranted.Remove(granted); });
}

void AdColonyAdProvider::RemoveEvents()
{
    for (const auto& remove : unsubscribe_) {
        remove();
    }
    unsubscribe_.clear();
}

bool AdColonyAdProvider::IsReady() const
{
    std::lock_guard lock(adMutex_);
    return ad_ != nullptr;
}

void AdColonyAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    // A repeated Init changes nothing, so the first identifiers stay in use.
    if (initialized_) {
        return;
    }
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), "appId"), "",
                    AdNetworkDefaults::Get(Name(), "zoneId"));
    Colony().Configure(AdId(), {AdScreen()});
    initialized_ = true;
}

void AdColonyAdProvider::Refresh()
{
    if (initialized_) {
        Colony().RequestInterstitialAd(AdScreen(), false, false);
    }
}

void AdColonyAdProvider::Present()
{
    std::shared_ptr<Sdk::AdColonyInterstitial> ad;
    {
        // A shown ad is used up: keeping it would offer an ad the SDK no longer plays.
        std::lock_guard lock(adMutex_);
        ad = std::exchange(ad_, nullptr);
    }
    // The SDK call below runs after the lock is released, so an event raised during the show can
    // take adMutex_ itself.
    if (!ad) {
        return;
    }
    ProfileCounter::Add(PlayerProfile::AdColonyStarted, PlayerProfile::SetAdColonyStarted);
    Colony().ShowAd(*ad);
}

}  // namespace Orvel::Ads
