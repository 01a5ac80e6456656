// AdManager, the shows: the managers' start, the facade's two ShowAd forms and
// how every show is answered once. The settings side is AdManagerConfig.cpp.
#include "ads/AdManager.h"

#include "ads/LocalVideoAd.h"
#include "ads/managers/InterstitialManager.h"
#include "ads/managers/VideoManager.h"

#include "framework/messaging/AdTopics.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/Dispatcher.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/sdk/adcolony/AdColonySdk.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"
#include "platform/sdk/appnext/AppnextSdk.h"
#include "platform/sdk/googlemobileads/GoogleMobileAdsSdk.h"
#include "platform/sdk/inmobi/InMobiSdk.h"
#include "platform/sdk/ironsource/IronSourceSdk.h"
#include "platform/sdk/mintegral/MintegralSdk.h"
#include "platform/sdk/mopub/MoPubSdk.h"
#include "platform/sdk/pokkt/PokktSdk.h"
#include "platform/sdk/zapr/ZaprSdk.h"
#include "profile/PlayerProfile.h"
#include "profile/ScriptLocalization.h"

#include <array>
#include <string>
#include <utility>

namespace Orvel::Ads {

namespace {

struct ViaTopics {
    std::string_view via;
    std::string_view video;
    std::string_view inter;
};

// Rows are matched on `via` exactly, case included. GetEventForVIA answers "" when none fits, so a
// placement missing here gets the general watched topic alone.
constexpr std::array<ViaTopics, 8> kViaTopics{{
    {"DOUBLEUP", AdTopics::Video_DOUBLEUP_Watched, AdTopics::Inter_DOUBLEUP_Watched},
    {"SPECIALS", AdTopics::Video_SPECIALS_Watched, AdTopics::Inter_SPECIALS_Watched},
    {"MESTORE", AdTopics::Video_MESTORE_Watched, AdTopics::Inter_MESTORE_Watched},
    {"UNLOCK", AdTopics::Video_UNLOCK_Watched, AdTopics::Inter_UNLOCK_Watched},
    {"INTERSTITIAL", AdTopics::Video_INTERSTITIAL_Watched, AdTopics::Inter_INTERSTITIAL_Watched},
    {"FREEVIDEO", AdTopics::Video_FREEVIDEO_Watched, AdTopics::Inter_FREEVIDEO_Watched},
    {"SAVEME", AdTopics::Video_SAVEME_Watched, AdTopics::Inter_SAVEME_Watched},
    {"CALENDAR", AdTopics::Video_CALENDAR_Watched, AdTopics::Inter_CALENDAR_Watched},
}};

struct Managers {
    std::unique_ptr<IAdManager> video;
    std::unique_ptr<IAdManager> interstitial;
};

// Both pointers are null until the Init methods run, and again after DropManagersAndNetworks, so
// go through EnsureStarted before dereferencing them.
Managers& M()
{
    static Managers managers;
    return managers;
}

// One show of the facade. `answered` and `closed` make every later report of
// the same show (a second result, a close after the answer, the time-out) do
// nothing; the show is its own slot, so answers cannot cross between shows.
struct PendingShow {
    AdManager::ResultCallback callback;
    AdManager::CloseCallback close;
    Engine::Json params;
    std::string via;
    bool interstitial = false;
    // Tells the two ShowAd forms apart when the show is answered: Finish orders a video's count
    // and topic by it, and counts a watched interstitial only when it is set.
    bool withClose = false;
    bool quiet = false;  // the run controller's own interstitial: it publishes for itself
    // Real seconds since the show started, added up by ExpireSilentShows.
    float silentFor = 0;
    std::atomic<bool> answered{false};
    std::atomic<bool> closed{false};
};

// Main thread only.
std::vector<std::shared_ptr<PendingShow>>& Live()
{
    static std::vector<std::shared_ptr<PendingShow>> live;
    return live;
}

// An unset source would throw when called, so it reads as 0.
int Read(const std::function<int()>& source) { return source ? source() : 0; }

// Builds the payload of the started and watched topics. A "SAVEME" video with a run source giving
// 3 and no mission source carries VIA "SAVEME", TYPE "VIDEO", curr_runs 3 and curr_missions 0.
Engine::Json Parameters(std::string_view via, std::string provider, bool video)
{
    return Engine::Json{{"VIA", std::string(via)},
                        {"PROV", std::move(provider)},
                        {"TYPE", video ? "VIDEO" : "INTER"},
                        {"curr_runs", Read(AdManager::currentRuns)},
                        {"curr_missions", Read(AdManager::currentMissionsDone)}};
}

// The general topic goes out first, then the placement's own. A watched interstitial for "UNLOCK"
// publishes kInterWatched and then Inter_UNLOCK_Watched; a via outside kViaTopics stops after the
// first.
void PublishWatched(const PendingShow& show)
{
    MessageBroker::Publish(show.interstitial ? AdManager::kInterWatched : AdManager::kVideoWatched, show.params);
    const std::string tag = AdManager::GetEventForVIA(show.interstitial ? "INTER" : "VIDEO", show.via);
    if (!tag.empty()) {
        MessageBroker::Publish(tag, show.params);
    }
}

// Main thread: the one answer of a show.
void Finish(const std::shared_ptr<PendingShow>& show, bool status)
{
    // The exchange lets only the first caller through. When a result of true is followed by a
    // close, the close's Finish(show, false) returns here, so the reward is neither taken back nor
    // counted twice.
    if (show->answered.exchange(true)) {
        return;
    }
    // `show` must not refer to an element of Live itself, since the erase would overwrite or
    // destroy what it refers to; callers pass their own pointer.
    std::erase(Live(), show);
    AdManager::RefreshAds();
    if (show->quiet) {
    } else if (!show->interstitial) {
        // The close form publishes before it raises the count, the other form after it; either way
        // one watched video adds one. An unwatched video brings the alert, an unwatched
        // interstitial nothing.
        if (status && show->withClose) {
            PublishWatched(*show);
            PlayerProfile::SetVideoCompleted(PlayerProfile::VideoCompleted() + 1);
        } else if (status) {
            PlayerProfile::SetVideoCompleted(PlayerProfile::VideoCompleted() + 1);
            PublishWatched(*show);
        } else {
            AdManager::ShowUnwatchedVideoAlert();
        }
    } else if (status) {
        if (show->withClose) {
            PlayerProfile::SetInterCompleted(PlayerProfile::InterCompleted() + 1);
        }
        PublishWatched(*show);
    }
    // The flags clear before the callback runs, so a callback that starts the next show keeps the
    // flags that show sets. In the reverse order they would be wiped while the new ad is up.
    AdManager::isShowingAd = false;
    if (show->interstitial) {
        AdManager::isShowingInterstitial = false;
    }
    if (show->callback) {
        show->callback(status);
    }
}

void CloseOnce(const std::shared_ptr<PendingShow>& show)
{
    // Both the network's close and the time-out can come here, and the exchange lets the close
    // callback run for the first of them alone.
    if (!show->closed.exchange(true) && show->close) {
        show->close();
    }
}

void ToMain(std::function<void()> action)
{
    // When the dispatcher refuses the action, the answer is lost and only logged. A PendingShow
    // then stays in Live, where the time-out answers it with false.
    if (!Dispatcher::ToMainThread(std::move(action))) {
        Engine::Debug::LogError("[AdManager] an ad's answer could not reach the main thread");
    }
}

IAdProvider::ShowCallback OnResult(const std::shared_ptr<PendingShow>& show)
{
    // The lambda shares ownership, so the show outlives both the call that made it and its entry
    // in Live for as long as a provider may still report.
    return [show](bool status) { ToMain([show, status] { Finish(show, status); }); };
}

// A close with no result before it is a show that earned nothing.
IAdProvider::CloseCallback OnClose(const std::shared_ptr<PendingShow>& show)
{
    return [show] {
        // Cleared at once on the reporting thread, ahead of the main thread's turn, which is why
        // the flags are atomic.
        AdManager::isShowingAd = false;
        if (show->interstitial) {
            AdManager::isShowingInterstitial = false;
        }
        ToMain([show] {
            // The answer comes before the close: the callback hears false unless a result was
            // already given, and the close callback follows.
            Finish(show, false);
            CloseOnce(show);
        });
    };
}

bool InterstitialMayStandIn()
{
    // Without an entry for the current application, no interstitial may replace a video.
    const auto current = AdManager::CurrentConfig();
    return current && current->ShowInterBackup();
}

Engine::GameObject& KeptHost(std::string_view name)
{
    // Looked up by name first, so a restart reuses the kept object instead of adding a second one
    // of the same name.
    if (Engine::GameObject* found = Engine::GameObject::Find(name)) {
        return *found;
    }
    Engine::GameObject* host = Engine::GameObject::Create(std::string(name));
    Engine::DontDestroyOnLoad(host);
    return *host;
}

void EnsureStarted()
{
    // The video side must come first: InitVideoManager drops both managers, so an interstitial
    // manager made earlier would be lost. A missing pump therefore rebuilds both, while an
    // interstitial manager that is missing or has no host object is rebuilt alone.
    if (!LocalVideoAd::Existing()) {
        AdManager::InitVideoManager(KeptHost("VideoManager"));
    }
    if (!M().interstitial || !M().interstitial->managerObject()) {
        AdManager::InitInterstitialManager(KeptHost("IntersitialManager"));
    }
}

void Show(AdManager::ResultCallback callback, AdManager::CloseCallback closeCallBack, std::string_view via,
          bool withClose)
{
    EnsureStarted();
    auto show = std::make_shared<PendingShow>();
    show->callback = std::move(callback);
    show->close = std::move(closeCallBack);
    show->via = std::string(via);
    show->withClose = withClose;
    // A ready video wins; an interstitial is considered only without one, and then needs the
    // entry's consent. With both ready, the show is a video and TYPE reads "VIDEO".
    const bool video = M().video->IsReady();
    if (video || (M().interstitial->IsReady() && InterstitialMayStandIn())) {
        IAdManager& manager = video ? *M().video : *M().interstitial;
        show->interstitial = !video;
        // Fixed before the show starts, so the started and watched topics carry the same values
        // even if readiness or the run counts change meanwhile.
        show->params = Parameters(via, manager.FirstReadyProvider(), video);
        // The flags and the Live entry are in place before ShowAd, so a report arriving during
        // that call finds them, and the flags it clears are not set again afterwards.
        AdManager::isShowingAd = true;
        AdManager::isShowingInterstitial = !video;
        Live().push_back(show);
        // Even the form without a close callback listens for the close: a
        // video closed before its reward must still be answered.
        if (manager.ShowAd(OnResult(show), OnClose(show))) {
            Engine::Debug::Log(std::string("[AdManager] ") + (video ? "video" : "interstitial") + " from " +
                               show->params.value("PROV", "") + " for " + show->via);
            if (video) {
                PlayerProfile::SetVideoStarted(PlayerProfile::VideoStarted() + 1);
            } else {
                PlayerProfile::SetInterStarted(PlayerProfile::InterStarted() + 1);
            }
            MessageBroker::Publish(video ? AdManager::kVideoStarted : AdManager::kInterStarted, show->params);
            return;
        }
        // Ready in some tier, but none in the tier the manager shows from.
        std::erase(Live(), show);
    }
    // Reached when nothing was ready or the manager refused. No counter rises, no topic goes out
    // and the close callback is not run here; `answered` is set so that a late result is ignored.
    AdManager::isShowingAd = false;
    AdManager::isShowingInterstitial = false;
    show->answered = true;
    if (show->callback) {
        show->callback(false);
    }
}

}  // namespace

namespace {

// What the old wrappers were told is dropped with them, before the SDKs
// start over, so no handler outlives its wrapper.
void DropManagersAndNetworks()
{
    Sdk::StandInAdNetwork::Tick(0.0f);
    M().video.reset();
    M().interstitial.reset();
    Live().clear();
    Sdk::IronSourceSdk::Agent().Reset();
    Sdk::AdColonySdk::Instance().Reset();
    Sdk::MobileAds::Reset();
    Sdk::ZaprNetwork::Reset();
    Sdk::PokktAds::Instance().Reset();
    Sdk::MoPubSdk::Instance().Reset();
    Sdk::InMobiPlugin::Reset();
    Sdk::AppnextAd::Reset();
    Sdk::MintegralSdk::Instance().Reset();
}

}  // namespace

// Starts from nothing, so a repeated call also discards the interstitial manager, and
// InitInterstitialManager has to follow.
void AdManager::InitVideoManager(Engine::GameObject& host)
{
    // The dispatcher comes up before the new wrappers exist, since their answers reach the game
    // through it.
    Dispatcher::Initialize();
    DropManagersAndNetworks();
    LocalVideoAd::Attach(host);
    M().video = std::make_unique<VideoManager>();
    M().video->Init(&host);
}

void AdManager::InitInterstitialManager(Engine::GameObject& host)
{
    // The video side is made first when missing; started later, it would drop the manager created
    // below.
    if (!LocalVideoAd::Existing()) {
        InitVideoManager(KeptHost("VideoManager"));
    }
    M().interstitial = std::make_unique<InterstitialManager>();
    M().interstitial->Init(&host);
}

IAdManager& AdManager::Video()
{
    EnsureStarted();
    return *M().video;
}

IAdManager& AdManager::Interstitial()
{
    EnsureStarted();
    return *M().interstitial;
}

bool AdManager::IsReady()
{
    EnsureStarted();
    // The same choice as in Show, but not a promise: the manager can still refuse when its ready
    // provider lies outside the tier it shows from.
    return M().video->IsReady() || (InterstitialMayStandIn() && M().interstitial->IsReady());
}

bool AdManager::CanWatchAd() { return Util::IsInternetReachable() && IsReady(); }

void AdManager::RefreshAds()
{
    // Finish comes through here for each show it answers. Interstitials are left alone unless the
    // entry lets them stand in.
    EnsureStarted();
    M().video->Refresh();
    if (InterstitialMayStandIn()) {
        M().interstitial->Refresh();
    }
}

void AdManager::RefreshProviderList()
{
    EnsureStarted();
    M().interstitial->RefreshProviderList();
    M().video->RefreshProviderList();
}

namespace {

// The by-name operations answer on the main thread too.
IAdProvider::FetchCallback FetchOnMain(IAdProvider::FetchCallback callback)
{
    // An empty callback stays empty, because a wrapper around it would look callable and then
    // throw on the main thread.
    if (!callback) {
        return nullptr;
    }
    return [callback = std::move(callback)](bool status, const std::string& message) {
        // The message is captured by copy, since the provider's reference may be gone when the
        // main thread gets to it.
        ToMain([callback, status, message] { callback(status, message); });
    };
}

}  // namespace

// Only the exact text "Video" picks the video manager; anything else, "VIDEO" included, goes to
// the interstitial one. The by-name methods below choose the same way.
void AdManager::FetchAd(std::string_view adType, const IAdProvider::FetchCallback& callback)
{
    (adType == "Video" ? Video() : Interstitial()).FetchAd(FetchOnMain(callback));
}

void AdManager::FetchAd(const IAdProvider::FetchCallback& callback)
{
    // The same callback goes to both fetches, so it can be called for each type.
    FetchAd("Video", callback);
    if (InterstitialMayStandIn()) {
        FetchAd("Interstitial", callback);
    }
}

void AdManager::FetchAdForProv(std::string_view provider, std::string_view adType,
                               IAdProvider::FetchCallback callback, bool shouldRefresh)
{
    (adType == "Video" ? Video() : Interstitial())
        .FetchAdForProv(provider, FetchOnMain(std::move(callback)), shouldRefresh);
}

void AdManager::InitAdProvider(std::string_view provider, std::string_view adType, std::shared_ptr<AdConfig> config)
{
    (adType == "Video" ? Video() : Interstitial()).InitAdProvider(provider, std::move(config));
}

bool AdManager::IsAdProviderReady(std::string_view provider, std::string_view adType)
{
    return (adType == "Video" ? Video() : Interstitial()).IsProvReady(provider);
}

void AdManager::ShowAdForProv(std::string_view provider, std::string_view adType, ResultCallback callback,
                              CloseCallback closeCallBack)
{
    // Works without a PendingShow, so the facade's flags, counters, topics and time-out do not
    // apply. A provider that is not ready answers false at once on the calling thread, without the
    // close callback.
    IAdManager& manager = adType == "Video" ? Video() : Interstitial();
    if (!manager.IsProvReady(provider)) {
        if (callback) {
            callback(false);
        }
        return;
    }
    IAdProvider::ShowCallback shown;
    if (callback) {
        shown = [callback = std::move(callback)](bool status) { ToMain([callback, status] { callback(status); }); };
    }
    IAdProvider::CloseCallback closed;
    if (closeCallBack) {
        closed = [closeCallBack = std::move(closeCallBack)] { ToMain(closeCallBack); };
    }
    manager.ShowAdForProv(provider, std::move(shown), std::move(closed));
}

void AdManager::ShowAd(ResultCallback callback, CloseCallback closeCallBack, std::string_view via)
{
    Show(std::move(callback), std::move(closeCallBack), via, true);
}

void AdManager::ShowAd(ResultCallback callback, std::string_view via)
{
    isShowingAd = false;
    Show(std::move(callback), nullptr, via, false);
}

// The type is spelled "VIDEO" here, unlike the "Video" of the by-name methods; passing "Video"
// would read the interstitial column.
std::string AdManager::GetEventForVIA(std::string_view type, std::string_view via)
{
    for (const ViaTopics& row : kViaTopics) {
        if (row.via == via) {
            return std::string(type == "VIDEO" ? row.video : row.inter);
        }
    }
    return "";
}

void AdManager::ShowInterstitial(ResultCallback callback)
{
    EnsureStarted();
    auto show = std::make_shared<PendingShow>();
    show->callback = std::move(callback);
    show->interstitial = true;
    // `via` and `params` stay empty for this show, so Finish must skip publishing. It still
    // refreshes, clears the flags and calls back.
    show->quiet = true;
    isShowingAd = true;
    isShowingInterstitial = true;
    Live().push_back(show);
    // No readiness check comes first: the manager's return value decides, and a refusal is
    // answered on the spot.
    if (M().interstitial->ShowAd(OnResult(show), OnClose(show))) {
        return;
    }
    std::erase(Live(), show);
    isShowingAd = false;
    isShowingInterstitial = false;
    show->answered = true;
    if (show->callback) {
        show->callback(false);
    }
}

void AdManager::Pause(bool pauseStatus)
{
    Sdk::IronSourceSdk::Agent().OnApplicationPause(pauseStatus);
    isPaused = pauseStatus;
    // Open ads are closed only on the way back. Video() and Interstitial() also start the managers
    // if they are not up yet.
    if (!pauseStatus) {
        Video().CloseAd();
        Interstitial().CloseAd();
    }
}

void AdManager::ExpireSilentShows(float realSeconds)
{
    // Walks a copy, because Finish erases from Live and a callback may add a new show, and either
    // would invalidate the iterators. The copied pointers also keep each show alive through
    // CloseOnce.
    const std::vector<std::shared_ptr<PendingShow>> live = Live();
    for (const auto& show : live) {
        show->silentFor += realSeconds;
        // With steps of 0.5 seconds, a show is answered on its 60th step, as 60 × 0.5 reaches 30.
        if (show->silentFor >= kShowTimeoutSeconds) {
            Engine::Debug::LogWarning("[AdManager] a show went unanswered: " + show->via);
            Finish(show, false);
            CloseOnce(show);
        }
    }
}

void AdManager::ShowUnwatchedVideoAlert()
{
    Etcetera::ShowAlert(ScriptLocalization::Get(kUnwatchedTitle), ScriptLocalization::Get(kUnwatchedMessage),
                        ScriptLocalization::Get(kUnwatchedButton));
}

// The strings are taken by value so the routine's frame keeps them across each co_await; views
// could dangle by the time it resumes.
Engine::Routine AdManager::AdCompleted(std::string type, std::string Prov, bool status, ResultCallback callback,
                                       std::string via)
{
    while (isPaused) {
        co_await Engine::NextFrame{};
    }
    const bool video = type == "Video";
    // Built after the wait, so the run counts are those at the return to the foreground.
    const Engine::Json params = Parameters(via, Prov, video);
    isShowingAd = false;
    RefreshAds();
    isShowingInterstitial = false;
    if (status) {
        if (type == "Interstitial") {
            PlayerProfile::SetInterCompleted(PlayerProfile::InterCompleted() + 1);
            MessageBroker::Publish(kInterWatched, params);
        } else {
            PlayerProfile::SetVideoCompleted(PlayerProfile::VideoCompleted() + 1);
            MessageBroker::Publish(kVideoWatched, params);
        }
    } else if (video) {
        ShowUnwatchedVideoAlert();
    }
    if (callback) {
        callback(status);
    }
}

void AdManager::SetFill(bool fill) { Sdk::StandInAdNetwork::SetFill(fill); }

bool AdManager::Fill() { return Sdk::StandInAdNetwork::Fill(); }

void AdManager::CloseAd()
{
    Sdk::StandInAdNetwork::CloseShowing();
    // The placeholder goes with the tap; the answer follows on the dispatcher's turn.
    if (LocalVideoAd* pump = LocalVideoAd::Existing()) {
        pump->Present();
    }
}

bool AdManager::IsShowingVideo() { return Sdk::StandInAdNetwork::Showing().has_value(); }

void AdManager::ResetForTests()
{
    Sdk::StandInAdNetwork::ResetSettings();
    DropManagersAndNetworks();
    videoScreen = nullptr;
    isShowingAd = false;
    isShowingInterstitial = false;
    isPaused = false;
    // Undoes a switch of application; when the package is already the device's own, nothing
    // changes.
    ChangeApp(Engine::Application::identifier());
    if (LocalVideoAd* pump = LocalVideoAd::Existing()) {
        // With the pump gone, Existing() gives null and the next EnsureStarted builds both
        // managers anew.
        Engine::World::Get().DestroyNow(pump->gameObject());
    }
    // The spelling must match the name EnsureStarted gives this host, or the object would stay
    // behind.
    if (Engine::GameObject* host = Engine::GameObject::Find("IntersitialManager")) {
        Engine::World::Get().DestroyNow(host);
    }
}

}  // namespace Orvel::Ads
