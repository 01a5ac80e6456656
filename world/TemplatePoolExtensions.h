#pragma once
// The template pool's calls with the template or the copy first: any object
// made from a template (or a component of one) stands for that template, so
// a caller holding a copy spawns more of it or recycles it without naming
// the template. Each forwards to the static TemplatePool call. Main thread
// only; a null receiver, or one made from no template, gives null or nothing.

#include "world/TemplatePool.h"

#include "platform/engine/GameObject.h"

#include <concepts>
#include <string_view>
#include <vector>

namespace TemplatePoolExtensions {

inline std::string_view TemplateOf(const Engine::GameObject* obj)
{
    return obj ? std::string_view(obj->templateName()) : std::string_view{};
}

// ---- on an object --------------------------------------------------------

inline void CreatePool(const Engine::GameObject* tmpl, int initialPoolSize = 0)
{
    TemplatePool::CreatePool(TemplateOf(tmpl), initialPoolSize);
}

template <class... Pose>
Engine::GameObject* Spawn(const Engine::GameObject* tmpl, Pose... pose)
{
    return TemplatePool::Spawn(TemplateOf(tmpl), pose...);
}

inline void Recycle(Engine::GameObject* obj) { TemplatePool::Recycle(obj); }
inline void RecycleAll(const Engine::GameObject* tmpl) { TemplatePool::RecycleAll(TemplateOf(tmpl)); }
inline int CountPooled(const Engine::GameObject* tmpl) { return TemplatePool::CountPooled(TemplateOf(tmpl)); }
inline int CountSpawned(const Engine::GameObject* tmpl) { return TemplatePool::CountSpawned(TemplateOf(tmpl)); }

inline TemplatePool::ObjectList GetPooled(const Engine::GameObject* tmpl, TemplatePool::ObjectList* list = nullptr,
                                          bool appendList = false)
{
    return TemplatePool::GetPooled(TemplateOf(tmpl), list, appendList);
}

inline TemplatePool::ObjectList GetSpawned(const Engine::GameObject* tmpl, TemplatePool::ObjectList* list = nullptr,
                                           bool appendList = false)
{
    return TemplatePool::GetSpawned(TemplateOf(tmpl), list, appendList);
}

// ---- on a component: the same, typed by it --------------------------------

template <class T>
    requires std::derived_from<T, Engine::Component>
void CreatePool(const T* tmpl, int initialPoolSize = 0)
{
    TemplatePool::CreatePool(tmpl, initialPoolSize);
}

template <class T, class... Pose>
    requires std::derived_from<T, Engine::Component>
T* Spawn(T* tmpl, Pose... pose)
{
    return TemplatePool::Spawn(tmpl, pose...);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
void Recycle(T* obj)
{
    TemplatePool::Recycle(obj);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
void RecycleAll(const T* tmpl)
{
    TemplatePool::RecycleAll(tmpl);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
int CountPooled(const T* tmpl)
{
    return TemplatePool::CountPooled(tmpl);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
int CountSpawned(const T* tmpl)
{
    return TemplatePool::CountSpawned(tmpl);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
std::vector<T*> GetPooled(const T* tmpl, std::vector<T*>* list = nullptr, bool appendList = false)
{
    return TemplatePool::GetPooled(tmpl, list, appendList);
}

template <class T>
    requires std::derived_from<T, Engine::Component>
std::vector<T*> GetSpawned(const T* tmpl, std::vector<T*>* list = nullptr, bool appendList = false)
{
    return TemplatePool::GetSpawned(tmpl, list, appendList);
}

}  // namespace TemplatePoolExtensions
