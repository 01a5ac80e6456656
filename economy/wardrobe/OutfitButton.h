#pragma once
// One button of the wardrobe's carousel: the outfit's picture and a marker
// on the outfit the player wears (or is trying out). Setting the outfit
// redraws the button. Main thread. Failure: none; every part is optional.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>

namespace Engine {
class GameObject;
class UISprite;
class UILabel;
}  // namespace Engine
class Outfit;

class OutfitButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UISprite> outfitSprite;
    // The outfit's name, for a picture the atlas does not have.
    Engine::ObjectRef<Engine::UILabel> nameLabel;
    Engine::ObjectRef<Engine::GameObject> IsSelectedSprite;
    Engine::ObjectRef<Engine::GameObject> Loader;
    Engine::ObjectRef<Engine::UISprite> HighlightSprite;
    Engine::Color HighlightColor{1.0f, 0.84f, 0.25f, 1.0f};
    Engine::Color NormalColor{0.2f, 0.26f, 0.42f, 1.0f};

    const std::shared_ptr<const Outfit>& ButtonOutfit() const { return outfit_; }
    void SetButtonOutfit(std::shared_ptr<const Outfit> outfit);
    void Refresh();
    void SetSelected(bool value);

    std::string TypeName() const override { return "OutfitButton"; }

private:
    std::shared_ptr<const Outfit> outfit_;
};
