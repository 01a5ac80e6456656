/*
 * Attaches the Zapr plugins to the object given to Init and passes each wrapper to its plugin as
 * the listener of every load. Refresh starts a load, the ready call sets ready_ and answers the
 * fetch, Present shows the ad, and the finished, closed or error call answers the show. With no
 * plugin attached, Refresh and Present quietly do nothing.
 */
#include "ads/providers/ZaprAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"
#include "ads/providers/ProfileCounter.h"

#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

namespace {

// Reuses a component already on the object, so a repeated attach does not add a second one. A null
// object gives null, which the callers check for.
template <class T>
T* Attached(Engine::GameObject* go)
{
    if (!go) {
        return nullptr;
    }
    T* plugin = go->GetComponent<T>();
    return plugin ? plugin : go->AddComponent<T>();
}

}  // namespace

void ZaprAdProvider::Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config)
{
    if (initialized_) {
        return;
    }
    videoPlugin = Attached<Sdk::ZaprVideoAdPlugin>(go);
    zaprDataPlugin = Attached<Sdk::ZaprDataPlugin>(go);
    if (Sdk::ZaprDataPlugin* data = zaprDataPlugin.get()) {
        data->StartService();
    }
    if (Sdk::ZaprVideoAdPlugin* video = videoPlugin.get()) {
        video->SetCloseButton(false);
    }
    // Set even when go was null, and later calls return early, so the first Init must be given the
    // real object.
    initialized_ = true;
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), "videoUnit"), "", "");
}

void ZaprAdProvider::Refresh()
{
    if (!initialized_ || !Util::IsInternetReachable()) {
        return;
    }
    if (Sdk::ZaprVideoAdPlugin* video = videoPlugin.get()) {
        video->SetLogLevel("none");
        video->loadVideoAd(AdId(), this);
    }
}

void ZaprAdProvider::Present()
{
    if (Sdk::ZaprVideoAdPlugin* video = videoPlugin.get()) {
        // Inside the plugin check, so a start is counted only when the SDK is really asked to
        // show.
        ProfileCounter::Add(PlayerProfile::ZaprStarted, PlayerProfile::SetZaprStarted);
        video->showVideoAd();
    }
}

void ZaprAdProvider::onVideoAdReady(const std::string&)
{
    AnswerFetch(true, "");
    ready_ = true;
}

void ZaprAdProvider::onVideoAdFinished()
{
    // One load serves one show: the next video needs another Refresh.
    ready_ = false;
    ProfileCounter::Add(PlayerProfile::ZaprCompleted, PlayerProfile::SetZaprCompleted);
    AnswerShow(true);
}

void ZaprAdProvider::onVideoAdError(const std::string& message)
{
    // The ready flag stays as it was: an error after a load does not undo it.
    AnswerFetch(false, message);
    // The message does not tell a failed load from a failed show, so both are answered false.
    AnswerShow(false);
}

void ZaprInterstitialProvider::Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config)
{
    if (initialized_) {
        return;
    }
    interstitialPlugin = Attached<Sdk::ZaprInterstitialPlugin>(go);
    initialized_ = true;
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), "interUnit"), "", "");
}

void ZaprInterstitialProvider::Refresh()
{
    if (!initialized_ || !Util::IsInternetReachable()) {
        return;
    }
    if (Sdk::ZaprInterstitialPlugin* plugin = interstitialPlugin.get()) {
        plugin->LoadAd(AdId(), this);
    }
}

void ZaprInterstitialProvider::Present()
{
    if (Sdk::ZaprInterstitialPlugin* plugin = interstitialPlugin.get()) {
        plugin->ShowAd();
    }
}

void ZaprInterstitialProvider::onInterstitialAdReady()
{
    ready_ = true;
    AnswerFetch(true, "");
}

void ZaprInterstitialProvider::onInterstitialAdClosed()
{
    // Closing is what counts as shown here. The answer is true, and both the overall interstitial
    // counter and Zapr's own go up by one; analytics reports them as i_show and i_zapr_show.
    AnswerShow(true);
    ready_ = false;
    ProfileCounter::Add(PlayerProfile::Interstial, PlayerProfile::SetInterstial);
    ProfileCounter::Add(PlayerProfile::ZaprInterstitial, PlayerProfile::SetZaprInterstitial);
    // The SDK has no close of its own for the interstitial: its close is this one.
    AnswerClose();
}

void ZaprInterstitialProvider::onInterstitialAdError(const std::string& message)
{
    AnswerShow(false);
    // Unlike the video wrapper, an error here drops the loaded state, so a new load is needed.
    ready_ = false;
    AnswerFetch(false, message);
}

}  // namespace Orvel::Ads
