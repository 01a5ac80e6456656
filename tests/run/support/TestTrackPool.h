#pragma once
// A plain pool for the run's track tests: idle copies kept per template name
// (the tests' templates have no environments, so the path only goes on
// record, per copy, as it was taken and given back) under one inactive
// holder, new ones made from the engine's templates and counted.
// Main thread; an unknown template gives null. It trusts the generator to
// give each copy back once, which is what the tests check.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "run/track/ITrackPool.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace RunTestSupport {

class TestTrackPool : public ITrackPool {
public:
    Engine::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled,
                                         std::string_view path) override
    {
        std::vector<Engine::ObjectRef<Engine::GameObject>>& idle = idle_[std::string(objectType)];
        if (!idle.empty()) {
            Engine::GameObject* obj = idle.back().get();
            idle.pop_back();
            if (obj) {
                obj->transform().SetParent(nullptr, false);
                obj->SetActive(true);
                takenWith_[obj] = std::string(path);
                return obj;
            }
        }
        if (onlyPooled) {
            return nullptr;
        }
        Engine::GameObject* obj = Engine::Instantiate(objectType);
        if (obj) {
            obj->SetName(std::string(objectType));
            ++created_;
            takenWith_[obj] = std::string(path);
        }
        return obj;
    }

    void PoolObject(Engine::GameObject* obj, std::string_view path) override
    {
        if (!obj) {
            return;
        }
        if (const auto taken = takenWith_.find(obj); taken != takenWith_.end()) {
            mismatchedPaths_ += taken->second != path;
            takenWith_.erase(taken);
        }
        if (!holder_) {
            holder_ = Engine::GameObject::Create("TestTrackPool");
            holder_->SetActive(false);
        }
        obj->transform().SetParent(&holder_->transform(), false);
        obj->transform().SetLocalScale(Engine::Vector3::one());
        idle_[obj->name()].emplace_back(obj);
    }

    std::size_t IdleCount() const
    {
        std::size_t n = 0;
        for (const auto& [name, idle] : idle_) {
            n += idle.size();
        }
        return n;
    }
    std::size_t IdleCount(std::string_view name) const
    {
        const auto it = idle_.find(name);
        return it == idle_.end() ? 0 : it->second.size();
    }
    std::size_t CreatedCount() const { return created_; }
    // Copies given back with another path than they were taken with.
    int MismatchedPaths() const { return mismatchedPaths_; }
    // The path each copy now out of the pool was taken with.
    const std::map<const Engine::GameObject*, std::string>& TakenWith() const { return takenWith_; }

private:
    std::map<std::string, std::vector<Engine::ObjectRef<Engine::GameObject>>, std::less<>> idle_;
    Engine::ObjectRef<Engine::GameObject> holder_;
    std::size_t created_ = 0;
    std::map<const Engine::GameObject*, std::string> takenWith_;
    int mismatchedPaths_ = 0;
};

}  // namespace RunTestSupport
