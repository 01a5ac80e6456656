/*
 * Plays the InMobi SDK over one network shared by the process, while each ad object keeps its own
 * events. An ad registers its events under a unit key when it is constructed and removes them when
 * it is destroyed. Load and show calls pass that key to the network, and the network's callbacks
 * look it up to find the events to raise. A callback whose key is no longer registered does
 * nothing.
 */
#include "platform/sdk/inmobi/InMobiSdk.h"

#include "platform/sdk/adnetwork/UnitRegistry.h"

#include <atomic>

namespace Sdk {

namespace {

// The registry is allocated once and never freed, so an ad destroyed while the process ends can
// still remove itself.
UnitRegistry<InMobiAd::Events>& Ads()
{
    static auto* ads = new UnitRegistry<InMobiAd::Events>();
    return *ads;
}

std::atomic<int>& Created()
{
    static std::atomic<int> count{0};
    return count;
}


}  // namespace

StandInAdNetwork& InMobiPlugin::network()
{
    // The lambda runs once, on the first call, and its handlers are set before any caller receives
    // the network.
    static StandInAdNetwork* network = [] {
        auto* made = new StandInAdNetwork("inmobi");
        StandInAdNetwork::Events events;
        events.loaded = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdReceived.Raise();
                ad->onAdLoadSucceeded.Raise();
            }
        };
        events.loadFailed = [](const std::string& unit, const std::string& error) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdLoadFailed.Raise("Ad request failed: " + error);
            }
        };
        events.opened = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdWillDisplay.Raise();
                ad->onAdDisplayed.Raise();
            }
        };
        events.rewarded = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdRewardActionCompleted.Raise("coins", 1);
            }
        };
        // The display-failed event takes no arguments, so the network's error text ends here.
        events.showFailed = [](const std::string& unit, const std::string&) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdDisplayFailed.Raise();
            }
        };
        events.closed = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdDismissed.Raise();
            }
        };
        made->SetEvents(std::move(events));
        return made;
    }();
    return *network;
}

InMobiPlugin::InMobiPlugin(std::string accountId) : accountId_(std::move(accountId)) { ++Created(); }

int InMobiPlugin::created() { return Created(); }

std::unique_ptr<InMobiAd> InMobiPlugin::CreateInterstitial(const std::string& placementId) const
{
    return std::make_unique<InMobiAd>(placementId, false);
}

std::unique_ptr<InMobiAd> InMobiPlugin::CreateRewardedVideo(const std::string& placementId) const
{
    return std::make_unique<InMobiAd>(placementId, true);
}

void InMobiPlugin::Reset()
{
    // An ad object that outlives this call has lost its entry, so later network events for it
    // raise nothing.
    Ads().Clear();
    network().Reset();
    Created() = 0;
}

// The prefix keeps the kinds apart: placement "7" becomes "video:7" or "interstitial:7". The key
// is built from the member placementId_, as the parameter has been moved from by then, so
// placementId_ must stay declared before unit_.
InMobiAd::InMobiAd(std::string placementId, bool rewarded)
    : placementId_(std::move(placementId)),
      rewarded_(rewarded),
      unit_((rewarded ? "video:" : "interstitial:") + placementId_),
      events_(std::make_shared<Events>())
{
    Ads().Add(unit_, events_);
}

InMobiAd::~InMobiAd() { Ads().Remove(unit_); }

void InMobiAd::Load() { InMobiPlugin::network().Load(unit_, rewarded_); }

void InMobiAd::Show() { InMobiPlugin::network().Show(unit_); }

}  // namespace Sdk
