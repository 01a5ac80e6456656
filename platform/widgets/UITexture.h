#pragma once
// A widget that draws a whole picture (or the part of it in uvRect), e.g. a
// downloaded avatar. Without a picture it draws nothing. A picture it took
// by name is given back when the widget goes or takes another, so a screen's
// backdrop leaves memory with the screen.

#include "platform/render/Textures.h"
#include "platform/widgets/UIWidget.h"

#include <string_view>

namespace Engine {

class UITexture : public UIWidget {
public:
    TextureRef mainTexture() const { return texture_; }
    void SetMainTexture(TextureRef texture);
    // A picture from data/ by name.
    void SetMainTexture(std::string_view name);
    // The part of the picture drawn, 0..1 with y from the top.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void MakePixelPerfect() override;
    void Draw(Renderer2D& renderer) override;
    bool drawsSomething() const override { return static_cast<bool>(texture_); }
    std::string TypeName() const override { return "UITexture"; }
    void OnDestroy() override;

private:
    void GiveBack();

    TextureRef texture_;
    bool used_ = false;  // texture_ came from Textures::Use
};

}  // namespace Engine
