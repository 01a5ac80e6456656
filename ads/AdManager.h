#pragma once
// The ad facade: the one way the game asks for a rewarded video. Until
// mediation comes, its only provider is the local stand-in (LocalVideoAd), a
// full-screen "video" of a few real seconds that can be closed. Every ShowAd
// answers its callback exactly once, on the main thread: at once with false
// when nothing is ready, else later, true only when watched to the end.
// Main thread only. Failure: never throws; a show that cannot start answers false.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace Orvel::Ads {

class LocalVideoScreen;

class AdManager {
public:
    using ResultCallback = std::function<void(bool watched)>;
    using CloseCallback = std::function<void()>;

    static constexpr std::string_view kVideoStarted = "//video/started";
    static constexpr std::string_view kVideoWatched = "//video/watched";
    // Setting the stand-in reads at first use: "0" never fills, anything else fills.
    static constexpr const char* kFillVariable = "KODRAN_ADS_FILL";

    // A rewarded video can be shown now.
    static bool IsReady();
    // The internet is reachable and IsReady.
    static bool CanWatchAd();
    // Asks for a video when none is ready or loading.
    static void RefreshAds();
    // After a new ad configuration: the providers are read again. The local
    // stand-in is the one provider, so this only asks it for a fresh video.
    static void RefreshProviderList();
    static void ShowAd(ResultCallback callback, CloseCallback closeCallback, std::string_view via);
    static void ShowAd(ResultCallback callback, std::string_view via);
    // The placement's own topic after a watched video ("SAVEME" gives
    // "//video/saveme"); "" for a placement without one. `type` "VIDEO" reads
    // the video column, anything else the interstitial one.
    static std::string GetEventForVIA(std::string_view type, std::string_view via);

    // A show is under way.
    static inline std::atomic<bool> isShowingAd{false};

    // ---- the local stand-in ----
    // Builds the video's full-screen panel over everything (the game fills it
    // with the HUD's UI root at hand); unset or null: the video plays unseen.
    static inline std::function<LocalVideoScreen*()> videoScreen;
    // Whether loads fill; defaults to the environment setting above.
    static void SetFill(bool fill);
    static bool Fill();
    // The player closes the showing video: before its end it was not watched.
    static void CloseAd();
    static bool IsShowingVideo();
    // Forgets the stand-in's state and settings (tests).
    static void ResetForTests();
};

}  // namespace Orvel::Ads
