#pragma once
// One content icon of a bundle row: the content's picture, the plus sign
// that joins it to the icon before it, and its amount. The bundle row fills
// and lays these out; the icon has no behaviour of its own. Main thread.
// Failure: none; a missing part is skipped by the row.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine

class PackageItemIconScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UISprite> IconSprite;
    Engine::ObjectRef<Engine::GameObject> PlusSprite;
    Engine::ObjectRef<Engine::UILabel> AmtLabel;

    std::string TypeName() const override { return "PackageItemIconScript"; }
};
