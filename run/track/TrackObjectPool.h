#pragma once
// The default track pool: idle copies queued first-in first-out by template
// name under one inactive holder, new copies made from the engine's
// templates. Owned by whoever uses it (the generator keeps one until the world's
// pool is wired in). Main thread only; an unknown template gives null and a
// second give-back of a queued object is logged and ignored.
//
// Invariant: every object in a queue is in `queued_`, and only those, so an
// object is queued at most once.

#include "platform/engine/Object.h"
#include "run/track/ITrackPool.h"

#include <cstddef>
#include <deque>
#include <map>
#include <cstdint>
#include <string>
#include <unordered_set>

class TrackObjectPool : public ITrackPool {
public:
    TrackObjectPool() = default;
    ~TrackObjectPool() override = default;
    TrackObjectPool(const TrackObjectPool&) = delete;
    TrackObjectPool& operator=(const TrackObjectPool&) = delete;

    Engine::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled,
                                         std::string_view path) override;
    void PoolObject(Engine::GameObject* obj, std::string_view path) override;

    // The holder goes under this object (so it lives and dies with it).
    void SetParent(Engine::GameObject* parent);

    // For tests and benchmarks: idle copies, and copies made so far.
    std::size_t IdleCount() const { return queued_.size(); }
    std::size_t IdleCount(std::string_view key) const;
    std::size_t CreatedCount() const { return created_; }

private:
    std::string Key(std::string_view name, std::string_view path) const;
    Engine::GameObject* Holder();

    std::map<std::string, std::deque<Engine::ObjectRef<Engine::GameObject>>, std::less<>> queues_;
    std::unordered_set<std::uint64_t> queued_;
    Engine::ObjectRef<Engine::GameObject> holder_;
    Engine::GameObject* parent_ = nullptr;
    std::size_t created_ = 0;
};
