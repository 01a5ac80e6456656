#pragma once
// A routine that can be started, paused, resumed and killed from outside,
// killed after a delay, followed by child jobs and awaited by another routine.
// Every job's driver runs on the JobManager's persistent object, so it outlives
// the component that made it. Main thread, except that Kill(delay) fires on the
// timer thread and completion callbacks may be added or removed from any thread.
// A routine that fails is logged by the engine and its job still ends: the
// completion callbacks run (with false) and IsRunning clears.

#include "platform/engine/Routine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvel {

class Job : public std::enable_shared_from_this<Job> {
public:
    // Called once when the job ends; the argument is true when it was killed.
    using CompleteCallback = std::function<void(bool killed)>;
    using CallbackId = std::uint64_t;

    struct AwaitableJob {
        std::shared_ptr<Job> job;
        // Starts the job when a routine runs it, and ends when the job ends.
        Engine::Routine routine;
    };

    // The driver keeps the job alive while it runs, so a caller may drop the
    // handle; jobs are made only through these.
    static std::shared_ptr<Job> Create(Engine::Routine routine, bool start = true);
    static AwaitableJob CreateAsRoutine(Engine::Routine routine);

    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // A job starts once; later calls do nothing.
    void Start();
    Engine::Routine StartAsRoutine();

    void Pause();
    void UnPause();
    // Seen by the driver at its next step, after whatever the routine waits on.
    void Kill();
    // Kills once the delay (seconds, real time) has passed, from the timer
    // thread. A job that ended before then is only re-flagged; one that is gone
    // is skipped.
    void Kill(float delaySeconds);

    // Children run after the routine ends, one at a time, last added first.
    std::shared_ptr<Job> CreateAndAddChildJob(Engine::Routine routine);
    void AddChildJob(std::shared_ptr<Job> child);
    void RemoveChildJob(const std::shared_ptr<Job>& child);

    CallbackId AddOnJobComplete(CompleteCallback callback);
    void RemoveOnJobComplete(CallbackId id);

    bool IsRunning() const;
    bool IsPaused() const;
    bool IsKilled() const;
    // True once the driver is gone, however it went (its end, a world reset,
    // KillAllJobs); a job that never started has not ended.
    bool HasEnded() const { return driverEnded_; }
    // "[Job: IsRunning=True, IsPaused=False]"
    std::string ToString() const;

private:
    struct Flags;
    class Stepper;
    struct DriverEndGuard;
    struct Subscriber {
        CallbackId id;
        CompleteCallback callback;
    };
    using SubscriberList = std::vector<Subscriber>;

    explicit Job(Engine::Routine routine);
    void SetRunning(bool running);
    static Engine::Routine Drive(std::shared_ptr<Job> self);
    static Engine::Routine RunChildren(std::shared_ptr<Job> self);
    static Engine::Routine AwaitJob(std::shared_ptr<Job> self);
    void FireComplete();

    // The three flags are written by a delayed kill on the timer thread under
    // Flags::lock and read by the driver without it; the timer holds the flags
    // weakly, never the job.
    std::shared_ptr<Flags> flags_;
    std::unique_ptr<Stepper> routine_;
    std::vector<std::shared_ptr<Job>> children_;  // a stack: back is next
    std::atomic<std::shared_ptr<const SubscriberList>> subscribers_;
    std::atomic<CallbackId> nextCallbackId_{1};
    bool started_ = false;
    // Set when the driver's frame goes, however it goes (its end, a world
    // reset, KillAllJobs), so a routine awaiting the job never waits for ever.
    bool driverEnded_ = false;
};

}  // namespace Orvel
