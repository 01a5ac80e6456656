/*
 * Moves ad units through loading, showing and closing on a clock that Tick drives, and reports the
 * changes through callbacks queued to one worker thread per network. A unit goes from Idle to
 * Loading to Loaded, and showing it makes it Idle again, so it needs a new Load. State changes
 * under the network's lock, while callbacks carry their own copy of the events and run without
 * that lock, so a handler may call Load or Show. Tick and CloseShowing then wait for the queues to
 * run dry.
 */
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Sdk {

namespace {

// Every live network, so one tick reaches all and one ad shows at a time.
// Lock order: the registry, then a network's own lock.
std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<StandInAdNetwork*>& Registry()
{
    static std::vector<StandInAdNetwork*> networks;
    return networks;
}

std::optional<bool>& FillSetting()
{
    static std::optional<bool> fill;
    return fill;
}

// The cast matters because toupper is undefined for a negative char. A network named "adcolony"
// gives KODRAN_ADS_FAIL_ADCOLONY.
std::string EnvironmentName(std::string_view name)
{
    std::string text = "KODRAN_ADS_FAIL_";
    for (const char c : name) {
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// The worker is the last member declared, so the queue, its lock and its flags exist before the
// thread starts using them.
StandInAdNetwork::StandInAdNetwork(std::string name) : name_(std::move(name)), worker_([this] { Work(); })
{
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
}

StandInAdNetwork::~StandInAdNetwork()
{
    {
        // Leaving the registry comes first so that later ticks and shows no longer find this
        // network; the worker then finishes what is queued before the join returns.
        std::lock_guard lock(RegistryMutex());
        std::erase(Registry(), this);
    }
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    worker_.join();
}

void StandInAdNetwork::SetEvents(Events events)
{
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

void StandInAdNetwork::Load(const std::string& unit, bool rewarded)
{
    std::lock_guard lock(mutex_);
    Unit& state = units_[unit];
    if (state.state != UnitState::Idle) {
        return;
    }
    state = Unit{UnitState::Loading, rewarded, 0};
}

bool StandInAdNetwork::IsLoaded(const std::string& unit) const
{
    std::lock_guard lock(mutex_);
    const auto found = units_.find(unit);
    return found != units_.end() && found->second.state == UnitState::Loaded;
}

bool StandInAdNetwork::IsLoading(const std::string& unit) const
{
    std::lock_guard lock(mutex_);
    const auto found = units_.find(unit);
    return found != units_.end() && found->second.state == UnitState::Loading;
}

bool StandInAdNetwork::Show(const std::string& unit)
{
    // Held to the end so that checking for a free screen and taking it are one step; otherwise two
    // networks could both find it free.
    std::lock_guard registry(RegistryMutex());
    for (StandInAdNetwork* other : Registry()) {
        std::lock_guard lock(other->mutex_);
        if (other->onScreen_) {
            return false;
        }
    }
    std::lock_guard lock(mutex_);
    auto found = units_.find(unit);
    if (found == units_.end() || found->second.state != UnitState::Loaded) {
        return false;
    }
    found->second.state = UnitState::Idle;
    const bool rewarded = found->second.rewarded;
    // A unit becomes Loaded only in Advance, which also settles the failure mode, so an empty one
    // here means ResetSettings has cleared it since.
    const AdFailure mode = failure_.value_or(AdFailure::None);
    // The show counts as accepted and the unit is used up, but the screen stays free and the
    // failure arrives as an event.
    if (mode == AdFailure::ShowFails) {
        Post([events = events_, unit] {
            if (events.showFailed) {
                events.showFailed(unit, "Show Fail - the ad could not be played");
            }
        });
        return true;
    }
    onScreen_ = OnScreen{unit, rewarded, 0, mode == AdFailure::Silent, mode == AdFailure::ClosedBeforeReward};
    if (!onScreen_->silent) {
        Post([events = events_, unit] {
            if (events.opened) {
                events.opened(unit);
            }
        });
    }
    return true;
}

void StandInAdNetwork::Later(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    later_.push_back(std::move(work));
}

void StandInAdNetwork::Reset()
{
    std::lock_guard lock(mutex_);
    units_.clear();
    onScreen_.reset();
    later_.clear();
}

AdFailure StandInAdNetwork::failure() const
{
    std::lock_guard lock(mutex_);
    return failure_.value_or(AdFailure::None);
}

void StandInAdNetwork::SetFailure(AdFailure failure)
{
    std::lock_guard lock(mutex_);
    failure_ = failure;
}

void StandInAdNetwork::Advance(float seconds)
{
    std::lock_guard lock(mutex_);
    // The environment is read once and the answer kept until ResetSettings; text that names no
    // mode counts as None.
    if (!failure_) {
        const char* text = std::getenv(EnvironmentName(name_).c_str());
        failure_ = FailureFromText(text ? text : "").value_or(AdFailure::None);
    }
    // The list is emptied before posting, so work that a callback adds through Later waits for the
    // next tick.
    for (auto& work : std::exchange(later_, {})) {
        Post(std::move(work));
    }
    for (auto& [unit, state] : units_) {
        if (state.state != UnitState::Loading) {
            continue;
        }
        state.seconds += seconds;
        if (state.seconds < kLoadSeconds) {
            continue;
        }
        // A load without fill returns the unit to Idle, so the same unit can be requested again.
        const bool fills = Fill() && *failure_ != AdFailure::NoFill;
        state.state = fills ? UnitState::Loaded : UnitState::Idle;
        // The unit name is copied because the callback runs later on the worker, when Reset may
        // have cleared the map.
        Post([events = events_, unit = unit, fills] {
            if (fills && events.loaded) {
                events.loaded(unit);
            } else if (!fills && events.loadFailed) {
                events.loadFailed(unit, "No fill");
            }
        });
    }
    if (!onScreen_) {
        return;
    }
    onScreen_->seconds += seconds;
    // An ad that closes early ends after 4 / 2 = 2 seconds.
    const float end = onScreen_->closesEarly ? kShowSeconds / 2 : kShowSeconds;
    if (onScreen_->seconds < end) {
        return;
    }
    const OnScreen ended = *onScreen_;
    onScreen_.reset();
    if (ended.silent) {
        return;
    }
    const bool reward = ended.rewarded && !ended.closesEarly;
    // Reward and close share one callback, in this order: AdColonySdk refuses the reward on a
    // close that no grant came before.
    Post([events = events_, unit = ended.unit, reward] {
        if (reward && events.rewarded) {
            events.rewarded(unit);
        }
        if (events.closed) {
            events.closed(unit);
        }
    });
}

// Posts no reward event even for a rewarded unit, since the ad did not reach its end.
bool StandInAdNetwork::CloseOwn()
{
    std::lock_guard lock(mutex_);
    if (!onScreen_) {
        return false;
    }
    const OnScreen closed = *onScreen_;
    onScreen_.reset();
    if (!closed.silent) {
        Post([events = events_, unit = closed.unit] {
            if (events.closed) {
                events.closed(unit);
            }
        });
    }
    return true;
}

// Takes just the queue lock, so it may be called with mutex_ held. The order is mutex_ first, then
// queueMutex_. All waiters are woken because the worker and Drain share one condition.
void StandInAdNetwork::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(work));
    }
    queueChanged_.notify_all();
}

void StandInAdNetwork::Drain()
{
    std::unique_lock lock(queueMutex_);
    // busy_ covers a callback that has left the queue but not yet returned. Called from a callback
    // of the same network, this would wait for itself.
    queueChanged_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

void StandInAdNetwork::Work()
{
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (stopping_ && queue_.empty()) {
            return;
        }
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked during the call so that the callback can post more work; callbacks still run
        // one at a time, in posting order.
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        queueChanged_.notify_all();
    }
}

void StandInAdNetwork::Tick(float seconds)
{
    std::vector<StandInAdNetwork*> networks;
    {
        std::lock_guard lock(RegistryMutex());
        // Works on a copy so that the registry lock is free while draining: a callback that calls
        // Show needs it, and Drain would never end.
        networks = Registry();
    }
    for (StandInAdNetwork* network : networks) {
        network->Advance(seconds);
    }
    // Events raised by events (a reload after a close) wait for the next tick.
    for (StandInAdNetwork* network : networks) {
        network->Drain();
    }
}

bool StandInAdNetwork::CloseShowing()
{
    std::vector<StandInAdNetwork*> networks;
    {
        std::lock_guard lock(RegistryMutex());
        networks = Registry();
    }
    bool closed = false;
    for (StandInAdNetwork* network : networks) {
        // CloseOwn stands first so that the short circuit cannot skip it once an ad has been
        // closed.
        closed = network->CloseOwn() || closed;
    }
    for (StandInAdNetwork* network : networks) {
        network->Drain();
    }
    return closed;
}

std::optional<AdOnScreen> StandInAdNetwork::Showing()
{
    std::lock_guard registry(RegistryMutex());
    for (StandInAdNetwork* network : Registry()) {
        std::lock_guard lock(network->mutex_);
        if (const auto& shown = network->onScreen_) {
            const float end = shown->closesEarly ? kShowSeconds / 2 : kShowSeconds;
            // At most one network has an ad on screen, as Show checks them all, so the first found
            // is the answer. After 1.5 of 4 seconds, 2.5 are left.
            return AdOnScreen{network->name_, shown->unit, shown->rewarded, std::max(0.0f, end - shown->seconds)};
        }
    }
    return std::nullopt;
}

void StandInAdNetwork::SetFill(bool fill) { FillSetting() = fill; }

bool StandInAdNetwork::Fill()
{
    std::optional<bool>& fill = FillSetting();
    if (!fill) {
        const char* value = std::getenv("KODRAN_ADS_FILL");
        // Only the exact text "0" stops fills; an unset variable or other text lets them through,
        // and the answer is kept.
        fill = !(value && std::string_view(value) == "0");
    }
    return *fill;
}

void StandInAdNetwork::ResetSettings()
{
    // With both settings empty, the next Fill and Advance read the environment again.
    FillSetting().reset();
    std::lock_guard registry(RegistryMutex());
    for (StandInAdNetwork* network : Registry()) {
        std::lock_guard lock(network->mutex_);
        network->failure_.reset();
    }
}

// Matching is case-sensitive. Unknown text gives an empty result, which lets a caller tell it from
// a plain "none".
std::optional<AdFailure> StandInAdNetwork::FailureFromText(std::string_view text)
{
    if (text == "nofill") {
        return AdFailure::NoFill;
    }
    if (text == "showfails") {
        return AdFailure::ShowFails;
    }
    if (text == "closed") {
        return AdFailure::ClosedBeforeReward;
    }
    if (text == "silent") {
        return AdFailure::Silent;
    }
    if (text.empty() || text == "none") {
        return AdFailure::None;
    }
    return std::nullopt;
}

}  // namespace Sdk
