#pragma once
// Which SDK ad object owns an ad unit of a shared stand-in network, so the
// network's events reach that object alone. Entries are weak: an ad object
// that is gone reads as absent, even while its last event is on the way.
// Any thread; one lock. Failure: an unknown unit finds nothing.

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Sdk {

template <class T>
class UnitRegistry {
public:
    void Add(const std::string& unit, std::weak_ptr<T> target)
    {
        std::lock_guard lock(mutex_);
        entries_[unit] = std::move(target);
    }
    void Remove(const std::string& unit)
    {
        std::lock_guard lock(mutex_);
        entries_.erase(unit);
    }
    std::shared_ptr<T> Find(const std::string& unit) const
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(unit);
        return found == entries_.end() ? nullptr : found->second.lock();
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::weak_ptr<T>> entries_;
};

}  // namespace Sdk
