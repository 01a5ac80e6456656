/*
 * Each ad object registers its events under a unit name, and the one shared network reports back
 * by that name. A load or show therefore goes out with the unit, and the answer finds its way to
 * the ad through the registry, not through a pointer to the ad. Show settings live in the ad
 * alone, under its own mutex.
 */
#include "platform/sdk/appnext/AppnextSdk.h"

#include "platform/sdk/adnetwork/UnitRegistry.h"

namespace Sdk {

namespace {

// Allocated once and never destroyed, so ads that die during static destruction can still
// unregister.
UnitRegistry<AppnextAd::Events>& Ads()
{
    static auto* ads = new UnitRegistry<AppnextAd::Events>();
    return *ads;
}

}  // namespace

StandInAdNetwork& AppnextAd::network()
{
    // The handlers are installed inside the one-time initializer, so no caller can reach the
    // network before they are set.
    static StandInAdNetwork* network = [] {
        auto* made = new StandInAdNetwork("appnext");
        StandInAdNetwork::Events events;
        events.loaded = [](const std::string& unit) {
            // A unit that is no longer registered finds nothing, and its late event is dropped.
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdLoaded.Raise();
            }
        };
        const auto error = [](const std::string& unit, const std::string& message) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdError.Raise(message);
            }
        };
        events.loadFailed = error;
        events.showFailed = error;
        events.opened = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdOpened.Raise();
            }
        };
        // The network's reward report is what this SDK's listeners hear as the end of the video.
        events.rewarded = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onVideoEnded.Raise();
            }
        };
        events.closed = [](const std::string& unit) {
            if (const auto ad = Ads().Find(unit)) {
                ad->onAdClosed.Raise();
            }
        };
        made->SetEvents(std::move(events));
        return made;
    }();
    return *network;
}

// Ads that still exist are not registered again: after this their events reach nobody, so tests
// need to construct new ones.
void AppnextAd::Reset()
{
    Ads().Clear();
    network().Reset();
}

// The prefix keeps the two kinds apart for one placement: "42" gives "video:42" or
// "interstitial:42". The unit is built from the member, since the parameter has been moved from by
// then; placementId_ must stay declared before unit_.
AppnextAd::AppnextAd(Kind kind, std::string placementId)
    : kind_(kind),
      placementId_(std::move(placementId)),
      unit_((kind == Kind::RewardedVideo ? "video:" : "interstitial:") + placementId_),
      events_(std::make_shared<Events>())
{
    Ads().Add(unit_, events_);
}

AppnextAd::~AppnextAd() { Ads().Remove(unit_); }

void AppnextAd::loadAd() { network().Load(unit_, kind_ == Kind::RewardedVideo); }

bool AppnextAd::isAdLoaded() const { return network().IsLoaded(unit_); }

void AppnextAd::showAd() { network().Show(unit_); }

void AppnextAd::setBackButtonCanClose(bool value)
{
    std::lock_guard lock(mutex_);
    settings_.backButtonCanClose = value;
}

void AppnextAd::setAutoPlay(bool value)
{
    std::lock_guard lock(mutex_);
    settings_.autoPlay = value;
}

void AppnextAd::setCreativeType(const std::string& value)
{
    std::lock_guard lock(mutex_);
    settings_.creativeType = value;
}

void AppnextAd::setOrientation(const std::string& value)
{
    std::lock_guard lock(mutex_);
    settings_.orientation = value;
}

void AppnextAd::setVideoLength(const std::string& value)
{
    std::lock_guard lock(mutex_);
    settings_.videoLength = value;
}

AppnextAd::ShowSettings AppnextAd::settings() const
{
    // The copy is made under the lock, so a caller gets one consistent set even while setters run.
    std::lock_guard lock(mutex_);
    return settings_;
}

}  // namespace Sdk
