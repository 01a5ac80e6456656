/*
 * Routes the events of one shared ad network to the listener of the ad unit concerned. A plugin's
 * load call files its listener in a map under a prefixed unit name and then asks the network to
 * load; each network event looks that name up and calls the matching listener method. The map is
 * guarded by a mutex because events and plugin calls may come from different threads.
 */
#include "platform/sdk/zapr/ZaprSdk.h"

#include <map>
#include <mutex>

namespace Sdk {

namespace {

// A unit's listener: at most one of the two is set. Units are prefixed by
// their kind, so a video and an interstitial unit never share a listener.
struct Listener {
    IZaprVideoListener* video = nullptr;
    IZaprInterstitialListener* interstitial = nullptr;
};

std::mutex& ListenersMutex()
{
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::map<std::string, Listener>& Listeners()
{
    static auto* listeners = new std::map<std::string, Listener>();
    return *listeners;
}

// Returns a copy, so the lock is free before the listener is called and a handler may load or
// destroy a plugin without deadlock. An unknown unit gives two null pointers, and the event is
// dropped.
Listener Find(const std::string& unit)
{
    std::lock_guard lock(ListenersMutex());
    const auto found = Listeners().find(unit);
    return found == Listeners().end() ? Listener{} : found->second;
}

void Forget(const std::string& unit)
{
    std::lock_guard lock(ListenersMutex());
    Listeners().erase(unit);
}

}  // namespace

StandInAdNetwork& ZaprNetwork::network()
{
    // The lambda runs once, on first use, and wires the handlers before any caller can get the
    // network.
    static StandInAdNetwork* network = [] {
        auto* made = new StandInAdNetwork("zapr");
        StandInAdNetwork::Events events;
        events.loaded = [](const std::string& unit) {
            const Listener l = Find(unit);
            if (l.video) {
                l.video->onResponseReceived();
                l.video->onVideoAdReady("<VAST version=\"3.0\"/>");
            } else if (l.interstitial) {
                l.interstitial->onInterstitialAdReady();
            }
        };
        const auto error = [](const std::string& unit, const std::string& message) {
            const Listener l = Find(unit);
            if (l.video) {
                l.video->onVideoAdError(message);
            } else if (l.interstitial) {
                l.interstitial->onInterstitialAdError(message);
            }
        };
        events.loadFailed = error;
        events.showFailed = error;
        events.opened = [](const std::string& unit) {
            const Listener l = Find(unit);
            if (l.video) {
                l.video->onVideoAdStarted();
            } else if (l.interstitial) {
                l.interstitial->onInterstitialAdShown();
            }
        };
        // Only videos are loaded as rewarded here, so the interstitial listener has no counterpart
        // to this event.
        events.rewarded = [](const std::string& unit) {
            if (const Listener l = Find(unit); l.video) {
                l.video->onVideoAdFinished();
            }
        };
        events.closed = [](const std::string& unit) {
            const Listener l = Find(unit);
            if (l.video) {
                l.video->onVideoPlayerClosed();
            } else if (l.interstitial) {
                l.interstitial->onInterstitialAdClosed();
            }
        };
        made->SetEvents(std::move(events));
        return made;
    }();
    return *network;
}

void ZaprNetwork::Reset()
{
    {
        std::lock_guard lock(ListenersMutex());
        Listeners().clear();
    }
    // Called after the lock is released: the event handlers take the same mutex, and one thread
    // must not lock a std::mutex twice.
    network().Reset();
}

void ZaprVideoAdPlugin::loadVideoAd(const std::string& adUnit, IZaprVideoListener* listener)
{
    // Ad unit "7" becomes "video:7" here and "interstitial:7" in the other plugin, two separate
    // entries.
    unit_ = "video:" + adUnit;
    {
        std::lock_guard lock(ListenersMutex());
        // Registered before Load, since the loaded event may come on the network's thread at once
        // and would find no listener.
        Listeners()[unit_] = Listener{listener, nullptr};
    }
    ZaprNetwork::network().Load(unit_, true);
}

void ZaprVideoAdPlugin::showVideoAd() { ZaprNetwork::network().Show(unit_); }

// Later events for the unit find no listener; before a load unit_ is empty and nothing is erased.
void ZaprVideoAdPlugin::OnDestroy() { Forget(unit_); }

void ZaprInterstitialPlugin::LoadAd(const std::string& adUnit, IZaprInterstitialListener* listener)
{
    unit_ = "interstitial:" + adUnit;
    {
        std::lock_guard lock(ListenersMutex());
        Listeners()[unit_] = Listener{nullptr, listener};
    }
    ZaprNetwork::network().Load(unit_, false);
}

void ZaprInterstitialPlugin::ShowAd() { ZaprNetwork::network().Show(unit_); }

void ZaprInterstitialPlugin::OnDestroy() { Forget(unit_); }

}  // namespace Sdk
