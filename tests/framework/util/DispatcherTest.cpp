/*
 * Drives the dispatcher's main-thread queue and checks its lifetime, its pace and its handoff
 * between threads. The tests post closures through the static calls and then step the engine with
 * Frames, because queued work moves only when a frame runs, one action at a time. Initialize has
 * to come before any posting, and the thread that runs the test body plays the main thread.
 * Closures here often hold locals by reference, so a test must step enough frames to run them
 * before it returns.
 */
#include "framework/util/Dispatcher.h"

#include "support/EngineFixture.h"
#include "framework/support/FrameworkFixtures.h"

#include <stdexcept>
#include <thread>

using Orvel::Dispatcher;

namespace {

class Target : public Engine::Component {
public:
    int hits = 0;
};

}  // namespace

class DispatcherTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Pool work can still post to the dispatcher, so it is joined before the base fixture
        // tears down. By then the locals of the test body are gone, so a test whose pool closure
        // captures them by reference has to wait for it in its own body.
        Dispatcher::WaitForBackgroundThreads();
        EngineFixture::TearDown();
    }
};

TEST_F(DispatcherTest, InstanceBeforeInitializeIsNullAndSaysWhy)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(Dispatcher::Instance(), nullptr);
    // Posting without a dispatcher returns false instead of throwing. The log may come from this
    // call or from Instance above; the test does not tell them apart.
    EXPECT_FALSE(Dispatcher::ToMainThread([] {}));
    EXPECT_TRUE(log.Contains("You need to call Initialize on the Main thread before using the Dispatcher"));
}

TEST_F(DispatcherTest, InitializeOnceKeepsOnePersistentObject)
{
    Dispatcher::Initialize();
    Dispatcher* first = Dispatcher::Instance();
    ASSERT_NE(first, nullptr);
    Dispatcher::Initialize();
    EXPECT_EQ(Dispatcher::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "Dispatcher");
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");
    // Comparing pointers would miss a second object that was created but never returned, so the
    // live components are counted too.
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Dispatcher>().size(), 1u);
}

TEST_F(DispatcherTest, InitializeReusesAnExistingDispatcherObject)
{
    // The component is made by hand before Initialize, which has to adopt it rather than add
    // another.
    auto* existing = Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
    Dispatcher::Initialize();
    EXPECT_EQ(Dispatcher::Instance(), existing);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Dispatcher>().size(), 1u);
}

TEST_F(DispatcherTest, OneActionPerFrameInPostingOrderOnTheMainThread)
{
    Dispatcher::Initialize();
    std::vector<std::pair<std::string, int>> ran;
    const auto mainId = std::this_thread::get_id();
    for (const char* name : {"a", "b", "c"}) {
        // The name and thread id are captured by value because the loop variable is gone when the
        // frame runs; the vector outlives the frames stepped below.
        Dispatcher::ToMainThread([&ran, name, mainId] {
            EXPECT_EQ(std::this_thread::get_id(), mainId);
            ran.emplace_back(name, Engine::Time::frameCount);
        });
    }
    // Three actions need three frames; the two spare ones would show an action that ran twice.
    Frames(5);
    const std::vector<std::pair<std::string, int>> expected{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(ran, expected);
}

TEST_F(DispatcherTest, WorkPostedFromAPoolThreadComesBackToTheMainThread)
{
    Dispatcher::Initialize();
    std::thread::id poolId;
    std::thread::id continuationId;
    Dispatcher::ToBackgroundThread([&] {
        poolId = std::this_thread::get_id();
        Dispatcher::ToMainThread([&] { continuationId = std::this_thread::get_id(); });
    });
    // Joining the pool makes poolId readable without a race and means the continuation is already
    // queued, so a single frame is enough to run it.
    Dispatcher::WaitForBackgroundThreads();
    EXPECT_NE(poolId, std::thread::id{});
    EXPECT_NE(poolId, std::this_thread::get_id());
    EXPECT_EQ(continuationId, std::thread::id{});  // not before a frame
    Frames(1);
    EXPECT_EQ(continuationId, std::this_thread::get_id());
}

TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheNextOneRuns)
{
    TestSupport::LogCapture log;
    Dispatcher::Initialize();
    bool nextRan = false;
    Dispatcher::ToMainThread([] { throw std::runtime_error("no ad to show"); });
    Dispatcher::ToMainThread([&] { nextRan = true; });
    // The throwing action uses up this frame's turn, so the next action has to wait for the second
    // frame.
    Frames(1);
    EXPECT_TRUE(log.Contains("[Dispatcher] an action failed: no ad to show"));
    EXPECT_FALSE(nextRan);
    Frames(1);
    EXPECT_TRUE(nextRan);
}

TEST_F(DispatcherTest, AnActionForATargetDestroyedMeanwhileIsSkipped)
{
    Dispatcher::Initialize();
    auto* gone = Engine::GameObject::Create("popup")->AddComponent<Target>();
    auto* kept = Engine::GameObject::Create("hud")->AddComponent<Target>();
    // The first action's frame ends with the popup destroyed; the callbacks
    // for it arrive after that.
    Dispatcher::ToMainThread([gone] { Engine::Destroy(gone->gameObject()); });
    std::function<void(Target&)> hit = [](Target& t) { ++t.hits; };
    Dispatcher::ToMainThread(Engine::ObjectRef<Target>(gone), hit);
    Dispatcher::ToMainThread(Engine::ObjectRef<Target>(kept), hit);
    // The destroy takes frame 1 and the two callbacks need at most frames 2 and 3. The empty queue
    // at the end shows that the skipped action was removed, not kept for a retry.
    Frames(4);
    EXPECT_EQ(kept->hits, 1);
    EXPECT_EQ(Dispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, DelayedActionWaitsItsSecondsAfterTheQueuedStart)
{
    Dispatcher::Initialize();
    float startedAt = -1.0f;
    float ranAt = -1.0f;
    Dispatcher* d = Dispatcher::Instance();
    // Something ahead in the queue pushes the routine's start to frame 2.
    Dispatcher::ToMainThread([] {});
    Dispatcher::ToMainThread([&] { startedAt = Engine::Time::time; });
    d->ToMainThreadAfterDelay(2, [&] { ranAt = Engine::Time::time; });
    // The cap of 40 quarter-second frames is 10 seconds of engine time, so a routine that never
    // fires fails the test instead of hanging it.
    for (int i = 0; i < 40 && ranAt < 0.0f; ++i) {
        Frames(1, 0.25f);
    }
    ASSERT_GE(startedAt, 0.0f);
    ASSERT_GE(ranAt, 0.0f);
    // With quarter-second frames the marker runs at 0.5 and the routine starts at 0.75, so its two
    // seconds end at 2.75, 2.25 after the marker. The upper bound allows one more frame.
    EXPECT_GE(ranAt - startedAt, 2.0f + 0.25f - 1e-4f);  // started one frame after the marker
    EXPECT_LE(ranAt - startedAt, 2.5f + 1e-4f);
}

TEST_F(DispatcherTest, LaunchedRoutineRunsAcrossFramesOnTheDispatcher)
{
    Dispatcher::Initialize();
    std::vector<int> frames;
    // The vector is a parameter, not a capture: captures of a coroutine lambda live in the closure
    // object, while parameters are kept in the coroutine's own frame.
    auto routine = [](std::vector<int>& out) -> Engine::Routine {
        out.push_back(Engine::Time::frameCount);
        co_await Engine::NextFrame{};
        out.push_back(Engine::Time::frameCount);
    };
    Dispatcher::Instance()->LaunchRoutine(routine(frames));
    EXPECT_TRUE(frames.empty());
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}
