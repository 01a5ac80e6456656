/*
 * Gives a sprite a new image name, makes it pixel perfect, then scales its transform by a factor
 * or towards a wanted height; a zero leaves the scale alone.
 */
#include "framework/util/Util.h"

#include "platform/engine/Transform.h"
#include "platform/widgets/UISprite.h"

namespace Orvel {

void Util::SetSpriteWithScale(Engine::UISprite* sprite, std::string_view name, float scale)
{
    if (sprite == nullptr || name.empty()) {
        return;
    }
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
    if (scale != 0.0f) {
        Engine::Transform& t = sprite->transform();
        t.SetLocalScale(Engine::Vector3{scale, scale, t.localScale().z});
    }
}

void Util::SetSpriteWithHeight(Engine::UISprite* sprite, std::string_view name, float height)
{
    if (sprite == nullptr || name.empty()) {
        return;
    }
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
    if (height != 0.0f) {
        // A height of 50 on a sprite 200 high gives 0.25, set on all three axes.
        float ratio = height / static_cast<float>(sprite->height());
        if (ratio == 0.0f) {
            ratio = 1.0f;
        }
        sprite->transform().SetLocalScale(Engine::Vector3{ratio, ratio, ratio});
    }
}

}  // namespace Orvel
