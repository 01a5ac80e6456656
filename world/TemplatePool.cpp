/*
 * Hands out copies of object templates and takes them back for reuse. Idle copies wait in
 * pooledObjects_, one queue per template name, and copies handed out are tracked in
 * spawnedObjects_ by instance id; Spawn and Recycle move a copy between the two. Only templates
 * with a queue are tracked, so for others the same calls simply create and destroy. The static
 * calls reach these tables through Instance, which finds or makes the live component.
 */
#include "world/TemplatePool.h"

#include "platform/engine/Templates.h"
#include "platform/engine/World.h"

#include <string>

TemplatePool* TemplatePool::Live() { return instance_.get(); }

TemplatePool& TemplatePool::Instance()
{
    if (TemplatePool* live = instance_.get()) {
        return *live;
    }
    // The find is remembered, so this scan runs only while no live component is known.
    for (Engine::Component* c : Engine::World::Get().components()) {
        auto* pool = dynamic_cast<TemplatePool*>(c);
        if (pool && IsLiveCopy(pool->gameObject())) {
            instance_ = pool;
            return *pool;
        }
    }
    Engine::GameObject* holder = Engine::GameObject::Create("TemplatePool");
    holder->transform().SetLocalPosition(Engine::Vector3::zero());
    holder->transform().SetLocalRotation(Engine::Quaternion::identity());
    holder->transform().SetLocalScale(Engine::Vector3::one());
    // Awake makes it the live one, start-up pools and all.
    return *holder->AddComponent<TemplatePool>();
}

void TemplatePool::Awake()
{
    // Must come before the pools are made: CreateStartupPools goes back through Instance, which
    // would otherwise search for a component again.
    instance_ = this;
    if (startupPoolMode == StartupPoolMode::AtCreation) {
        CreateStartupPools();
    }
}

void TemplatePool::Start()
{
    if (startupPoolMode == StartupPoolMode::AtFirstFrame) {
        CreateStartupPools();
    }
}

void TemplatePool::OnDestroy()
{
    // The idle copies go with this object; the spawned ones stay with their
    // callers and are simply untracked from now on.
    if (instance_.get() == this) {
        // Only the live component clears the reference; one that a newer component has replaced
        // must not drop its successor.
        instance_.reset();
    }
}

void TemplatePool::CreateStartupPools()
{
    TemplatePool& pool = Instance();
    if (pool.startupPoolsCreated_) {
        return;
    }
    // Raised before the loop, so a call made while the copies are being built, say from a copy's
    // own Awake, returns at once.
    pool.startupPoolsCreated_ = true;
    for (const StartupPool& entry : pool.startupPools) {
        CreatePool(entry.templateName, entry.size);
    }
}

Engine::GameObject* TemplatePool::MakeCopy(const std::string& templateName, Engine::Transform* parent)
{
    // Instantiate logs an unknown name; a pool asked for one stays empty.
    Engine::GameObject* copy = Engine::Templates::Has(templateName) ? Engine::Instantiate(templateName) : nullptr;
    if (copy) {
        copy->transform().SetParent(parent, false);
    }
    return copy;
}

void TemplatePool::CreatePool(std::string_view templateName, int initialPoolSize)
{
    TemplatePool& pool = Instance();
    // An existing pool is left as it is, even when a larger size is asked for.
    if (templateName.empty() || pool.pooledObjects_.contains(templateName)) {
        return;
    }
    // The queue is made even for size 0, and that has an effect: from then on Spawn tracks the
    // template's copies and Recycle keeps them.
    IdleQueue& idle = pool.pooledObjects_[std::string(templateName)];
    const std::string name(templateName);
    // Size 3 of a template "Coin" gives Coin1, Coin2 and Coin3.
    for (int i = 1; static_cast<int>(idle.size()) < initialPoolSize; ++i) {
        Engine::GameObject* copy = pool.MakeCopy(name, &pool.transform());
        if (!copy) {
            // Without this an unknown name would loop on, since the queue never grows.
            break;
        }
        // A factory builds its object awake and active; idle copies must not run.
        copy->SetActive(false);
        copy->SetName(name + std::to_string(i));
        idle.emplace_back(copy);
    }
}

Engine::GameObject* TemplatePool::Spawn(std::string_view templateName, Engine::Transform* parent,
                                        Engine::Vector3 position, Engine::Quaternion rotation, bool isWorld)
{
    if (templateName.empty()) {
        return nullptr;
    }
    TemplatePool& pool = Instance();
    const auto it = pool.pooledObjects_.find(templateName);
    Engine::GameObject* copy = nullptr;
    if (it != pool.pooledObjects_.end()) {
        copy = TakeFirstLive(it->second);
        if (copy) {
            copy->transform().SetParent(parent, false);
        }
    }
    const bool reused = copy != nullptr;
    if (!copy) {
        copy = pool.MakeCopy(std::string(templateName), parent);
        if (!copy) {
            return nullptr;
        }
    }
    if (isWorld) {
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
    } else {
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
    }
    // A fresh copy is active already; only a reused one was switched off. It is switched on after
    // being placed, so code that runs on activation sees the new position.
    if (reused) {
        copy->SetActive(true);
    }
    if (it != pool.pooledObjects_.end()) {
        // Copies their callers destroyed must not pile up over many runs.
        std::erase_if(pool.spawnedObjects_, [](const auto& entry) { return !entry.second.copy; });
        pool.spawnedObjects_[copy->GetInstanceID()] = {copy, it->first};
    }
    return copy;
}

void TemplatePool::RecycleOne(Engine::GameObject* obj)
{
    const auto it = spawnedObjects_.find(obj->GetInstanceID());
    if (it == spawnedObjects_.end()) {
        // Untracked copies, and copies given back twice, are disposed of.
        // Destruction waits for the frame's end, so a copy given back twice
        // leaves its idle list now, or a spawn this frame would hand it out.
        for (auto& [name, idle] : pooledObjects_) {
            std::erase_if(idle, [obj](const auto& ref) { return ref.get() == obj; });
        }
        Engine::Destroy(obj);
        return;
    }
    // The queue is filled before the entry is erased, because the template name is read from that
    // entry.
    pooledObjects_[it->second.templateName].emplace_back(obj);
    spawnedObjects_.erase(it);
    if (IsLiveCopy(obj)) {
        // Moving the copy under the pool takes it out of its caller's hierarchy, so destroying the
        // old parent does not destroy the idle copy.
        obj->transform().SetParent(&transform(), false);
        obj->SetActive(false);
    }
}

void TemplatePool::Recycle(Engine::GameObject* obj)
{
    if (obj) {
        Instance().RecycleOne(obj);
    }
}

void TemplatePool::RecycleAll(std::string_view templateName)
{
    TemplatePool& pool = Instance();
    // The copies are gathered first because RecycleOne erases from spawnedObjects_, which would
    // invalidate the iterator of this loop.
    for (const auto& [id, spawned] : pool.spawnedObjects_) {
        if (spawned.templateName == templateName) {
            if (Engine::GameObject* copy = spawned.copy.get()) {
                tempList_.push_back(copy);
            }
        }
    }
    for (Engine::GameObject* copy : tempList_) {
        pool.RecycleOne(copy);
    }
    tempList_.clear();
}

void TemplatePool::RecycleAll()
{
    TemplatePool& pool = Instance();
    for (const auto& [id, spawned] : pool.spawnedObjects_) {
        if (Engine::GameObject* copy = spawned.copy.get()) {
            tempList_.push_back(copy);
        }
    }
    // Runs over the gathered list for the same reason as in the overload by name.
    for (Engine::GameObject* copy : tempList_) {
        pool.RecycleOne(copy);
    }
    tempList_.clear();
    // Copies freed by someone else can no longer come back.
    pool.spawnedObjects_.clear();
}

bool TemplatePool::IsSpawned(const Engine::GameObject* obj)
{
    // False for a copy whose template had no pool when it was spawned, as such copies are not
    // tracked.
    return obj && Instance().spawnedObjects_.contains(obj->GetInstanceID());
}

int TemplatePool::CountPooled(std::string_view templateName)
{
    const TemplatePool& pool = Instance();
    const auto it = pool.pooledObjects_.find(templateName);
    if (it == pool.pooledObjects_.end()) {
        return 0;
    }
    // The queue's size would be too high, since it can still hold references to copies destroyed
    // while idle.
    int count = 0;
    for (const auto& ref : it->second) {
        count += IsLiveCopy(ref.get()) ? 1 : 0;
    }
    return count;
}

int TemplatePool::CountSpawned(std::string_view templateName)
{
    int count = 0;
    for (const auto& [id, spawned] : Instance().spawnedObjects_) {
        count += spawned.copy && spawned.templateName == templateName ? 1 : 0;
    }
    return count;
}

int TemplatePool::CountAllPooled()
{
    int count = 0;
    for (const auto& [name, idle] : Instance().pooledObjects_) {
        // Counting through CountPooled leaves destroyed copies out of the total too.
        count += CountPooled(name);
    }
    return count;
}

TemplatePool::ObjectList TemplatePool::GetPooled(std::string_view templateName, ObjectList* list, bool appendList)
{
    // The caller's list is moved out here and assigned back at the end, so the caller gets two
    // separate lists with the same content. Appending idle copies b and c to a list holding a
    // gives a, b, c in both.
    ObjectList out = list ? std::move(*list) : ObjectList{};
    if (!appendList) {
        out.clear();
    }
    const TemplatePool& pool = Instance();
    if (const auto it = pool.pooledObjects_.find(templateName); it != pool.pooledObjects_.end()) {
        for (const auto& ref : it->second) {
            if (Engine::GameObject* copy = ref.get(); IsLiveCopy(copy)) {
                out.push_back(copy);
            }
        }
    }
    if (list) {
        *list = out;
    }
    return out;
}

TemplatePool::ObjectList TemplatePool::GetSpawned(std::string_view templateName, ObjectList* list, bool appendList)
{
    ObjectList out = list ? std::move(*list) : ObjectList{};
    if (!appendList) {
        out.clear();
    }
    // The map is ordered by instance id, so the result is too; entries whose copy was destroyed
    // are skipped.
    for (const auto& [id, spawned] : Instance().spawnedObjects_) {
        Engine::GameObject* copy = spawned.copy.get();
        if (copy && spawned.templateName == templateName) {
            out.push_back(copy);
        }
    }
    if (list) {
        *list = out;
    }
    return out;
}
