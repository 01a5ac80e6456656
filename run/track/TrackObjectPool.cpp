#include "run/track/TrackObjectPool.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

std::string TrackObjectPool::Key(std::string_view name, std::string_view /*path*/) const
{
    // Every environment here builds from the same engine templates, so a
    // copy is keyed by its template alone: a coin taken with no environment
    // and given back under one lands in the queue it came from.
    return std::string(name);
}

void TrackObjectPool::SetParent(Engine::GameObject* parent) { parent_ = parent; }

Engine::GameObject* TrackObjectPool::Holder()
{
    if (!holder_) {
        Engine::GameObject* holder =
            Engine::GameObject::Create("PooledObjects", parent_ ? &parent_->transform() : nullptr);
        holder->SetActive(false);
        holder_ = holder;
    }
    return holder_.get();
}

std::size_t TrackObjectPool::IdleCount(std::string_view key) const
{
    const auto it = queues_.find(key);
    return it == queues_.end() ? 0 : it->second.size();
}

Engine::GameObject* TrackObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled,
                                                      std::string_view path)
{
    const std::string key = Key(objectType, path);
    if (auto it = queues_.find(key); it != queues_.end()) {
        while (!it->second.empty()) {
            Engine::ObjectRef<Engine::GameObject> ref = it->second.front();
            it->second.pop_front();
            Engine::GameObject* obj = ref.get();
            if (!obj) {
                continue;  // destroyed while idle (its holder went with a scene)
            }
            queued_.erase(obj->GetInstanceID());
            obj->transform().SetParent(nullptr, false);
            obj->SetActive(true);
            return obj;
        }
    }
    if (onlyPooled) {
        return nullptr;
    }
    Engine::GameObject* obj = Engine::Instantiate(key);
    if (!obj) {
        return nullptr;
    }
    obj->SetName(key);
    ++created_;
    return obj;
}

void TrackObjectPool::PoolObject(Engine::GameObject* obj, std::string_view path)
{
    if (!obj) {
        return;
    }
    if (!queued_.insert(obj->GetInstanceID()).second) {
        Engine::Debug::LogWarning("[TrackObjectPool] " + obj->name() + " is already pooled; not queued again");
        return;
    }
    obj->transform().SetParent(&Holder()->transform(), false);
    obj->transform().SetLocalScale(Engine::Vector3::one());
    queues_[Key(obj->name(), path)].push_back(obj);
}
