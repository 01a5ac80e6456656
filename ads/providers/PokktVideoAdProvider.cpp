/*
 * Turns the Pokkt SDK's video events into the base class's fetch, show and close answers, with
 * ready_ following whether a video is cached. Init hands the SDK the identifiers and player
 * settings, Refresh caches a video for the screen taken there, and Present shows that same screen;
 * the results come back only through the handlers that AddEvents registers. Those handlers capture
 * this, so RemoveEvents has to run before the wrapper goes, which the destructor sees to.
 */
#include "ads/providers/PokktVideoAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"
#include "ads/providers/ProfileCounter.h"

#include "platform/sdk/pokkt/PokktSdk.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

namespace {

Sdk::PokktAds& Pokkt() { return Sdk::PokktAds::Instance(); }

}  // namespace

void PokktVideoAdProvider::AddEvents()
{
    // A second round of handlers would count and answer each video twice. RemoveEvents empties the
    // list, so subscribing again after it works.
    if (!unsubscribe_.empty()) {
        return;
    }
    Sdk::PokktAds& sdk = Pokkt();
    const auto add = [this](auto& event, auto handler) {
        const std::size_t token = event.Add(std::move(handler));
        unsubscribe_.push_back([&event, token] { event.Remove(token); });
    };
    add(sdk.VideoCachingCompleted, [this](const std::string&) {
        AnswerFetch(true, "");
        ready_ = true;
    });
    add(sdk.VideoCachingFailed, [this](const std::string&, const std::string& message) {
        AnswerFetch(false, message);
        ready_ = false;
    });
    add(sdk.VideoFailedToShow, [this](const std::string&, const std::string&) {
        ready_ = false;
        AnswerClose();
    });
    // A skipped video is answered as not earned; only VideoCompleted answers true and counts as
    // completed.
    add(sdk.VideoSkipped, [this](const std::string&) {
        ready_ = false;
        AnswerShow(false);
    });
    add(sdk.VideoCompleted, [this](const std::string&) {
        ProfileCounter::Add(PlayerProfile::PokktCompleted, PlayerProfile::SetPokktCompleted);
        ready_ = false;
        AnswerShow(true);
    });
    add(sdk.VideoClosed, [this](const std::string&) {
        ready_ = false;
        AnswerClose();
    });
}

void PokktVideoAdProvider::RemoveEvents()
{
    for (const auto& remove : unsubscribe_) {
        remove();
    }
    unsubscribe_.clear();
}

void PokktVideoAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    if (initialized_) {
        return;
    }
    // Must come before SetPokktConfig, which reads the results back through AdId() and AdKey().
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), "appId"),
                    AdNetworkDefaults::Get(Name(), "securityKey"), "Home");
    Pokkt().SetPokktConfig(AdId(), AdKey());
    Pokkt().SetThirdPartyUserId(PlayerProfile::FullName());
    Sdk::PokktAdViewConfig view;
    view.backButtonDisabled = true;
    view.defaultSkipTime = 5;
    view.shouldAllowSkip = true;
    view.shouldAllowMute = true;
    view.shouldConfirmSkip = true;
    view.skipConfirmMessage = "Do you want to skip the video?";
    view.skipConfirmYesLabel = "Okay";
    view.skipConfirmNoLabel = "Nope";
    view.skipTimerMessage = "Must watch for ## seconds";
    Pokkt().SetAdPlayerViewConfig(view);
    initialized_ = true;
}

void PokktVideoAdProvider::Refresh()
{
    // Before Init the SDK has no configuration, so the call is dropped, not queued.
    if (initialized_) {
        Pokkt().CacheRewarded(AdScreen());
    }
}

void PokktVideoAdProvider::Present()
{
    // Counted before the SDK is asked, so a video that then fails to show still counts as started.
    ProfileCounter::Add(PlayerProfile::PokktStarted, PlayerProfile::SetPokktStarted);
    Pokkt().ShowRewarded(AdScreen());
}

}  // namespace Orvel::Ads
