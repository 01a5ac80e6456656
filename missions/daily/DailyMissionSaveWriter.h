#pragma once
// The one writer of the current station's saved data. The main thread hands
// it finished texts (a snapshot of the dictionary, or the empty text of a
// clear); the writes run off the main thread, one at a time, and land in the
// save store in the order they were issued, so a late save can never bury a
// later change or clear. Reads made before a write has landed see the newest
// issued text. Thread: Write and Read on the main thread; the writes run on
// the executor's thread. Failure: an executor that refuses the work makes the
// write happen at once on the caller's thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class LocalStorage;

namespace Orvel::QuormKodran::Missions {

class DailyMissionSaveWriter {
public:
    using Task = std::function<void()>;
    // Runs a task on another thread; false when it will not.
    using Executor = std::function<bool(Task)>;

    static DailyMissionSaveWriter& Instance();

    // By default the pool behind the dispatcher. Empty: write at once.
    void SetExecutor(Executor executor);
    // The store written; by default the game's store (tests give their own).
    void SetStore(LocalStorage* store);

    void Write(std::string_view key, std::string text);
    // The newest issued text of the key, else the store's (empty when missing).
    std::string Read(std::string_view key) const;
    // Lands every issued write on the calling thread before returning.
    void Flush();

private:
    struct Pending {
        std::uint64_t seq = 0;
        std::string key;
        std::string text;
    };

    LocalStorage& Store() const;
    void Drain();
    void Land(const Pending& write);

    // Guards queue_, latest_, draining_ and the executor. writing_ is held
    // across taking a write off the queue and storing it, so two drainers
    // (the pool and a Flush) can neither overlap nor swap two writes.
    mutable std::mutex lock_;
    std::mutex writing_;
    std::deque<Pending> queue_;
    std::map<std::string, Pending, std::less<>> latest_;
    std::uint64_t nextSeq_ = 0;
    bool draining_ = false;
    Executor executor_;
    bool executorSet_ = false;
    LocalStorage* store_ = nullptr;
};

}  // namespace Orvel::QuormKodran::Missions
