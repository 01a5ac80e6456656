#pragma once
// A pool keyed by the object template itself (its registered name): a spawn
// takes the oldest idle copy of a template that has a pool, or makes one;
// a recycle queues a tracked copy again and destroys anything else. Only the
// scene's start-up pools create pools, so without them spawn means make and
// recycle means destroy. All calls are static and act on the one live
// component, made on first use; each also takes a component of an object
// made from the template. Main thread only; an empty or unknown template
// gives null.

#include "world/IdleQueue.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class StartupPoolMode { AtCreation = 0, AtFirstFrame = 1, CallManually = 2 };

struct StartupPool {
    int size = 0;
    std::string templateName;
};

class TemplatePool : public Engine::Component {
public:
    using ObjectList = std::vector<Engine::GameObject*>;

    // Scene values.
    StartupPoolMode startupPoolMode = StartupPoolMode::AtCreation;
    std::vector<StartupPool> startupPools;

    // The live component: the newest woken one, else one found in the loaded
    // scenes, else a fresh "TemplatePool" object.
    static TemplatePool& Instance();
    // Null until a component has woken or Instance() made one.
    static TemplatePool* Live();

    static void CreateStartupPools();
    static void CreatePool(std::string_view templateName, int initialPoolSize = 0);

    // Position and rotation are local to `parent`, or world values with `isWorld`.
    static Engine::GameObject* Spawn(std::string_view templateName, Engine::Transform* parent,
                                     Engine::Vector3 position, Engine::Quaternion rotation, bool isWorld = false);
    static Engine::GameObject* Spawn(std::string_view templateName, Engine::Transform* parent,
                                     Engine::Vector3 position)
    {
        return Spawn(templateName, parent, position, Engine::Quaternion::identity());
    }
    static Engine::GameObject* Spawn(std::string_view templateName, Engine::Vector3 position,
                                     Engine::Quaternion rotation)
    {
        return Spawn(templateName, nullptr, position, rotation);
    }
    static Engine::GameObject* Spawn(std::string_view templateName, Engine::Transform* parent)
    {
        return Spawn(templateName, parent, Engine::Vector3::zero(), Engine::Quaternion::identity());
    }
    static Engine::GameObject* Spawn(std::string_view templateName, Engine::Vector3 position)
    {
        return Spawn(templateName, nullptr, position, Engine::Quaternion::identity());
    }
    static Engine::GameObject* Spawn(std::string_view templateName)
    {
        return Spawn(templateName, nullptr, Engine::Vector3::zero(), Engine::Quaternion::identity());
    }
    // The spawned copy's component of that type (null when it has none).
    template <class T, class... Pose>
    static T* Spawn(std::string_view templateName, Pose... pose)
    {
        Engine::GameObject* copy = Spawn(templateName, pose...);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Typed forms: a component of a copy (or of any object made from the
    // template) names the template its object was made from.
    static std::string_view TemplateOf(const Engine::Component* part)
    {
        return part && part->gameObject() ? std::string_view(part->gameObject()->templateName()) : std::string_view{};
    }
    static void CreatePool(const Engine::Component* part, int initialPoolSize = 0)
    {
        CreatePool(TemplateOf(part), initialPoolSize);
    }
    template <class T, class... Pose>
        requires std::derived_from<T, Engine::Component>
    static T* Spawn(T* part, Pose... pose)
    {
        return Spawn<T>(TemplateOf(part), pose...);
    }

    static void Recycle(Engine::GameObject* obj);
    static void Recycle(Engine::Component* part) { Recycle(part ? part->gameObject() : nullptr); }
    static void RecycleAll(std::string_view templateName);
    static void RecycleAll();
    static void RecycleAll(const Engine::Component* part) { RecycleAll(TemplateOf(part)); }

    static bool IsSpawned(const Engine::GameObject* obj);
    static int CountPooled(std::string_view templateName);
    static int CountSpawned(std::string_view templateName);
    static int CountAllPooled();
    static int CountPooled(const Engine::Component* part) { return CountPooled(TemplateOf(part)); }
    static int CountSpawned(const Engine::Component* part) { return CountSpawned(TemplateOf(part)); }

    // Fills `list` (a new one when null), cleared first unless `appendList`.
    static ObjectList GetPooled(std::string_view templateName, ObjectList* list = nullptr, bool appendList = false);
    static ObjectList GetSpawned(std::string_view templateName, ObjectList* list = nullptr, bool appendList = false);
    template <class T>
    static std::vector<T*> GetPooled(std::string_view templateName, std::vector<T*>* list, bool appendList = false)
    {
        return Typed(GetPooled(templateName), list, appendList);
    }
    template <class T>
    static std::vector<T*> GetSpawned(std::string_view templateName, std::vector<T*>* list, bool appendList = false)
    {
        return Typed(GetSpawned(templateName), list, appendList);
    }
    template <class T>
        requires std::derived_from<T, Engine::Component>
    static std::vector<T*> GetPooled(const T* part, std::vector<T*>* list = nullptr, bool appendList = false)
    {
        return Typed(GetPooled(TemplateOf(part)), list, appendList);
    }
    template <class T>
        requires std::derived_from<T, Engine::Component>
    static std::vector<T*> GetSpawned(const T* part, std::vector<T*>* list = nullptr, bool appendList = false)
    {
        return Typed(GetSpawned(TemplateOf(part)), list, appendList);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "TemplatePool"; }

private:
    struct SpawnedCopy {
        Engine::ObjectRef<Engine::GameObject> copy;
        std::string templateName;
    };

    template <class T>
    static std::vector<T*> Typed(const ObjectList& objects, std::vector<T*>* list, bool appendList)
    {
        std::vector<T*> out = list ? std::move(*list) : std::vector<T*>{};
        if (!appendList) {
            out.clear();
        }
        for (Engine::GameObject* obj : objects) {
            if (T* part = obj->GetComponent<T>()) {
                out.push_back(part);
            }
        }
        if (list) {
            *list = out;
        }
        return out;
    }

    Engine::GameObject* MakeCopy(const std::string& templateName, Engine::Transform* parent);
    void RecycleOne(Engine::GameObject* obj);

    static inline Engine::ObjectRef<TemplatePool> instance_;
    // Scratch for recycling many copies; empty between calls.
    static inline ObjectList tempList_;

    std::map<std::string, IdleQueue, std::less<>> pooledObjects_;
    // By instance id, so copies list in the order they were made.
    std::map<std::uint64_t, SpawnedCopy> spawnedObjects_;
    bool startupPoolsCreated_ = false;
};
