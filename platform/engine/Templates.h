#pragma once
// Object templates: factory functions registered by name that build a game
// object (with children and components) in code. Instantiate runs one; an
// unknown name is logged and gives null. Main thread only.

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Templates {
public:
    using Factory = std::function<GameObject*()>;
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

GameObject* Instantiate(std::string_view templateName);
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// A copy of a live object: built again from its template, then given the
// original's name (with " (Clone)"), pose and active flag.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace Engine
