/*
 * Draws an atlas sprite as a plain quad, a nine-slice or a partly filled quad. The sprite's data
 * is looked up by name at each use, so atlas and name can be set in either order. Draw pairs a
 * rectangle in the widget's space with one in texture space, and a fill trims both.
 */
#include "platform/widgets/UISprite.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIGeometry.h"

#include <algorithm>

namespace Engine {

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas)
{
    atlas_ = std::move(atlas);
    MarkAsChanged();
}

void UISprite::SetAtlas(std::string_view atlasName) { SetAtlas(UIAtlas::Load(atlasName)); }

void UISprite::SetSpriteName(std::string_view name)
{
    if (name != spriteName_) {
        spriteName_ = std::string(name);
        MarkAsChanged();
    }
}

const UISpriteData* UISprite::GetAtlasSprite() const { return atlas_ ? atlas_->GetSprite(spriteName_) : nullptr; }

void UISprite::SetFillAmount(float amount)
{
    // Clamping comes before the comparison, so asking a full sprite for 1.5 changes nothing and
    // marks nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        MarkAsChanged();
    }
}

int UISprite::minWidth() const
{
    // Only a sliced sprite needs room for its borders: 10 left and 12 right give a minimum of 22.
    // Other types, and a sprite that isn't found, give 2.
    const UISpriteData* s = type == Type::Sliced ? GetAtlasSprite() : nullptr;
    return s ? std::max(2, s->borderLeft + s->borderRight) : 2;
}

int UISprite::minHeight() const
{
    const UISpriteData* s = type == Type::Sliced ? GetAtlasSprite() : nullptr;
    return s ? std::max(2, s->borderBottom + s->borderTop) : 2;
}

void UISprite::MakePixelPerfect()
{
    if (const UISpriteData* s = GetAtlasSprite()) {
        SetDimensions(s->width, s->height);
    }
    UIWidget::MakePixelPerfect();
}

void UISprite::Draw(Renderer2D& renderer)
{
    const UISpriteData* s = GetAtlasSprite();
    const TextureRef tex = atlas_ ? atlas_->texture() : TextureRef{};
    if (!s || !tex) {
        return;
    }
    const Color tint = drawColor();
    const float tw = static_cast<float>(tex.width);
    const float th = static_cast<float>(tex.height);
    const Rect source{static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                      static_cast<float>(s->height)};
    Rect local = localRect();
    // A sliced sprite without borders falls through to the plain quad below.
    if (type == Type::Sliced && s->hasBorder()) {
        const UISlice border{static_cast<float>(s->borderLeft), static_cast<float>(s->borderBottom),
                             static_cast<float>(s->borderRight), static_cast<float>(s->borderTop)};
        UIDrawSliced(renderer, transform(), tex, local, border, source, border, tint, fillCenter);
        return;
    }
    // Sprite data is in pixels, while the quad takes fractions of the whole texture.
    Rect uv{source.x / tw, source.y / th, source.width / tw, source.height / th};
    if (type == Type::Filled) {
        const float f = fillAmount_;
        if (f <= 0.0f) {
            return;
        }
        if (fillDirection == FillDirection::Horizontal) {
            // Widget and picture lose the same fraction, so the visible part is cropped, not
            // squeezed. At width 200 and fill 0.25 the cut is 150 and 50 units are drawn.
            const float cut = local.width * (1.0f - f);
            const float ucut = uv.width * (1.0f - f);
            if (invert) {
                local = {local.x + cut, local.y, local.width - cut, local.height};
                uv = {uv.x + ucut, uv.y, uv.width - ucut, uv.height};
            } else {
                local.width -= cut;
                uv.width -= ucut;
            }
        } else {
            const float cut = local.height * (1.0f - f);
            const float vcut = uv.height * (1.0f - f);
            // Local y grows upwards but picture y grows downwards. So here the quad's bottom edge
            // moves up while uv.y stays, and in the other branch the quad keeps its y while uv.y
            // moves.
            if (invert) {  // from the top down: keep the picture's top rows
                local = {local.x, local.y + cut, local.width, local.height - cut};
                uv.height -= vcut;
            } else {  // from the bottom up: keep the picture's bottom rows
                local.height -= cut;
                uv = {uv.x, uv.y + vcut, uv.width, uv.height - vcut};
            }
        }
    }
    UIDrawQuad(renderer, transform(), tex, local, uv, tint);
}

}  // namespace Engine
