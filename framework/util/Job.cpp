#include "framework/util/Job.h"

#include "framework/util/JobManager.h"
#include "framework/util/TimerThread.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace Orvel {

struct Job::Flags {
    std::mutex lock;  // taken by every writer; the driver only reads
    std::atomic<bool> running{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> killed{false};
};

// Steps a routine by hand, one resumption at a time, so the driver can pause
// or drop it between steps. Nested routines it awaits are kept on a stack and
// stepped the same way: a nested one starts at once and, when it ends, the one
// awaiting it goes on in the same step (as the engine does for its own).
class Job::Stepper {
public:
    explicit Stepper(Engine::Routine routine)
    {
        if (routine.valid()) {
            stack_.push_back(routine.Release());
        }
    }
    ~Stepper()
    {
        while (!stack_.empty()) {
            stack_.back().destroy();
            stack_.pop_back();
        }
    }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // False when the routine has ended (a failure ends it too: the engine's
    // promise logs it); otherwise `wait` is what it now waits for.
    bool Step(Engine::RoutineWait& wait)
    {
        while (!stack_.empty()) {
            Engine::Routine::Handle h = stack_.back();
            h.resume();
            Engine::Routine::Handle child = std::exchange(h.promise().pendingChild, {});
            if (h.done()) {
                if (child) {
                    child.destroy();
                }
                h.destroy();
                stack_.pop_back();
                continue;
            }
            if (child) {
                stack_.push_back(child);
                continue;
            }
            wait = std::move(h.promise().wait);
            return true;
        }
        return false;
    }

private:
    std::vector<Engine::Routine::Handle> stack_;
};

namespace {

constexpr const char* kTag = "[Job] ";

// The engine checks these waits in its per-frame pass; a predicate gives the
// driver exactly the readiness the routine asked for.
std::function<bool()> ReadyTest(Engine::RoutineWait& wait)
{
    using K = Engine::RoutineWait::Kind;
    switch (wait.kind) {
    case K::Seconds: {
        const double until = wait.until;
        return [until] { return Engine::Time::timeAsDouble >= until; };
    }
    case K::Realtime: {
        const double until = wait.until;
        return [until] { return Engine::Time::realtimeSinceStartupAsDouble >= until; };
    }
    case K::Until:
        return wait.predicate ? std::move(wait.predicate) : std::function<bool()>([] { return true; });
    case K::While: {
        auto p = std::move(wait.predicate);
        return [p = std::move(p)] { return !p || !p(); };
    }
    default:
        return {};
    }
}

}  // namespace

// Runs when the driver's coroutine frame is destroyed, however that happens.
// The wrapped routine's frames go with it, on the main thread, rather than
// whenever the last handle to the job lets go (possibly at exit, after the
// engine services they would call into).
struct Job::DriverEndGuard {
    Job* job;
    ~DriverEndGuard()
    {
        job->driverEnded_ = true;
        job->routine_.reset();
    }
};

Job::Job(Engine::Routine routine)
    : flags_(std::make_shared<Flags>()),
      routine_(std::make_unique<Stepper>(std::move(routine))),
      subscribers_(std::make_shared<const SubscriberList>())
{
}

Job::~Job() = default;

std::shared_ptr<Job> Job::Create(Engine::Routine routine, bool start)
{
    std::shared_ptr<Job> job(new Job(std::move(routine)));
    if (start) {
        job->Start();
    }
    return job;
}

Job::AwaitableJob Job::CreateAsRoutine(Engine::Routine routine)
{
    std::shared_ptr<Job> job(new Job(std::move(routine)));
    Engine::Routine waiter = job->StartAsRoutine();
    return AwaitableJob{std::move(job), std::move(waiter)};
}

void Job::SetRunning(bool running)
{
    std::lock_guard lock(flags_->lock);
    flags_->running.store(running);
}

void Job::Start()
{
    if (started_) {
        return;
    }
    started_ = true;
    SetRunning(true);
    JobManager* manager = JobManager::Instance();
    Engine::Coroutine driver;
    if (manager) {
        driver = manager->StartCoroutine(Drive(shared_from_this()));
    }
    if (!driver && !driverEnded_) {
        // Nobody will step it: end it now rather than leave waiters hanging.
        Engine::Debug::LogError(std::string(kTag) + "the job manager could not start a job");
        driverEnded_ = true;
        SetRunning(false);
        FireComplete();
    }
}

Engine::Routine Job::StartAsRoutine() { return AwaitJob(shared_from_this()); }

Engine::Routine Job::AwaitJob(std::shared_ptr<Job> self)
{
    self->Start();
    // Named, not a temporary inside the co_await: g++ 12 destroys such a
    // temporary twice, which frees whatever the lambda holds.
    Engine::WaitUntil driverEnded{[self] { return self->driverEnded_; }};
    co_await std::move(driverEnded);
}

void Job::Pause()
{
    std::lock_guard lock(flags_->lock);
    flags_->paused.store(true);
}

void Job::UnPause()
{
    std::lock_guard lock(flags_->lock);
    flags_->paused.store(false);
}

void Job::Kill()
{
    std::lock_guard lock(flags_->lock);
    flags_->killed.store(true);
    flags_->running.store(false);
    flags_->paused.store(false);
}

void Job::Kill(float delaySeconds)
{
    // NaN and absurd delays must not reach the integer conversion.
    const float clamped = delaySeconds > 0.0f ? std::min(delaySeconds, 1.0e7f) : 0.0f;
    const auto ms = std::chrono::milliseconds(static_cast<long long>(clamped * 1000.0f));
    std::weak_ptr<Flags> weak = flags_;
    TimerThread::Schedule(ms, [weak] {
        if (std::shared_ptr<Flags> flags = weak.lock()) {
            std::lock_guard lock(flags->lock);
            flags->killed.store(true);
            flags->running.store(false);
            flags->paused.store(false);
        }
    });
}

std::shared_ptr<Job> Job::CreateAndAddChildJob(Engine::Routine routine)
{
    std::shared_ptr<Job> child = Create(std::move(routine), false);
    AddChildJob(child);
    return child;
}

void Job::AddChildJob(std::shared_ptr<Job> child)
{
    if (child && child.get() != this) {
        children_.push_back(std::move(child));
    }
}

void Job::RemoveChildJob(const std::shared_ptr<Job>& child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
}

Job::CallbackId Job::AddOnJobComplete(CompleteCallback callback)
{
    const CallbackId id = nextCallbackId_.fetch_add(1);
    if (!callback) {
        return id;
    }
    auto current = subscribers_.load();
    while (true) {
        auto next = std::make_shared<SubscriberList>(current ? *current : SubscriberList{});
        next->push_back(Subscriber{id, callback});
        if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const SubscriberList>(std::move(next)))) {
            return id;
        }
    }
}

void Job::RemoveOnJobComplete(CallbackId id)
{
    auto current = subscribers_.load();
    while (current) {
        auto next = std::make_shared<SubscriberList>(*current);
        std::erase_if(*next, [id](const Subscriber& s) { return s.id == id; });
        if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const SubscriberList>(std::move(next)))) {
            return;
        }
    }
}

void Job::FireComplete()
{
    // Taken, not copied: a job ends once, and callbacks that hold the job
    // would otherwise keep it alive for ever.
    auto list = subscribers_.exchange(std::make_shared<const SubscriberList>());
    if (!list) {
        return;
    }
    const bool killed = flags_->killed.load();
    for (const Subscriber& s : *list) {
        try {
            s.callback(killed);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string(kTag) + "a completion callback failed: " + e.what());
        } catch (...) {
            Engine::Debug::LogError(std::string(kTag) + "a completion callback failed");
        }
    }
}

bool Job::IsRunning() const { return flags_->running.load(); }
bool Job::IsPaused() const { return flags_->paused.load(); }
bool Job::IsKilled() const { return flags_->killed.load(); }

std::string Job::ToString() const
{
    auto word = [](bool b) { return b ? "True" : "False"; };
    return std::string("[Job: IsRunning=") + word(IsRunning()) + ", IsPaused=" + word(IsPaused()) + "]";
}

Engine::Routine Job::Drive(std::shared_ptr<Job> self)
{
    DriverEndGuard guard{self.get()};
    Flags& flags = *self->flags_;
    // One frame first: a job killed or paused in the frame it started has not
    // advanced its routine.
    co_await Engine::NextFrame{};
    while (flags.running.load()) {
        if (flags.paused.load()) {
            co_await Engine::NextFrame{};
            continue;
        }
        Engine::RoutineWait wait;
        if (self->routine_ && self->routine_->Step(wait)) {
            using K = Engine::RoutineWait::Kind;
            if (wait.kind == K::EndOfFrame) {
                co_await Engine::WaitForEndOfFrame{};
            } else if (wait.kind == K::FixedUpdate) {
                co_await Engine::WaitForFixedUpdate{};
            } else if (auto ready = ReadyTest(wait)) {
                Engine::WaitUntil forwarded{std::move(ready)};
                co_await std::move(forwarded);
            } else {
                co_await Engine::NextFrame{};
            }
            continue;
        }
        if (!self->children_.empty()) {
            Engine::Routine children = RunChildren(self);
            co_await std::move(children);
        }
        self->SetRunning(false);
    }
    self->routine_.reset();
    self->FireComplete();
}

Engine::Routine Job::RunChildren(std::shared_ptr<Job> self)
{
    while (!self->children_.empty()) {
        std::shared_ptr<Job> child = std::move(self->children_.back());
        self->children_.pop_back();
        if (child->started_) {
            continue;  // started elsewhere: it has a driver of its own
        }
        child->started_ = true;
        child->SetRunning(true);
        Engine::Routine driver = Drive(std::move(child));
        co_await std::move(driver);
    }
}

}  // namespace Orvel
