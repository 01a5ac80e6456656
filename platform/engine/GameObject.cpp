/*
 * Creates game objects, attaches their components, and finds or messages them, while the World
 * owns the objects and is told of each attachment, activity change and destruction. An object
 * stores only its own active flag; whether it is really active is worked out by walking up its
 * parents, and the searches accept only objects that pass that walk.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Debug.h"

#include <typeinfo>

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    GameObject* go = World::Get().CreateObject(std::move(name));
    if (parent) {
        go->transform_.SetParent(parent, false);
    }
    return go;
}

bool GameObject::activeInHierarchy() const
{
    // Starts at this object and climbs to the root, so one switched-off ancestor gives false even
    // while activeSelf_ here is true.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    // An object marked for destruction keeps its flag, so it cannot be switched back on during its
    // last frame.
    if (activeSelf_ == active || destroyPending_) {
        return;
    }
    activeSelf_ = active;
    World::Get().RefreshActivity(this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // Set before the World hears of the component, because the component's own lookups go through
    // gameObject_.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().OnComponentAttached(raw);
}

bool GameObject::SendMessage(std::string_view methodName)
{
    bool any = false;
    // Works on a copy: a called method may add components, which can reallocate components_. The
    // pending test below runs just before each call, so one destroyed by an earlier call is
    // skipped.
    std::vector<Component*> comps;
    for (auto& c : components_) {
        comps.push_back(c.get());
    }
    for (Component* c : comps) {
        if (!c->destroyPending_ && c->HasMethod(methodName)) {
            // The call stands left of ||, so an earlier success does not short-circuit it away.
            any = c->CallMethod(methodName) || any;
        }
    }
    return any;
}

bool GameObject::BroadcastMessage(std::string_view methodName)
{
    bool any = SendMessage(methodName);
    std::vector<Transform*> kids(transform_.children());
    for (Transform* child : kids) {
        if (child->gameObject()->activeInHierarchy()) {
            any = child->gameObject()->BroadcastMessage(methodName) || any;
        }
    }
    return any;
}

GameObject* GameObject::Find(std::string_view name)
{
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        if (path.front() == '/') {
            path.remove_prefix(1);
        }
        // "Car/Body/Wheel" splits into root "Car" and "Body/Wheel", searched below it; further
        // roots named "Car" are tried if that fails.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : World::Get().RootObjects()) {
            if (root->name_ == first && root->activeInHierarchy()) {
                Transform* t = root->transform_.Find(path.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) {
                    return t->gameObject();
                }
            }
        }
        return nullptr;
    }
    for (GameObject* o : World::Get().objects()) {
        if (!o->destroyPending_ && o->name_ == name && o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    for (GameObject* o : World::Get().objects()) {
        if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (GameObject* o : World::Get().objects()) {
        if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) {
            out.push_back(o);
        }
    }
    return out;
}

void Destroy(GameObject* object, float delay) { World::Get().MarkDestroy(object, delay); }
void Destroy(Component* component, float delay) { World::Get().MarkDestroy(component, delay); }

}  // namespace Engine
