/*
 * Checks how a job drives a coroutine: when it starts, steps, pauses, is killed and reports its
 * end. Small helper routines record what they did in a Trace, whose Watch adds how and when the
 * job completed, and the tests advance the engine by hand and compare. A job starts on creation
 * unless told otherwise, but its routine first moves in the next frame. Killing changes the job's
 * state at once, while the completion callback waits for the driver's next step. Delayed kills run
 * on real time, not on engine time.
 */
#include "framework/util/Job.h"

#include "framework/util/Dispatcher.h"
#include "framework/util/JobManager.h"
#include "framework/util/TimerData.h"

#include "support/EngineFixture.h"
#include "framework/support/FrameworkFixtures.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

using Orvel::Job;
using Orvel::JobManager;

namespace {

// What a job's routine did, and how the job ended.
struct Trace {
    int steps = 0;
    std::vector<std::string> events;
    // Stays empty until the completion callback has run, so a test can tell a job that has not
    // ended from one that ended normally (false) or was killed (true).
    std::optional<bool> killed;
    int completedFrame = -1;

    void Watch(Job& job)
    {
        // The callback keeps a pointer to this Trace, which must therefore stay in place and
        // outlive the job's last step.
        job.AddOnJobComplete([this](bool k) {
            killed = k;
            completedFrame = Engine::Time::frameCount;
        });
    }
};

// Counts a step before each yield, so the end falls one frame after the last step: five yields
// step in frames 1 to 5 and finish in frame 6.
Engine::Routine YieldTimes(Trace& t, int times)
{
    for (int i = 0; i < times; ++i) {
        ++t.steps;
        co_await Engine::NextFrame{};
    }
    t.events.push_back("end");
}

// Never finishes by itself, so whatever ends it must come from outside: a kill or the loss of its
// driver.
Engine::Routine Forever(Trace& t)
{
    while (true) {
        ++t.steps;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine Named(Trace& t, std::string name)
{
    t.events.push_back(name + ":start");
    co_await Engine::NextFrame{};
    t.events.push_back(name + ":end");
}

Engine::Routine WaitThenMark(Trace& t, float seconds)
{
    ++t.steps;
    co_await Engine::WaitForSeconds{seconds};
    t.events.push_back("after wait");
}

Engine::Routine Inner(Trace& t)
{
    t.events.push_back("inner");
    co_await Engine::WaitForSeconds{0.5f};
    t.events.push_back("inner done");
}

Engine::Routine Outer(Trace& t)
{
    t.events.push_back("outer");
    co_await Inner(t);
    t.events.push_back("outer done");
}

// Throws only after a resume, so the exception surfaces while the driver is stepping the routine
// and not when the job is created.
Engine::Routine FailsOnSecondStep(Trace& t)
{
    ++t.steps;
    co_await Engine::NextFrame{};
    throw std::runtime_error("bad reply");
}

// Waits for things that happen on real time, such as the timer thread, without stepping the
// engine. It polls every 2 ms and returns false at the limit, so a missing event fails the test
// rather than hanging it.
bool WaitReal(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class Awaiter : public Engine::Component {
public:
    bool resumed = false;
    // Takes the routine by value so that this coroutine's own frame keeps it until it is moved
    // into the await. The flag is set only once the awaited routine is over.
    Engine::Routine AwaitJob(Engine::Routine waitForJob)
    {
        co_await std::move(waitForJob);
        resumed = true;
    }
};

}  // namespace

class JobTest : public EngineFixture {};

TEST_F(JobTest, StepsAndCompletionFramesFollowTheRoutine)
{
    struct Case {
        int yields;
        int completesOnFrame;
    };
    for (const Case c : {Case{0, 1}, Case{5, 6}}) {
        SCOPED_TRACE(c.yields);
        // The expected frames are absolute, so each case needs the frame count to start again from
        // zero.
        Engine::ResetWorld();
        Trace t;
        auto job = Job::Create(YieldTimes(t, c.yields));
        t.Watch(*job);
        EXPECT_TRUE(job->IsRunning());
        EXPECT_EQ(t.steps, 0);  // not even the first step in the frame of its start
        // The two frames past the end would show a routine that keeps stepping.
        Frames(c.completesOnFrame + 2);
        EXPECT_EQ(t.completedFrame, c.completesOnFrame);
        EXPECT_EQ(t.killed, false);
        EXPECT_FALSE(job->IsRunning());
        EXPECT_EQ(t.steps, c.yields);
    }
}

TEST_F(JobTest, KilledInTheFrameOfItsStartNeverAdvancesAndReportsKilled)
{
    Trace t;
    auto job = Job::Create(Forever(t));
    t.Watch(*job);
    job->Kill();
    EXPECT_FALSE(job->IsRunning());
    // The driver notices the kill at its first step, in frame 1, before it advances the routine;
    // that is why completion is reported although no step was counted.
    Frames(3);
    EXPECT_EQ(t.steps, 0);
    EXPECT_EQ(t.killed, true);
    EXPECT_EQ(t.completedFrame, 1);
}

TEST_F(JobTest, APausedJobHoldsItsPlaceUntilUnpaused)
{
    Trace t;
    auto job = Job::Create(YieldTimes(t, 3));
    t.Watch(*job);
    Frames(2);
    EXPECT_EQ(t.steps, 2);
    job->Pause();
    // A paused job still counts as running; the two flags are independent.
    EXPECT_EQ(job->ToString(), "[Job: IsRunning=True, IsPaused=True]");
    Frames(20);
    EXPECT_EQ(t.steps, 2);
    EXPECT_FALSE(t.killed.has_value());
    job->UnPause();
    // The third step and the end take two frames, and the last frame is spare.
    Frames(3);
    EXPECT_EQ(t.steps, 3);
    EXPECT_EQ(t.events, (std::vector<std::string>{"end"}));
    EXPECT_EQ(t.killed, false);
}

TEST_F(JobTest, ToStringShowsBothFlags)
{
    Trace t;
    auto job = Job::Create(Forever(t));
    EXPECT_EQ(job->ToString(), "[Job: IsRunning=True, IsPaused=False]");
    job->Kill();
    EXPECT_EQ(job->ToString(), "[Job: IsRunning=False, IsPaused=False]");
}

TEST_F(JobTest, AKillDuringAWaitIsSeenAfterTheWaitAndTheRoutineStops)
{
    Trace t;
    auto job = Job::Create(WaitThenMark(t, 2.0f));
    t.Watch(*job);
    // The routine begins its two-second wait in frame 1, at 0.25, and the kill comes at 0.5. The
    // driver does not cut the wait short; it sees the kill at 2.25 or later and stops before the
    // routine can record anything.
    Frames(2, 0.25f);
    job->Kill();
    float endedAt = -1.0f;
    for (int i = 0; i < 20 && !t.killed; ++i) {
        Frames(1, 0.25f);
        endedAt = Engine::Time::time;
    }
    EXPECT_EQ(t.killed, true);
    EXPECT_GE(endedAt, 2.25f);  // the wait began at 0.25
    EXPECT_TRUE(t.events.empty());
}

TEST_F(JobTest, NestedRoutinesAreAwaitedWithTheirOwnWaits)
{
    Trace t;
    auto job = Job::Create(Outer(t));
    t.Watch(*job);
    // Outer and inner both run up to the inner wait within frame 1, so entering a nested routine
    // costs no extra frame. The half second runs from 0.1 to 0.6: the next three frames reach only
    // 0.4, and the four after that reach 0.8.
    Frames(1, 0.1f);
    EXPECT_EQ(t.events, (std::vector<std::string>{"outer", "inner"}));
    Frames(3, 0.1f);
    EXPECT_EQ(t.events.size(), 2u);
    Frames(4, 0.1f);
    EXPECT_EQ(t.events, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
    EXPECT_EQ(t.killed, false);
}

TEST_F(JobTest, ChildrenRunAfterTheParentLastAddedFirst)
{
    Trace t;
    // Created without starting, so that children can be added before the parent runs.
    auto parent = Job::Create(Named(t, "parent"), false);
    parent->CreateAndAddChildJob(Named(t, "A"));
    auto b = parent->CreateAndAddChildJob(Named(t, "B"));
    auto c = parent->CreateAndAddChildJob(Named(t, "C"));
    parent->RemoveChildJob(c);
    b->AddOnJobComplete([&](bool) { t.events.push_back("B:complete"); });
    parent->AddOnJobComplete([&](bool killed) { t.events.push_back(killed ? "parent:killed" : "parent:complete"); });
    EXPECT_FALSE(b->IsRunning());
    parent->Start();
    // Children start only after the parent's own routine has ended, and the latest added goes
    // first: C is removed, so B runs and then A. The parent reports completion after the last
    // child.
    Frames(12);
    const std::vector<std::string> expected{"parent:start", "parent:end", "B:start", "B:end", "B:complete",
                                            "A:start",      "A:end",      "parent:complete"};
    EXPECT_EQ(t.events, expected);
    EXPECT_FALSE(c->IsRunning());
}

TEST_F(JobTest, KillingTheParentWhileChildrenRunLetsThemFinish)
{
    Trace t;
    auto parent = Job::Create(Named(t, "parent"), false);
    parent->CreateAndAddChildJob(YieldTimes(t, 4));
    parent->AddOnJobComplete([&](bool killed) { t.killed = killed; });
    parent->Start();
    Frames(4);
    // The parent's routine takes frames 1 and 2, which leaves frames 3 and 4 for the child's first
    // two steps.
    ASSERT_EQ(t.steps, 2);
    // The kill is not passed on to the child, which makes its two remaining steps and ends
    // normally. Only the parent's own report says killed.
    parent->Kill();
    Frames(6);
    EXPECT_EQ(t.steps, 4);
    EXPECT_EQ(t.events.back(), "end");
    EXPECT_EQ(t.killed, true);
}

TEST_F(JobTest, DelayedKillFiresFromTheTimerThread)
{
    Trace t;
    auto job = Job::Create(Forever(t));
    t.Watch(*job);
    Frames(2);
    job->Kill(0.05f);
    // No frames are stepped here, so engine time stands still and only the timer thread can bring
    // about the change.
    ASSERT_TRUE(WaitReal([&] { return !job->IsRunning(); }));
    EXPECT_TRUE(job->IsKilled());
    EXPECT_FALSE(t.killed.has_value());  // the driver sees it at its next step
    // Saved so that the frames below can show that the driver reports the kill without stepping
    // the routine again.
    const int stepsAtKill = t.steps;
    Frames(2);
    EXPECT_EQ(t.killed, true);
    EXPECT_EQ(t.steps, stepsAtKill);
}

TEST_F(JobTest, DelayedKillAfterTheJobEndedChangesNothingVisible)
{
    Trace t;
    auto job = Job::Create(WaitThenMark(t, 3.0f));
    t.Watch(*job);
    job->Kill(100.0f);
    // Twenty frames cover five seconds of engine time but take almost no real time, so the job
    // finishes its wait long before the 100 real seconds are up.
    Frames(20, 0.25f);
    EXPECT_EQ(t.killed, false);
    EXPECT_EQ(t.events, (std::vector<std::string>{"after wait"}));
}

TEST_F(JobTest, DelayedKillOfAJobThatIsGoneIsSkipped)
{
    Trace t;
    {
        auto job = Job::Create(YieldTimes(t, 0));
        job->Kill(0.02f);
        // With no yields the job ends in frame 1, and leaving the scope drops this test's handle.
        // The later sleep of 60 ms outlasts the 20 ms timer, so the kill comes due while the test
        // is still watching.
        Frames(2);
    }
    // The job and its driver are gone; the timer must not touch them.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Frames(1);
    EXPECT_EQ(t.events, (std::vector<std::string>{"end"}));
}

TEST_F(JobTest, AFailingRoutineStillEndsTheJob)
{
    TestSupport::LogCapture log;
    Trace t;
    auto job = Job::Create(FailsOnSecondStep(t));
    t.Watch(*job);
    Frames(4);
    // An exception ends the job with killed set to false, as a normal end would; only the log
    // tells the two apart.
    EXPECT_EQ(t.killed, false);
    EXPECT_FALSE(job->IsRunning());
    EXPECT_TRUE(log.Contains("bad reply"));
}

TEST_F(JobTest, AnotherRoutineCanAwaitAJob)
{
    Trace t;
    auto* host = Engine::GameObject::Create("host")->AddComponent<Awaiter>();
    auto awaitable = Job::CreateAsRoutine(YieldTimes(t, 3));
    EXPECT_FALSE(awaitable.job->IsRunning());  // nothing until a routine runs it
    host->StartCoroutine(host->AwaitJob(std::move(awaitable.routine)));
    // Starting the host coroutine runs it up to its first wait at once, which already starts the
    // job without a frame.
    EXPECT_TRUE(awaitable.job->IsRunning());
    // Three yields need a fourth frame to finish, so the host must still be waiting after three.
    Frames(3);
    EXPECT_FALSE(host->resumed);
    Frames(3);
    EXPECT_TRUE(host->resumed);
    EXPECT_EQ(t.steps, 3);
}

TEST_F(JobTest, AwaitingAJobWhoseDriverWasStoppedDoesNotHang)
{
    Trace t;
    auto* host = Engine::GameObject::Create("host")->AddComponent<Awaiter>();
    auto awaitable = Job::CreateAsRoutine(Forever(t));
    host->StartCoroutine(host->AwaitJob(std::move(awaitable.routine)));
    Frames(2);
    // The routine would run forever, so the host can resume only if its wait notices that the
    // driver is gone.
    JobManager::KillAllJobs();
    Frames(2);
    EXPECT_TRUE(host->resumed);
}

TEST_F(JobTest, TheManagerIsPersistentAndBringsTheDispatcher)
{
    JobManager* manager = JobManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(JobManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject()->name(), "JobManager");
    EXPECT_EQ(manager->gameObject()->sceneName(), "DontDestroyOnLoad");
    // Nothing in this test initialises the dispatcher, so it must have come with the manager.
    EXPECT_NE(Orvel::Dispatcher::Instance(), nullptr);
}

TEST_F(JobTest, TimerDataKeepsWhatIsLeftOfAPhase)
{
    // Moves the clock to 1.0 first, so that a result which ignored the start time would be wrong.
    // The phase then uses up 1.5 of its 5 seconds, which leaves 3.5.
    Frames(4, 0.25f);
    Orvel::TimerData phase;
    phase.startTime = Engine::Time::time;
    phase.duration = 5.0f;
    Frames(6, 0.25f);
    phase.CalcuateNewDuration();
    EXPECT_FLOAT_EQ(phase.duration, 3.5f);
}

TEST_F(JobTest, AWaitOnAConditionIsForwardedWithWhatItHolds)
{
    auto ready = std::make_shared<bool>(false);
    bool done = false;
    auto routine = [](std::shared_ptr<bool> flag, bool& out) -> Engine::Routine {
        // The condition owns a share of the flag and is moved through the job's driver, so it must
        // still be callable there on later frames.
        Engine::WaitUntil untilReady{[flag] { return *flag; }};
        co_await std::move(untilReady);
        out = true;
    };
    auto job = Job::Create(routine(ready, done));
    Frames(5);
    EXPECT_FALSE(done);
    *ready = true;
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(job->IsRunning());
}
