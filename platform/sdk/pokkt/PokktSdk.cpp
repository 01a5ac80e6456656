/*
 * Turns the callbacks of one ad network object into the video events that game code subscribes to.
 * The constructor wires the callbacks; after that CacheRewarded and ShowRewarded drive the
 * network, and its callbacks raise the events. completed_ ties a show to its end: cleared on show,
 * set on reward, read on close.
 */
#include "platform/sdk/pokkt/PokktSdk.h"

namespace Sdk {

PokktAds& PokktAds::Instance()
{
    static PokktAds* ads = new PokktAds();  // never destroyed: wrappers unsubscribe at exit
    return *ads;
}

PokktAds::PokktAds() : network_("pokkt")
{
    StandInAdNetwork::Events events;
    events.loaded = [this](const std::string& screen) { VideoCachingCompleted.Raise(screen); };
    events.loadFailed = [this](const std::string& screen, const std::string& error) {
        VideoCachingFailed.Raise(screen, error);
    };
    events.opened = [this](const std::string& screen) { VideoDisplayed.Raise(screen); };
    events.showFailed = [this](const std::string& screen, const std::string& error) {
        VideoFailedToShow.Raise(screen, error);
    };
    events.rewarded = [this](const std::string& screen) {
        // Set before the events go out, so the close that follows counts as a full viewing.
        completed_ = true;
        VideoCompleted.Raise(screen);
        VideoGratified.Raise(screen, 1.0);
    };
    // exchange reads and clears the flag in one step: a rewarded video closes with VideoClosed
    // alone, an unrewarded one raises VideoSkipped first.
    events.closed = [this](const std::string& screen) {
        // A video closed before its end was skipped.
        if (!completed_.exchange(false)) {
            VideoSkipped.Raise(screen);
        }
        VideoClosed.Raise(screen);
    };
    network_.SetEvents(std::move(events));
}

void PokktAds::SetPokktConfig(const std::string&, const std::string&) { configured_ = true; }

void PokktAds::SetThirdPartyUserId(const std::string&) {}

void PokktAds::SetAdPlayerViewConfig(const PokktAdViewConfig&) {}

void PokktAds::CacheRewarded(const std::string& screen) { network_.Load(screen, true); }

void PokktAds::ShowRewarded(const std::string& screen)
{
    // Cleared before Show, since a reward may arrive on the network's thread before Show returns
    // and must not be wiped.
    completed_ = false;
    if (!network_.Show(screen)) {
        VideoFailedToShow.Raise(screen, "No ad cached");
    }
}

void PokktAds::Reset()
{
    VideoCachingCompleted.Clear();
    VideoCachingFailed.Clear();
    VideoDisplayed.Clear();
    VideoFailedToShow.Clear();
    VideoSkipped.Clear();
    VideoCompleted.Clear();
    VideoClosed.Clear();
    VideoGratified.Clear();
    configured_ = false;
    completed_ = false;
    network_.Reset();
}

}  // namespace Sdk
