#pragma once
// The one pool of the track's floors, buildings, trains, items and effects:
// ready copies queued first-in first-out by a text key, made at start-up and
// at an environment switch so a run never builds or destroys objects while
// it plays. The scene's templates are keyed by their bare name, an
// environment's ("{env}_{name}" templates) by "{env}_{name}". Main thread
// only; a key with no template gives null, and a copy given back twice is
// logged and queued once.
//
// Invariant: every copy in a queue is in `queued_` and only those, so a copy
// is queued at most once; idle copies hang under an inactive holder (the root
// one, or their environment's), so none of them runs while it waits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "run/track/ITrackPool.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {
class GameObject;
}

struct PooledObjectDetail {
    std::string name;            // a label; the pool does not read it
    std::string ObjectTemplate;  // the engine template copies are made of
    int amountToBuffer = 0;      // 0: defaultBufferAmount
};

class ObjectPool : public Engine::Component, public ITrackPool {
public:
    static inline ObjectPool* instance = nullptr;
    static constexpr std::string_view kContainerName = "PooledObjects";
    static constexpr std::string_view kHouseEnv = "HouseEnv";
    static constexpr int kFloorCopies = 10;
    static constexpr int kResourceCopies = 20;
    static constexpr std::size_t kClearedQueueCapacity = 20;

    std::vector<PooledObjectDetail> objectTemplates;
    int defaultBufferAmount = 3;
    Engine::ObjectRef<Engine::GameObject> containerObject;
    std::map<std::string, PooledObjectDetail, std::less<>> _ObjectTemplates;
    std::map<std::string, std::deque<Engine::ObjectRef<Engine::GameObject>>, std::less<>> ObjectPools;
    std::vector<Engine::ObjectRef<Engine::GameObject>> envContainerList;
    std::string currentEnv;

    void LoadPoolForEnvironment(std::string_view env);
    void ClearEnvironmentPool(std::string_view path);
    Engine::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled,
                                         std::string_view path) override;
    void PoolObject(Engine::GameObject* obj, std::string_view path) override;
    // The scene-listed template of exactly this name, else empty.
    std::string GetTemplateForType(std::string_view objectType) const;
    std::string GetLocalorCachedTemplate(std::string_view objectType, std::string_view path) const;
    // Registers what an environment would load, without making copies.
    void InitializeForEditor(std::string_view env);

    // The resource names of an environment: the "{env}_" templates, suffix only.
    static std::vector<std::string> EnvironmentResources(std::string_view env);
    // The key rule shared by every name-and-path operation.
    std::string Key(std::string_view name, std::string_view path) const;

    // For tests and the run's statistics.
    std::size_t IdleCount() const { return queued_.size(); }
    std::size_t IdleCount(std::string_view key) const;
    Engine::GameObject* EnvironmentHolder(std::string_view env) const;
    // Copies made because a key's queue was empty, and queued copies handed
    // out again, by key: whether idle copies ever come round again.
    std::size_t CopiesMadeOnDemand() const { return madeOnDemand_; }
    std::size_t TakesFromQueue(std::string_view key) const;

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ObjectPool"; }

private:
    bool IsSceneListed(std::string_view name) const;
    void RegisterSceneList(bool makeCopies);
    Engine::GameObject* MakeCopy(const std::string& templateName, const std::string& name);

    std::unordered_set<std::uint64_t> queued_;
    std::size_t madeOnDemand_ = 0;
    std::map<std::string, std::size_t, std::less<>> takes_;
};
