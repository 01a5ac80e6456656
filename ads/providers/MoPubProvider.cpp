/*
 * Drives one ad type through the shared MoPub SDK. Two flags gate the work: initialized_ says this
 * wrapper is set up, sdkInitialized_ that the SDK has reported in, and Refresh and IsReady need
 * both. Init brings up the SDK if no wrapper has yet, registers the ad unit, then subscribes to
 * the SDK's report and to its own type's events. From then on Refresh requests an ad, Present
 * shows it, and the handlers keep the ready flag and give the answers.
 */
#include "ads/providers/MoPubProvider.h"

#include "ads/config/AdNetworkDefaults.h"

#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/mopub/MoPubSdk.h"
#include "profile/GameSettingsManager.h"

namespace Orvel::Ads {

namespace {

Sdk::MoPubSdk& MoPub() { return Sdk::MoPubSdk::Instance(); }

int LogLevel()
{
    // Without settings logging stays off. The level is read only when the SDK is brought up, so a
    // later change of the setting does not reach it.
    const auto settings = GameSettingsManager::ConfigDetails();
    return settings && settings->IsLogEnabled() ? Sdk::MoPubSdk::kLogLevelDebug : Sdk::MoPubSdk::kLogLevelNone;
}

}  // namespace

// For kind "interstitial", unit "u1" and error "no fill" this gives "[MOP]- Failed to load
// interstitial ad unit u1: no fill"; with an empty error the text ends after u1.
std::string MoPubProvider::LoadFailure(std::string_view kind, const std::string& adUnit, const std::string& error)
{
    std::string message = "[MOP]- Failed to load " + std::string(kind) + " ad unit " + adUnit;
    if (!error.empty()) {
        message += ": " + error;
    }
    return message;
}

bool MoPubProvider::IsReady() const
{
    if (!initialized_ || !sdkInitialized_) {
        return false;
    }
    // An interstitial goes by the flag its events keep; for a video the SDK is asked about this
    // unit on each call.
    return CurrentAdType == AdContentType::Interstitial ? ready_.load() : MoPub().HasRewardedVideo(AdId());
}

void MoPubProvider::Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config)
{
    if (initialized_) {
        return;
    }
    const bool video = CurrentAdType == AdContentType::RewardedVideo;
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), video ? "videoUnit" : "interUnit"), "", "");
    // The SDK is started once for both wrappers, with the ad unit of whichever comes first; the
    // second finds the receiver in place and only registers its own unit.
    if (!MoPub().HasEventReceiver()) {
        MoPub().InitializeSdk(AdId(), {}, false, LogLevel());
    }
    if (video) {
        // A data component already on the object is reused, so no second one is added. Without an
        // object the service is skipped and the video wrapper still works.
        if (!zaprDataPlugin && go) {
            Sdk::ZaprDataPlugin* plugin = go->GetComponent<Sdk::ZaprDataPlugin>();
            zaprDataPlugin = plugin ? plugin : go->AddComponent<Sdk::ZaprDataPlugin>();
        }
        if (Sdk::ZaprDataPlugin* data = zaprDataPlugin.get()) {
            data->StartService();
        }
        MoPub().LoadRewardedVideoPluginsForAdUnits({AdId()});
    } else {
        MoPub().LoadInterstitialPluginsForAdUnits({AdId()});
    }
    // Set before subscribing: the report's handler calls Refresh, which returns at once while this
    // is false.
    initialized_ = true;
    subscriptions_.Add(MoPub().OnSdkInitializedEvent, [this](const std::string&) {
        Util::LogDebugMsg("[MOP] SDK initialised");
        sdkInitialized_ = true;
        Refresh();
    });
    // A wrapper made after the SDK came up would otherwise wait for a report
    // that already went, and never load.
    if (MoPub().IsSdkInitialized()) {
        // Checked after subscribing, so a report landing between the two steps is caught one way
        // or the other. Only the flag is raised here; on this path the load comes with the next
        // Refresh.
        sdkInitialized_ = true;
    }
    if (video) {
        SubscribeVideo();
    } else {
        SubscribeInterstitial();
    }
}

// The handlers do not compare the event's unit with AdId(), which relies on there being one
// interstitial wrapper.
void MoPubProvider::SubscribeInterstitial()
{
    Sdk::MoPubSdk& sdk = MoPub();
    subscriptions_.Add(sdk.OnInterstitialLoadedEvent, [this](const std::string&) {
        ready_ = true;
        AnswerFetch(true, "");
    });
    subscriptions_.Add(sdk.OnInterstitialFailedEvent, [this](const std::string& adUnit, const std::string& error) {
        ready_ = false;
        AnswerFetch(false, LoadFailure("interstitial", adUnit, error));
    });
    subscriptions_.Add(sdk.OnInterstitialShownEvent, [this](const std::string&) {
        ready_ = false;
        AnswerShow(true);
    });
    subscriptions_.Add(sdk.OnInterstitialClickedEvent,
                       [](const std::string& adUnit) { Util::LogDebugMsg("[MOP] interstitial clicked " + adUnit); });
    subscriptions_.Add(sdk.OnInterstitialDismissedEvent, [this](const std::string& adUnit) {
        Util::LogDebugMsg("[MOP] interstitial dismissed " + adUnit);
        AnswerClose();
    });
    subscriptions_.Add(sdk.OnInterstitialExpiredEvent,
                       [](const std::string& adUnit) { Util::LogDebugMsg("[MOP] interstitial expired " + adUnit); });
}

void MoPubProvider::SubscribeVideo()
{
    Sdk::MoPubSdk& sdk = MoPub();
    subscriptions_.Add(sdk.OnRewardedVideoLoadedEvent, [this](const std::string& adUnit) {
        (void)MoPub().GetAvailableRewards(adUnit);
        ready_ = true;
        AnswerFetch(true, "");
    });
    subscriptions_.Add(sdk.OnRewardedVideoFailedEvent, [this](const std::string& adUnit, const std::string& error) {
        ready_ = false;
        AnswerFetch(false, LoadFailure("rewarded video", adUnit, error));
    });
    subscriptions_.Add(sdk.OnRewardedVideoExpiredEvent,
                       [](const std::string& adUnit) { Util::LogDebugMsg("[MOP] rewarded video expired " + adUnit); });
    subscriptions_.Add(sdk.OnRewardedVideoShownEvent, [this](const std::string&) { ready_ = false; });
    // Unlike a failed load, this answers the waiting show and leaves the fetch slot alone.
    subscriptions_.Add(sdk.OnRewardedVideoFailedToPlayEvent, [this](const std::string&, const std::string&) {
        ready_ = false;
        AnswerShow(false);
    });
    subscriptions_.Add(sdk.OnRewardedVideoReceivedRewardEvent, [this](const std::string&, const std::string&, float) {
        ready_ = false;
        AnswerShow(true);
    });
    // After a reward the show was already answered true and this adds the close. Closed early, the
    // caller hears the close alone.
    subscriptions_.Add(sdk.OnRewardedVideoClosedEvent, [this](const std::string& adUnit) {
        Util::LogDebugMsg("[MOP] rewarded video closed " + adUnit);
        AnswerClose();
    });
    subscriptions_.Add(sdk.OnRewardedVideoLeavingApplicationEvent, [](const std::string& adUnit) {
        Util::LogDebugMsg("[MOP] rewarded video leaving application " + adUnit);
    });
}

void MoPubProvider::Refresh()
{
    // Also run from the SDK's report, on its thread. Calls made before that report are dropped,
    // not queued; the report makes up for them by calling here again.
    if (!initialized_ || !sdkInitialized_ || !Util::IsInternetReachable()) {
        return;
    }
    if (CurrentAdType == AdContentType::Interstitial) {
        MoPub().RequestInterstitialAd(AdId(), "", "");
    } else {
        MoPub().RequestRewardedVideo(AdId(), {}, "", "", Sdk::MoPubSdk::kNoLocation, Sdk::MoPubSdk::kNoLocation, "");
    }
}

void MoPubProvider::Present()
{
    if (!sdkInitialized_) {
        return;
    }
    // Readiness goes with the shown event: a show the SDK turns away (another
    // ad on screen) leaves the loaded ad to a later show.
    if (CurrentAdType == AdContentType::Interstitial) {
        MoPub().ShowInterstitialAd(AdId());
    } else {
        MoPub().ShowRewardedVideo(AdId(), "");
    }
}

}  // namespace Orvel::Ads
