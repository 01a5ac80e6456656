#pragma once
// The simulated ad network under every SDK stand-in: ad units load after a
// short real-time delay and fill or not, a full-screen placeholder plays while
// one shows, and the network's events come on its own event thread, as a real
// SDK's do. The main thread ticks all networks (Tick); a tick hands the due
// events to each network's thread and waits for them, so runs stay repeatable
// although the callbacks arrive off the main thread.
// How a network fails is a setting: SetFailure, or the environment variable
// KODRAN_ADS_FAIL_<NAME> ("nofill", "showfails", "closed", "silent"), and
// KODRAN_ADS_FILL=0 stops every fill. Failure: nothing thrown; a failure mode
// turns into the network's own failure events.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Sdk {

enum class AdFailure {
    None,
    NoFill,              // every load comes back empty
    ShowFails,           // a loaded ad fails as it is asked to show
    ClosedBeforeReward,  // the ad closes itself half-way, without reward
    Silent,              // the ad plays but the network reports nothing of it
};

// What the placeholder shows; read on the main thread.
struct AdOnScreen {
    std::string network;
    std::string unit;
    bool rewarded = false;
    float secondsLeft = 0;
};

class StandInAdNetwork {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kShowSeconds = 4.0f;

    // Raised on the network's event thread.
    struct Events {
        std::function<void(const std::string& unit)> loaded;
        std::function<void(const std::string& unit, const std::string& error)> loadFailed;
        std::function<void(const std::string& unit)> opened;
        std::function<void(const std::string& unit)> rewarded;  // a rewarded unit played to its end
        std::function<void(const std::string& unit, const std::string& error)> showFailed;
        std::function<void(const std::string& unit)> closed;
    };

    explicit StandInAdNetwork(std::string name);
    ~StandInAdNetwork();
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    const std::string& name() const { return name_; }
    // Set once by the SDK that owns the network, before its first load.
    void SetEvents(Events events);

    // Any thread. A unit already loading or loaded is left alone.
    void Load(const std::string& unit, bool rewarded);
    bool IsLoaded(const std::string& unit) const;
    bool IsLoading(const std::string& unit) const;
    // Any thread. False (nothing raised) when the unit is not loaded or
    // another ad of any network is on screen; the loaded ad is used up.
    bool Show(const std::string& unit);
    // Any thread: `work` runs on the network's event thread at the next tick
    // (an SDK's own events that no ad unit raises, such as its start-up).
    void Later(std::function<void()> work);
    // Drops every unit, any ad on screen and pending Later work, without events.
    void Reset();

    AdFailure failure() const;
    void SetFailure(AdFailure failure);
    std::thread::id eventThread() const { return worker_.get_id(); }

    // Main thread: advances every network by real seconds.
    static void Tick(float seconds);
    // Main thread: the player's close button; false when nothing shows.
    static bool CloseShowing();
    static std::optional<AdOnScreen> Showing();
    // Whether loads fill at all (KODRAN_ADS_FILL unless set here).
    static void SetFill(bool fill);
    static bool Fill();
    // Forgets SetFill and every network's SetFailure (tests).
    static void ResetSettings();
    static std::optional<AdFailure> FailureFromText(std::string_view text);

private:
    enum class UnitState { Idle, Loading, Loaded };
    struct Unit {
        UnitState state = UnitState::Idle;
        bool rewarded = false;
        float seconds = 0;
    };
    struct OnScreen {
        std::string unit;
        bool rewarded = false;
        float seconds = 0;
        bool silent = false;
        bool closesEarly = false;
    };

    void Advance(float seconds);
    void Post(std::function<void()> work);
    void Drain();
    void Work();
    bool CloseOwn();

    const std::string name_;
    mutable std::mutex mutex_;  // guards everything below but the queue
    Events events_;
    std::map<std::string, Unit> units_;
    std::optional<OnScreen> onScreen_;
    std::optional<AdFailure> failure_;
    std::vector<std::function<void()>> later_;

    std::mutex queueMutex_;  // guards the queue and the flags of the event thread
    std::condition_variable queueChanged_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Sdk
