/*
 * Keeps idle copies of scene-listed and environment templates in queues under string keys, so that
 * play can take a ready object instead of instantiating one. Awake builds the inactive container
 * first, because the copies made by the scene list and the first environment are parented beneath
 * it. GetObjectForType takes a copy out and PoolObject puts it back; both find the queue through
 * Key, so a caller must return an object with the same path and an unchanged name. queued_ holds
 * the instance ids of idle copies and has to change together with the queues.
 */
#include "world/ObjectPool.h"

#include "world/IdleQueue.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackItem.h"

#include <algorithm>

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string EnvKey(std::string_view env, std::string_view name)
{
    return std::string(env) + "_" + std::string(name);
}

// Floors and moving trains are big and few are on the track at once.
int CopiesFor(std::string_view resource)
{
    return StartsWith(resource, "FloorPrefab") || StartsWith(resource, "MovingTrain") ? ObjectPool::kFloorCopies
                                                                                      : ObjectPool::kResourceCopies;
}

}  // namespace

void ObjectPool::Awake()
{
    // A second pool builds its own queues, which nobody takes from.
    if (!instance) {
        instance = this;
        if (!transform().parent()) {
            Engine::DontDestroyOnLoad(gameObject());
        }
    }
    Engine::GameObject* root = Engine::GameObject::Create(std::string(kContainerName));
    Engine::DontDestroyOnLoad(root);
    // Idle copies hang under this inactive object, which hides them without PoolObject switching
    // each one off.
    root->SetActive(false);
    containerObject = root;
    RegisterSceneList(true);
    LoadPoolForEnvironment(kHouseEnv);
}

void ObjectPool::OnDestroy()
{
    // Only the registered pool clears the pointer, so destroying a second one leaves the first in
    // use.
    if (instance == this) {
        instance = nullptr;
    }
    // The generator must not keep taking from a pool that is gone.
    if (LevelDesigner* designer = LevelDesigner::instance; designer && designer->Pool() == this) {
        designer->SetObjectPool(nullptr);
    }
    if (Engine::GameObject* root = containerObject.get()) {
        Engine::Destroy(root);
    }
}

void ObjectPool::RegisterSceneList(bool makeCopies)
{
    for (const PooledObjectDetail& entry : objectTemplates) {
        if (entry.ObjectTemplate.empty() || _ObjectTemplates.contains(entry.ObjectTemplate)) {
            continue;  // the first entry of a name wins
        }
        _ObjectTemplates.emplace(entry.ObjectTemplate, entry);
        if (!makeCopies) {
            continue;
        }
        // An amount of zero or less falls back to defaultBufferAmount.
        const int count = entry.amountToBuffer > 0 ? entry.amountToBuffer : defaultBufferAmount;
        ObjectPools[entry.ObjectTemplate];
        for (int i = 0; i < count; ++i) {
            if (Engine::GameObject* copy = MakeCopy(entry.ObjectTemplate, entry.ObjectTemplate)) {
                // The empty path makes Key return the plain name, matching the queue created
                // above.
                PoolObject(copy, "");
            }
        }
    }
}

bool ObjectPool::IsSceneListed(std::string_view name) const
{
    return std::any_of(objectTemplates.begin(), objectTemplates.end(),
                       [name](const PooledObjectDetail& e) { return !e.ObjectTemplate.empty() && e.ObjectTemplate == name; });
}

// A scene-listed name ignores the path, so all environments share its one queue. Otherwise "Tree"
// with path "House" becomes "House_Tree", and with an empty path stays "Tree".
std::string ObjectPool::Key(std::string_view name, std::string_view path) const
{
    if (IsSceneListed(name) || path.empty()) {
        return std::string(name);
    }
    return EnvKey(path, name);
}

std::vector<std::string> ObjectPool::EnvironmentResources(std::string_view env)
{
    std::vector<std::string> out;
    if (env.empty()) {
        return out;
    }
    const std::string prefix = std::string(env) + "_";
    for (const std::string& name : Engine::Templates::Names()) {
        // The size test drops a template named just "House_", which would leave an empty resource
        // name; "House_Tree" yields "Tree".
        if (StartsWith(name, prefix) && name.size() > prefix.size()) {
            out.push_back(name.substr(prefix.size()));
        }
    }
    return out;
}

Engine::GameObject* ObjectPool::EnvironmentHolder(std::string_view env) const
{
    for (const auto& holder : envContainerList) {
        if (Engine::GameObject* h = holder.get(); h && h->name() == env) {
            return h;
        }
    }
    return nullptr;
}

// The name matters as much as the template: PoolObject rebuilds the queue key from it. Returns
// null when the template cannot be instantiated.
Engine::GameObject* ObjectPool::MakeCopy(const std::string& templateName, const std::string& name)
{
    Engine::GameObject* copy = Engine::Instantiate(templateName);
    if (copy) {
        copy->SetName(name);
    }
    return copy;
}

void ObjectPool::LoadPoolForEnvironment(std::string_view env)
{
    if (!EnvironmentHolder(env)) {
        Engine::GameObject* holder =
            Engine::GameObject::Create(std::string(env), containerObject ? &containerObject->transform() : nullptr);
        envContainerList.emplace_back(holder);
    }
    // Loading the current environment again adds no copies, though a lost holder has been
    // recreated by now.
    if (env == currentEnv) {
        return;
    }
    // Must run before currentEnv is overwritten, since it still names the environment whose idle
    // copies go.
    if (!currentEnv.empty()) {
        ClearEnvironmentPool(currentEnv);
    }
    currentEnv = std::string(env);
    for (const std::string& resource : EnvironmentResources(env)) {
        const std::string key = EnvKey(env, resource);
        const int count = CopiesFor(resource);
        // Template entries survive clearing, so returning to an earlier environment reuses them
        // and only makes new copies.
        if (!_ObjectTemplates.contains(key)) {
            _ObjectTemplates.emplace(key, PooledObjectDetail{resource, key, count});
            ObjectPools[key];
        }
        // Track items other than static trains need only a few idle copies.
        for (int j = 0; j < count; ++j) {
            Engine::GameObject* copy = MakeCopy(key, resource);
            if (!copy) {
                break;
            }
            PoolObject(copy, env);
            const TrackItem* item = copy->GetComponent<TrackItem>();
            // Tested after the copy is queued: with defaultBufferAmount 3 and a larger count, j =
            // 3 is still pooled and four copies result.
            if (item && item->itemType != TrackItem::ItemType::StaticTrain && j >= defaultBufferAmount) {
                break;
            }
        }
    }
}

// Destroys the idle copies under one environment's holder. Copies in play were detached when
// taken, so they survive this, and the holder itself stays for the next load.
void ObjectPool::ClearEnvironmentPool(std::string_view path)
{
    if (envContainerList.empty()) {
        return;
    }
    Engine::GameObject* holder = path.empty() ? containerObject.get() : EnvironmentHolder(path);
    if (!holder || holder->transform().children().empty()) {
        return;
    }
    // A copy of the list, because SetParent below changes the holder's own children during the
    // loop.
    const std::vector<Engine::Transform*> children = holder->transform().children();
    for (Engine::Transform* child : children) {
        Engine::GameObject* copy = child->gameObject();
        const std::string key = EnvKey(path, copy->name());
        // The first child of a name empties the whole queue and forgets all its ids; later
        // children of that name find it empty and are only destroyed.
        if (auto it = ObjectPools.find(key); it != ObjectPools.end() && !it->second.empty()) {
            for (const auto& ref : it->second) {
                if (Engine::GameObject* queuedCopy = ref.get()) {
                    queued_.erase(queuedCopy->GetInstanceID());
                }
            }
            it->second = {};
        }
        queued_.erase(copy->GetInstanceID());
        // Off the holder first: a same-frame reload must not count the dying.
        copy->transform().SetParent(nullptr, false);
        copy->SetActive(false);
        Engine::Destroy(copy);
    }
}

// Tries the idle queue, then a new copy unless onlyPooled is set. Null means that nothing was idle
// under onlyPooled, or that no template could supply a copy.
Engine::GameObject* ObjectPool::GetObjectForType(std::string_view objectType, bool onlyPooled, std::string_view path)
{
    const std::string key = Key(objectType, path);
    if (auto it = ObjectPools.find(key); it != ObjectPools.end()) {
        if (Engine::GameObject* obj = TakeFirstLive(it->second)) {
            // Without this the id would still count as idle, and PoolObject would refuse the
            // object on its return.
            queued_.erase(obj->GetInstanceID());
            ++takes_[key];
            obj->transform().SetParent(nullptr, false);
            obj->SetActive(true);
            return obj;
        }
    }
    if (onlyPooled) {
        return nullptr;
    }
    // Not tracked: it joins the queue when it is given back.
    if (const auto it = _ObjectTemplates.find(key); it != _ObjectTemplates.end()) {
        ++madeOnDemand_;
        // Named by the bare type rather than the key, so PoolObject with the same path builds the
        // same key again.
        return MakeCopy(it->second.ObjectTemplate, std::string(objectType));
    }
    // Before a mission has chosen an environment the generator still gets a
    // piece: the plain template of that name.
    if (!Engine::Templates::Has(key)) {
        return nullptr;
    }
    ++madeOnDemand_;
    return MakeCopy(key, key);
}

// Counts only takes served by a queue; copies made on demand go to madeOnDemand_ instead.
std::size_t ObjectPool::TakesFromQueue(std::string_view key) const
{
    const auto it = takes_.find(key);
    return it == takes_.end() ? 0 : it->second;
}

void ObjectPool::PoolObject(Engine::GameObject* obj, std::string_view path)
{
    if (!obj) {
        return;
    }
    // A second return of the same object would put it in the queue twice and hand it to two users
    // at once; the failed insert stops that.
    if (!queued_.insert(obj->GetInstanceID()).second) {
        Engine::Debug::LogWarning("[ObjectPool] " + obj->name() + " is already pooled; not queued again");
        return;
    }
    const std::string key = Key(obj->name(), path);
    Engine::GameObject* holder = containerObject.get();
    // A key that differs from the name means an environment copy, which goes under its own holder
    // so ClearEnvironmentPool can find it. Scene-listed copies stay directly under the container.
    if (key != obj->name()) {
        if (Engine::GameObject* envHolder = EnvironmentHolder(path)) {
            holder = envHolder;
        }
    }
    obj->transform().SetParent(holder ? &holder->transform() : nullptr, false);
    // Undoes any scaling done in play, so the next user starts from scale one.
    obj->transform().SetLocalScale(Engine::Vector3::one());
    ObjectPools[key].push_back(obj);
}

// Expects the full key, such as "House_Tree", not the bare name; an unknown key gives 0.
std::size_t ObjectPool::IdleCount(std::string_view key) const
{
    const auto it = ObjectPools.find(key);
    return it == ObjectPools.end() ? 0 : it->second.size();
}

// Answers from the scene list alone; an environment resource gives an empty string here, while
// GetLocalorCachedTemplate can find it by path.
std::string ObjectPool::GetTemplateForType(std::string_view objectType) const
{
    return IsSceneListed(objectType) ? std::string(objectType) : std::string();
}

std::string ObjectPool::GetLocalorCachedTemplate(std::string_view objectType, std::string_view path) const
{
    const auto it = _ObjectTemplates.find(Key(objectType, path));
    return it == _ObjectTemplates.end() ? std::string() : it->second.ObjectTemplate;
}

// Rebuilds the template table without instantiating or queueing anything. The scene list goes in
// first, and try_emplace keeps its entry if an environment key matches.
void ObjectPool::InitializeForEditor(std::string_view env)
{
    _ObjectTemplates.clear();
    RegisterSceneList(false);
    for (const std::string& resource : EnvironmentResources(env)) {
        const std::string key = EnvKey(env, resource);
        _ObjectTemplates.try_emplace(key, PooledObjectDetail{resource, key, CopiesFor(resource)});
    }
}
