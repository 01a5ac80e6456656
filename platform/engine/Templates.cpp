/*
 * Keeps a process-wide table of factories by name and builds game objects from it. Both the posed
 * and the cloning Instantiate go through the name-only one, which stamps the template name on the
 * result; cloning later reads that name to find the factory again.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

#include <map>

namespace Engine {
namespace {

std::map<std::string, Templates::Factory, std::less<>>& Registry()
{
    static std::map<std::string, Templates::Factory, std::less<>> r;
    return r;
}

}  // namespace

void Templates::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> Templates::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry()) {
        names.push_back(name);
    }
    return names;
}

void Templates::Clear() { Registry().clear(); }

GameObject* Instantiate(std::string_view templateName)
{
    auto it = Registry().find(templateName);
    // A name registered with an empty factory fails here too, although Has reports it.
    if (it == Registry().end() || !it->second) {
        Debug::LogError("[Engine] Instantiate: no template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // Copied because the factory may itself call Register or Clear, which could destroy the stored
    // function while it runs.
    auto factory = it->second;
    GameObject* go = factory();
    if (go) {
        // Stamped after the factory returns, so when a factory builds on another template's object
        // the outer name wins.
        go->templateName_ = std::string(templateName);
    }
    return go;
}

GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent)
{
    GameObject* go = Instantiate(templateName);
    if (!go) {
        return nullptr;
    }
    if (parent) {
        go->transform().SetParent(parent, true);
    }
    // Set after parenting, so position and rotation end up as asked whatever the parent's pose.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    return go;
}

GameObject* Instantiate(const GameObject& original, Transform* parent)
{
    if (original.templateName().empty()) {
        Debug::LogError("[Engine] Instantiate: '" + original.name() + "' was not made from a template");
        return nullptr;
    }
    GameObject* go = Instantiate(original.templateName());
    if (!go) {
        return nullptr;
    }
    go->SetName(original.name() + " (Clone)");
    if (parent) {
        go->transform().SetParent(parent, false);
        // The local pose is kept: an original at local (1, 0, 0) gives a clone at (1, 0, 0) under
        // the new parent.
        go->transform().SetLocalPosition(original.transform().localPosition());
        go->transform().SetLocalRotation(original.transform().localRotation());
    } else {
        go->transform().SetPosition(original.transform().position());
        go->transform().SetRotation(original.transform().rotation());
    }
    go->transform().SetLocalScale(original.transform().localScale());
    go->SetTag(original.tag());
    go->SetLayer(original.layer());
    go->SetActive(original.activeSelf());
    return go;
}

}  // namespace Engine
