/*
 * Checks that DailyMissionSaveWriter leaves the newest issued text in the storage, in whatever
 * order its queued tasks run. Write hands its work to an executor that may run it later or refuse
 * it; the tests use a held queue, a refusing executor and the real background pool. The writer is
 * a single shared instance, so both fixtures flush it and clear its executor when they end.
 */
#include "missions/daily/DailyMissionSaveWriter.h"

#include "profile/support/ProfileFixture.h"
#include "support/EngineFixture.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"

#include <string>
#include <vector>

namespace M = Orvel::QuormKodran::Missions;

namespace {

constexpr std::string_view kKey = "curr_miss_data";

// Holds the posted work so the test decides when, and in which order, it runs.
struct HeldExecutor {
    std::vector<M::DailyMissionSaveWriter::Task> tasks;
    M::DailyMissionSaveWriter::Executor Get()
    {
        // Returning true tells the writer that the task was taken. The lambda points at this
        // object, which must outlive its use as executor.
        return [this](M::DailyMissionSaveWriter::Task task) {
            tasks.push_back(std::move(task));
            return true;
        };
    }
    // Newest first, as a pool with free workers may well run them.
    void RunNewestFirst()
    {
        while (!tasks.empty()) {
            // Moved out and popped before the call, so the list may grow while the task runs.
            auto task = std::move(tasks.back());
            tasks.pop_back();
            task();
        }
    }
};

class DailyMissionSaveWriterTest : public TestSupport::ProfileTest {
protected:
    // The destructor body runs before `pool` is destroyed, so the writer lets go of the executor
    // while its target still exists.
    ~DailyMissionSaveWriterTest() override
    {
        Writer().Flush();
        Writer().SetExecutor({});
    }
    static M::DailyMissionSaveWriter& Writer() { return M::DailyMissionSaveWriter::Instance(); }
    HeldExecutor pool;
};

}  // namespace

TEST_F(DailyMissionSaveWriterTest, WritesLandInTheOrderIssuedHoweverThePoolRunsThem)
{
    Writer().SetExecutor(pool.Get());
    // Two letters in one frame, then a claim that clears the slot.
    const std::vector<std::vector<std::string>> cases = {
        {R"({"letters_collected":"T"})", R"({"letters_collected":"TR"})"},
        {R"({"letters_collected":"T"})", R"({"letters_collected":"TR"})", ""},
        {"", R"({"letters_collected":"A"})"},
    };
    // The slot is not reset between cases, so each one also has to replace what the previous one
    // left.
    for (const auto& issued : cases) {
        for (const auto& text : issued) {
            Writer().Write(kKey, text);
        }
        // Until the writes land, a read sees the newest issued text.
        EXPECT_EQ(Writer().Read(kKey), issued.back());
        pool.RunNewestFirst();
        // A task that simply wrote its own text would leave T here instead of TR in the first
        // case.
        EXPECT_EQ(Store().GetStringOrDefault(kKey), issued.back());
        EXPECT_EQ(Writer().Read(kKey), issued.back());
    }
}

TEST_F(DailyMissionSaveWriterTest, AWriteTheExecutorRefusesLandsAtOnce)
{
    // False means that nobody will run the task, so Write has to store the text itself before it
    // returns.
    Writer().SetExecutor([](M::DailyMissionSaveWriter::Task) { return false; });
    Writer().Write(kKey, R"({"a":1})");
    EXPECT_EQ(Store().GetStringOrDefault(kKey), R"({"a":1})");
}

TEST_F(DailyMissionSaveWriterTest, FlushLandsWhatIsStillQueued)
{
    Writer().SetExecutor(pool.Get());
    Writer().Write(kKey, "first");
    Writer().Write(kKey, "second");
    // Lands the text without the pool, whose tasks are still waiting in the list.
    Writer().Flush();
    EXPECT_EQ(Store().GetStringOrDefault(kKey), "second");
    // The pool's turn comes later and must not bring an older text back.
    pool.RunNewestFirst();
    EXPECT_EQ(Store().GetStringOrDefault(kKey), "second");
}

namespace {

// Uses real worker threads, so the order of the writes is not under the test's control.
class DailyMissionSaveWriterPoolTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        Orvel::Dispatcher::Initialize();
        // Set after Dispatcher::Initialize, so the pool is ready before the first write is posted
        // to it.
        M::DailyMissionSaveWriter::Instance().SetExecutor(&Orvel::Dispatcher::ToBackgroundThread);
    }
    void TearDown() override
    {
        // Flushed before the base teardown, so no queued write is left for a later test.
        M::DailyMissionSaveWriter::Instance().Flush();
        M::DailyMissionSaveWriter::Instance().SetExecutor({});
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(DailyMissionSaveWriterPoolTest, ABurstOfChangesEndingInAClearLeavesTheSlotEmpty)
{
    auto& writer = M::DailyMissionSaveWriter::Instance();
    // Repeated because thread timing differs from round to round; each round issues 12 growing
    // texts and one clear.
    for (int round = 0; round < 20; ++round) {
        std::string letters;
        for (char c : std::string_view("TRAINSTATION")) {
            letters += c;
            writer.Write(kKey, R"({"letters_collected":")" + letters + "\"}");
        }
        writer.Write(kKey, "");
        // Without this wait the check could read the slot while writes are still under way.
        Orvel::Dispatcher::WaitForBackgroundThreads();
        ASSERT_EQ(LocalStorage::Instance().GetStringOrDefault(kKey), "") << "round " << round;
    }
}
