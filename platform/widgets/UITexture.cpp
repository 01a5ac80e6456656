/*
 * Draws a picture and tracks whether it was taken by name. Both setters and OnDestroy go through
 * GiveBack, which calls Unuse only for a picture from Textures::Use, and once at most.
 */
#include "platform/widgets/UITexture.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIGeometry.h"

#include <cmath>

namespace Engine {

void UITexture::SetMainTexture(TextureRef texture)
{
    GiveBack();
    texture_ = texture;
    MarkAsChanged();
}

void UITexture::SetMainTexture(std::string_view name)
{
    const TextureRef texture = Textures::Use(name);
    SetMainTexture(texture);
    // Set last because the call above runs GiveBack, which must still see the flag of the old
    // picture and then clears it.
    used_ = static_cast<bool>(texture);
}

void UITexture::GiveBack()
{
    if (used_) {
        used_ = false;
        Textures::Unuse(texture_);
    }
}

void UITexture::OnDestroy()
{
    GiveBack();
    texture_ = {};
    UIWidget::OnDestroy();
}

void UITexture::MakePixelPerfect()
{
    if (texture_) {
        // Sizes to the part shown: a 256-wide picture with uvRect.width 0.5 gives 128.
        SetDimensions(static_cast<int>(std::lround(static_cast<float>(texture_.width) * uvRect.width)),
                      static_cast<int>(std::lround(static_cast<float>(texture_.height) * uvRect.height)));
    }
    UIWidget::MakePixelPerfect();
}

void UITexture::Draw(Renderer2D& renderer)
{
    if (!texture_ || !Textures::IsAlive(texture_)) {
        return;
    }
    UIDrawQuad(renderer, transform(), texture_, localRect(), uvRect, drawColor());
}

}  // namespace Engine
