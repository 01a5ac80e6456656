/*
 * Both ad types load and show through one shared network, which knows them only by key. Its events
 * are routed back by that key: the fixed video key goes to the single rewarded video object, any
 * other key is looked up among the live interstitials. Interstitials enter that map when
 * constructed and leave it on Destroy or destruction.
 */
#include "platform/sdk/googlemobileads/GoogleMobileAdsSdk.h"

#include <map>

namespace Sdk {

namespace {

// Interstitial keys contain a '#', so none can equal this one.
constexpr const char* kVideoKey = "rewarded";

struct Shared {
    std::atomic<bool> initialized{false};
    std::mutex mutex;  // guards the live interstitials
    std::map<std::string, InterstitialAd*> interstitials;
    std::atomic<int> next{0};
};

Shared& S()
{
    static Shared* shared = new Shared();  // never destroyed: objects may outlive statics
    return *shared;
}

// Runs `raise` on the interstitial of `key` while it lives.
template <class F>
void ToInterstitial(const std::string& key, F raise)
{
    // The lock is held while `raise` runs. An interstitial's destructor needs the same mutex to
    // leave the map, so the pointer stays valid until `raise` returns.
    std::lock_guard lock(S().mutex);
    const auto found = S().interstitials.find(key);
    if (found != S().interstitials.end()) {
        raise(*found->second);
    }
}

}  // namespace

StandInAdNetwork& MobileAds::network()
{
    // Runs once, on first use, and installs the handlers before anyone can load an ad.
    static StandInAdNetwork* network = [] {
        auto* made = new StandInAdNetwork("googlemobileads");
        StandInAdNetwork::Events events;
        events.loaded = [](const std::string& key) {
            if (key == kVideoKey) {
                RewardBasedVideoAd::Instance().OnAdLoaded.Raise();
            } else {
                ToInterstitial(key, [](InterstitialAd& ad) { ad.OnAdLoaded.Raise(); });
            }
        };
        events.loadFailed = [](const std::string& key, const std::string& error) {
            if (key == kVideoKey) {
                RewardBasedVideoAd::Instance().OnAdFailedToLoad.Raise(error);
            } else {
                // Capturing `error` by reference is enough, as ToInterstitial calls the lambda
                // before it returns.
                ToInterstitial(key, [&error](InterstitialAd& ad) { ad.OnAdFailedToLoad.Raise(error); });
            }
        };
        events.opened = [](const std::string& key) {
            if (key == kVideoKey) {
                // Listeners hear opening before started; interstitials have no started event.
                RewardBasedVideoAd::Instance().OnAdOpening.Raise();
                RewardBasedVideoAd::Instance().OnAdStarted.Raise();
            } else {
                ToInterstitial(key, [](InterstitialAd& ad) { ad.OnAdOpening.Raise(); });
            }
        };
        // The key is not checked because only the video is loaded with the rewarded flag. The
        // reward is fixed at 1.0 "coins".
        events.rewarded = [](const std::string&) { RewardBasedVideoAd::Instance().OnAdRewarded.Raise("coins", 1.0); };
        events.showFailed = [](const std::string& key, const std::string&) {
            // The SDK's show that cannot play closes at once.
            if (key == kVideoKey) {
                RewardBasedVideoAd::Instance().OnAdClosed.Raise();
            } else {
                ToInterstitial(key, [](InterstitialAd& ad) { ad.OnAdClosed.Raise(); });
            }
        };
        events.closed = [](const std::string& key) {
            if (key == kVideoKey) {
                RewardBasedVideoAd::Instance().OnAdClosed.Raise();
            } else {
                ToInterstitial(key, [](InterstitialAd& ad) { ad.OnAdClosed.Raise(); });
            }
        };
        made->SetEvents(std::move(events));
        return made;
    }();
    return *network;
}

void MobileAds::Initialize(const std::string&)
{
    // Creates the network up front, so the flag turns true only once its handlers are in place.
    network();
    S().initialized = true;
}

bool MobileAds::initialized() { return S().initialized; }

// Live interstitials stay in the map and keep their listeners; only the video object's are
// cleared.
void MobileAds::Reset()
{
    S().initialized = false;
    RewardBasedVideoAd::Instance().Reset();
    network().Reset();
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance()
{
    static RewardBasedVideoAd* ad = new RewardBasedVideoAd();
    return *ad;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId)
{
    {
        // The scope releases the mutex before the network is called, so a load never runs with the
        // request locked. The unit id is just remembered: the network sees the fixed key,
        // whichever unit is asked for.
        std::lock_guard lock(mutex_);
        request_ = request;
        unit_ = adUnitId;
    }
    MobileAds::network().Load(kVideoKey, true);
}

bool RewardBasedVideoAd::IsLoaded() const { return MobileAds::network().IsLoaded(kVideoKey); }

void RewardBasedVideoAd::Show() { MobileAds::network().Show(kVideoKey); }

AdRequest RewardBasedVideoAd::lastRequest() const
{
    std::lock_guard lock(mutex_);
    return request_;
}

void RewardBasedVideoAd::Reset()
{
    // These events share one type and fit in a single list; the two below carry arguments and are
    // cleared on their own.
    for (auto* event : {&OnAdLoaded, &OnAdOpening, &OnAdStarted, &OnAdClosed, &OnAdLeavingApplication}) {
        event->Clear();
    }
    OnAdFailedToLoad.Clear();
    OnAdRewarded.Clear();
    std::lock_guard lock(mutex_);
    request_ = {};
    unit_.clear();
}

// The counter makes each key unique, so two ads for unit "u" become, for instance, "u#1" and "u#2"
// and do not receive each other's events.
InterstitialAd::InterstitialAd(std::string adUnitId) : key_(adUnitId + "#" + std::to_string(++S().next))
{
    std::lock_guard lock(S().mutex);
    S().interstitials[key_] = this;
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest& request)
{
    {
        std::lock_guard lock(mutex_);
        request_ = request;
    }
    MobileAds::network().Load(key_, false);
}

bool InterstitialAd::IsLoaded() const { return MobileAds::network().IsLoaded(key_); }

void InterstitialAd::Show() { MobileAds::network().Show(key_); }

// Erasing a key that is already gone does nothing, so the destructor may follow an explicit
// Destroy. Afterwards the object hears no more network events.
void InterstitialAd::Destroy()
{
    std::lock_guard lock(S().mutex);
    S().interstitials.erase(key_);
}

AdRequest InterstitialAd::lastRequest() const
{
    // Returns a copy taken under the lock, so a load on another thread cannot change it midway.
    std::lock_guard lock(mutex_);
    return request_;
}

}  // namespace Sdk
