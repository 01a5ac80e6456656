#pragma once
// A thing in the world: a name, a tag, a layer, an active flag, a transform
// and components. Game objects are created through GameObject::Create (or a
// template) and owned by the world; Destroy takes effect at the end of the
// frame, and children go with their parent. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject : public Object {
public:
    // Created active, in the scene being built (or the active one), at the
    // world origin, optionally under a parent (local pose kept at identity).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroyPending() const { return destroyPending_; }
    // The name of the scene the object belongs to ("DontDestroyOnLoad" once kept).
    const std::string& sceneName() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_) {
            if (!c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method registered under this name on every component here.
    bool SendMessage(std::string_view methodName);
    // The same, then on every descendant.
    bool BroadcastMessage(std::string_view methodName);

    // Active objects only, as the engine does. A name with '/' is a path from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    // The template name this object was made from, for copies of live objects.
    const std::string& templateName() const { return templateName_; }

private:
    friend class World;
    friend void DontDestroyOnLoad(GameObject* object);
    friend GameObject* Instantiate(std::string_view templateName);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        auto own = GetComponents<T>();
        out.insert(out.end(), own.begin(), own.end());
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }

    Transform transform_{*this};
    std::string name_;
    std::string tag_ = "Untagged";
    std::string scene_;
    std::string templateName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::size_t worldIndex_ = 0;  // its place in the world's object lists
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of this frame, or after a delay in scaled seconds.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// --- Component's lookups, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine

#include "platform/engine/World.h"

namespace Engine {

template <class T>
T* GameObject::FindObjectOfType()
{
    for (Component* c : World::Get().components()) {
        if (c->isActiveAndEnabled()) {
            if (auto* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType()
{
    std::vector<T*> out;
    for (Component* c : World::Get().components()) {
        if (c->isActiveAndEnabled()) {
            if (auto* t = dynamic_cast<T*>(c)) {
                out.push_back(t);
            }
        }
    }
    return out;
}

}  // namespace Engine
