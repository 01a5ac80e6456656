/*
 * Wraps one Appnext ad object and turns its events into the base's fetch, show and close answers.
 * Init builds the object and subscribes; from then on Refresh loads, Present shows, and an event
 * or CloseAd ends the show. The open flag goes up in Present and down with each ending, so CloseAd
 * acts only on a show still open.
 */
#include "ads/providers/AppNextAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"
#include "ads/providers/ProfileCounter.h"

#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

AppNextAdProvider::~AppNextAdProvider()
{
    // Before the ad object goes, so no event reaches a half-gone wrapper.
    subscriptions_.Clear();
}

void AppNextAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    if (initialized_) {
        return;
    }
    SetStatus("[Appnext] Init");
    const bool video = CurrentAdType == AdContentType::RewardedVideo;
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), video ? "videoPlacement" : "interPlacement"), "",
                    "");
    ad_ = std::make_unique<Sdk::AppnextAd>(
        video ? Sdk::AppnextAd::Kind::RewardedVideo : Sdk::AppnextAd::Kind::Interstitial, AdId());
    Sdk::AppnextAd::Events& events = ad_->events();
    subscriptions_.Add(events.onAdLoaded, [this] { AnswerFetch(true, ""); });
    subscriptions_.Add(events.onAdOpened, [] {});
    subscriptions_.Add(events.onAdClicked, [] {});
    subscriptions_.Add(events.onAdClosed, [this] { HandleClosed(); });
    // Loads and shows share this event, so both slots are answered; the one nobody waits on is
    // empty and stays silent.
    subscriptions_.Add(events.onAdError, [this](const std::string& message) {
        adOpened_ = false;
        AnswerShow(false);
        AnswerFetch(false, message);
        SetStatus("[Appnext] onAdError: " + message);
    });
    if (video) {
        // A video watched to its end gives true here and its close from onAdClosed; one shut early
        // gives only the close.
        subscriptions_.Add(events.onVideoEnded, [this] {
            adOpened_ = false;
            ProfileCounter::Add(PlayerProfile::AppNextCompleted, PlayerProfile::SetAppNextCompleted);
            AnswerShow(true);
            SetStatus("[Appnext] onVideoEnded: ");
        });
    }
    initialized_ = true;
}

void AppNextAdProvider::HandleClosed()
{
    adOpened_ = false;
    if (CurrentAdType == AdContentType::Interstitial) {
        // The show's answer goes first: the facade reads a close before any
        // answer as an ad that earned nothing.
        AnswerShow(true);
        ProfileCounter::Add(PlayerProfile::Interstial, PlayerProfile::SetInterstial);
        ProfileCounter::Add(PlayerProfile::AppnextInterstitial, PlayerProfile::SetAppnextInterstitial);
    }
    AnswerClose();
}

void AppNextAdProvider::Refresh()
{
    SetStatus("[Appnext] Refresh");
    if (initialized_ && ad_ && Util::IsInternetReachable()) {
        ad_->loadAd();
    }
}

void AppNextAdProvider::Present()
{
    if (!ad_) {
        return;
    }
    // Raised before showAd, so an ending that arrives during that call is not overwritten.
    adOpened_ = true;
    ad_->setBackButtonCanClose(false);
    if (CurrentAdType == AdContentType::Interstitial) {
        ad_->setAutoPlay(true);
        ad_->setCreativeType("static");
        ad_->setOrientation("portrait");
    } else {
        ProfileCounter::Add(PlayerProfile::AppNextStarted, PlayerProfile::SetAppNextStarted);
        ad_->setVideoLength("15");
    }
    ad_->showAd();
}

void AppNextAdProvider::CloseAd()
{
    // Reads and lowers the flag in one step, so an SDK event on another thread cannot slip in
    // between.
    if (!adOpened_.exchange(false)) {
        return;
    }
    // An interstitial left open counts as shown; a video left before its end closes without a
    // reward.
    if (CurrentAdType == AdContentType::Interstitial) {
        AnswerShow(true);
    } else {
        AnswerClose();
    }
}

std::string AppNextAdProvider::status() const
{
    std::lock_guard lock(statusMutex_);
    return status_;
}

void AppNextAdProvider::SetStatus(std::string text)
{
    std::lock_guard lock(statusMutex_);
    status_ = std::move(text);
}

}  // namespace Orvel::Ads
