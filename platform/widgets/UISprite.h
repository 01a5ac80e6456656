#pragma once
// A widget that draws one named sprite of an atlas: whole (stretched to the
// widget), nine-sliced (borders keep their size), or filled part way along
// one axis (progress bars). An unknown atlas or sprite draws nothing.

#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIWidget.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical };

    const std::shared_ptr<UIAtlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);
    // Loads data/Atlases/<name>.json.
    void SetAtlas(std::string_view atlasName);
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string_view name);
    const UISpriteData* GetAtlasSprite() const;

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool invert = false;  // fill from the right (or top)
    bool fillCenter = true;

    int minWidth() const override;
    int minHeight() const override;
    void MakePixelPerfect() override;
    void Draw(Renderer2D& renderer) override;
    bool drawsSomething() const override { return atlas_ && !spriteName_.empty(); }
    std::string TypeName() const override { return "UISprite"; }

private:
    std::shared_ptr<UIAtlas> atlas_;
    std::string spriteName_;
    float fillAmount_ = 1.0f;
};

}  // namespace Engine
