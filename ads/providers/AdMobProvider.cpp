/*
 * Runs AdMob ads in two ways, chosen by CurrentAdType. Videos go through the SDK's single shared
 * object, on which this wrapper only registers handlers; an interstitial is an object the wrapper
 * owns and replaces. In both cases the set-up connects the handlers before the first request, and
 * the SDK events are passed on to the Answer methods of the base class.
 */
#include "ads/providers/AdMobProvider.h"

#include "ads/AdManager.h"
#include "ads/config/AdNetworkDefaults.h"

#include "framework/util/Util.h"

namespace Orvel::Ads {

namespace {

Sdk::RewardBasedVideoAd& Video() { return Sdk::RewardBasedVideoAd::Instance(); }

}  // namespace

AdMobProvider::~AdMobProvider()
{
    // The shared video object outlives this wrapper, and its handlers capture this, so they are
    // removed here.
    for (const auto& remove : unsubscribe_) {
        remove();
    }
    ReleaseInterstitial();
}

Sdk::AdRequest AdMobProvider::Request() const { return Sdk::AdRequest{AdManager::testDevices}; }

Sdk::AdRequest AdMobProvider::lastRequest() const
{
    if (CurrentAdType == AdContentType::RewardedVideo) {
        return Video().lastRequest();
    }
    // An empty request stands in while no interstitial object exists.
    return interstitial_ ? interstitial_->lastRequest() : Sdk::AdRequest{};
}

bool AdMobProvider::IsReady() const
{
    if (CurrentAdType == AdContentType::RewardedVideo) {
        // The shared object may be loaded while this wrapper has no handlers on it, so a
        // subscription is needed as well.
        return videoSubscribed_ && Video().IsLoaded();
    }
    return interstitial_ && interstitial_->IsLoaded();
}

void AdMobProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    const std::string appId = AdNetworkDefaults::Get(Name(), "appId");
    // The same default serves as ad id and as screen when no settings item is given.
    TakeIdentifiers(std::move(config), appId, "", appId);
    Sdk::MobileAds::Initialize(AdId());
    if (CurrentAdType == AdContentType::RewardedVideo) {
        SetUpVideoAd();
    } else {
        SetUpInterstitialAd();
    }
    initialized_ = true;
}

void AdMobProvider::SetUpVideoAd()
{
    // A second Init requests again but never subscribes twice.
    if (!videoSubscribed_) {
        videoSubscribed_ = true;
        Sdk::RewardBasedVideoAd& video = Video();
        // Generic because the events pass different arguments. The reference to the event stays
        // valid for the later removal, since it belongs to the shared SDK object.
        const auto add = [this](auto& event, auto handler) {
            const std::size_t token = event.Add(std::move(handler));
            unsubscribe_.push_back([&event, token] { event.Remove(token); });
        };
        add(video.OnAdLoaded, [this] { AnswerFetch(true, ""); });
        add(video.OnAdFailedToLoad, [this](const std::string& message) { AnswerFetch(false, message); });
        add(video.OnAdRewarded, [this](const std::string&, double) { AnswerShow(true); });
        add(video.OnAdClosed, [this] {
            // The next video is requested before the opener hears of the close, so loading is
            // already under way when its code runs.
            RequestVideoAd();
            AnswerClose();
        });
    }
    RequestVideoAd();
}

void AdMobProvider::SetUpInterstitialAd()
{
    // The old object goes first, so at most one interstitial exists per wrapper.
    ReleaseInterstitial();
    interstitial_ = std::make_unique<Sdk::InterstitialAd>(AdScreen());
    interstitial_->OnAdLoaded.Add([this] { AnswerFetch(true, ""); });
    interstitial_->OnAdFailedToLoad.Add([this](const std::string& message) { AnswerFetch(false, message); });
    // An interstitial answers the show as soon as it opens; a video answers true only when the
    // reward event comes.
    interstitial_->OnAdOpening.Add([this] { AnswerShow(true); });
    interstitial_->OnAdClosed.Add([this] { AnswerClose(); });
    RequestInterstitial();
}

void AdMobProvider::ReleaseInterstitial()
{
    if (interstitial_) {
        interstitial_->Destroy();
        interstitial_.reset();
    }
}

void AdMobProvider::RequestVideoAd()
{
    if (videoSubscribed_) {
        Video().LoadAd(Request(), AdScreen());
    }
}

void AdMobProvider::RequestInterstitial()
{
    if (interstitial_) {
        interstitial_->LoadAd(Request());
    }
}

void AdMobProvider::Refresh()
{
    // Offline no request starts, so a waiting FetchAdSync ends at its time limit unless an earlier
    // request still answers.
    if (!Util::IsInternetReachable()) {
        return;
    }
    if (CurrentAdType == AdContentType::RewardedVideo) {
        RequestVideoAd();
    } else {
        RequestInterstitial();
    }
}

void AdMobProvider::ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback)
{
    // Read before the show: a shown ad is no longer loaded.
    const bool loaded = IsReady();
    AdProviderBase::ShowAd(config, std::move(callback), std::move(closeCallback));
    // An interstitial found unloaded is replaced by a fresh object and request.
    if (initialized_ && CurrentAdType == AdContentType::Interstitial && !loaded) {
        SetUpInterstitialAd();
    }
}

void AdMobProvider::Present()
{
    if (CurrentAdType == AdContentType::RewardedVideo) {
        Video().Show();
    } else if (interstitial_) {
        interstitial_->Show();
    }
}

}  // namespace Orvel::Ads
