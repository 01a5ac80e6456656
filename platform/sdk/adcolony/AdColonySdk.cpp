#include "platform/sdk/adcolony/AdColonySdk.h"

namespace Sdk {

namespace {

constexpr const char* kRewardName = "reward";

}  // namespace

AdColonySdk& AdColonySdk::Instance()
{
    // Never destroyed: wrappers in other statics unsubscribe while the process ends.
    static AdColonySdk* sdk = new AdColonySdk();
    return *sdk;
}

AdColonySdk::AdColonySdk() : network_("adcolony")
{
    StandInAdNetwork::Events events;
    events.loaded = [this](const std::string& zone) {
        onRequestInterstitial.Raise(std::make_shared<AdColonyInterstitial>(AdColonyInterstitial{zone}));
    };
    events.loadFailed = [this](const std::string&, const std::string&) { onRequestInterstitial.Raise(nullptr); };
    events.rewarded = [this](const std::string& zone) {
        granted_ = true;
        onRewardGranted.Raise(zone, true, kRewardName, 1);
    };
    // The SDK refuses the reward of an ad that failed or was cut short; a
    // watched one was granted before its close.
    events.showFailed = [this](const std::string& zone, const std::string&) {
        onRewardGranted.Raise(zone, false, kRewardName, 0);
    };
    events.closed = [this](const std::string& zone) {
        if (granted_.exchange(false)) {
            return;
        }
        onRewardGranted.Raise(zone, false, kRewardName, 0);
    };
    network_.SetEvents(std::move(events));
}

void AdColonySdk::Configure(const std::string&, const std::vector<std::string>&) { configured_ = true; }

void AdColonySdk::RequestInterstitialAd(const std::string& zoneId, bool, bool)
{
    if (configured_) {
        network_.Load(zoneId, true);
    }
}

void AdColonySdk::ShowAd(const AdColonyInterstitial& ad)
{
    granted_ = false;
    network_.Show(ad.zoneId);
}

void AdColonySdk::Reset()
{
    onRequestInterstitial.Clear();
    onRewardGranted.Clear();
    configured_ = false;
    granted_ = false;
    network_.Reset();
}

}  // namespace Sdk
