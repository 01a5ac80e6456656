/*
 * Saves texts in the order they were written, off the calling thread when an executor accepts the
 * work. Write records the text in latest_ and queue_, Drain lands the queue in the store, and Read
 * prefers latest_, so a caller sees its own writes at once. lock_ guards the bookkeeping and
 * writing_ the landing; writing_ is taken first.
 */
#include "missions/daily/DailyMissionSaveWriter.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"

namespace Orvel::QuormKodran::Missions {

DailyMissionSaveWriter& DailyMissionSaveWriter::Instance()
{
    // Never destroyed: pool work may still hold it while statics unwind.
    static DailyMissionSaveWriter* writer = new DailyMissionSaveWriter();
    return *writer;
}

void DailyMissionSaveWriter::SetExecutor(Executor executor)
{
    std::lock_guard lock(lock_);
    executor_ = std::move(executor);
    // Kept apart from the executor itself, so that an empty one can be set: Write then drains on
    // the calling thread.
    executorSet_ = true;
}

void DailyMissionSaveWriter::SetStore(LocalStorage* store)
{
    std::lock_guard lock(lock_);
    store_ = store;
}

LocalStorage& DailyMissionSaveWriter::Store() const { return store_ ? *store_ : LocalStorage::Instance(); }

void DailyMissionSaveWriter::Write(std::string_view key, std::string text)
{
    Executor executor;
    bool startDrain = false;
    {
        std::lock_guard lock(lock_);
        Pending write{++nextSeq_, std::string(key), std::move(text)};
        latest_[write.key] = write;
        queue_.push_back(std::move(write));
        // One drain at a time walks the queue front to back; a second task
        // per write could run beside the first and land out of turn.
        if (!draining_) {
            draining_ = startDrain = true;
            executor = executorSet_ ? executor_ : Executor(&Orvel::Dispatcher::ToBackgroundThread);
        }
    }
    // Called outside lock_, because Drain takes it again. An executor that refuses the task leaves
    // the work to this thread.
    if (startDrain && (!executor || !executor([this] { Drain(); }))) {
        Drain();
    }
}

std::string DailyMissionSaveWriter::Read(std::string_view key) const
{
    {
        std::lock_guard lock(lock_);
        if (const auto it = latest_.find(key); it != latest_.end()) {
            return it->second.text;
        }
    }
    return Store().GetString(key).value_or("");
}

// Waits on writing_ for a landing in progress, so texts queued before the call are in the store on
// return.
void DailyMissionSaveWriter::Flush() { Drain(); }

void DailyMissionSaveWriter::Drain()
{
    for (;;) {
        // Held from taking an entry until it has landed, so two drains cannot swap the order.
        std::lock_guard writing(writing_);
        Pending write;
        {
            std::lock_guard lock(lock_);
            if (queue_.empty()) {
                // Cleared under the same lock as the empty check, so a Write that comes next
                // starts a new drain.
                draining_ = false;
                return;
            }
            write = std::move(queue_.front());
            queue_.pop_front();
        }
        Land(write);
    }
}

void DailyMissionSaveWriter::Land(const Pending& write)
{
    Store().SetString(write.key, write.text);
    std::lock_guard lock(lock_);
    // If write 6 to this key was queued while 5 landed, the entry holds 6 and stays, and Read
    // keeps returning the newer text.
    if (const auto it = latest_.find(write.key); it != latest_.end() && it->second.seq == write.seq) {
        latest_.erase(it);
    }
}

}  // namespace Orvel::QuormKodran::Missions
