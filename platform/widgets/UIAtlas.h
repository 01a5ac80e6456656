#pragma once
// A sprite atlas: one picture and a list of named rectangles in it, each with
// optional nine-slice borders. Loaded by name from data/Atlases/<name>.json
// (the picture is data/Atlases/<name>.png unless the JSON names another) and
// shared. A missing or broken atlas loads as null with one error in the log;
// a sprite name it lacks is null too. Main thread only.
//
// {"texture": "Atlases/Toolkit", "sprites": [
//   {"name": "Button", "x": 0, "y": 0, "width": 48, "height": 32,
//    "border": [left, bottom, right, top]}]}

#include "platform/render/Textures.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct UISpriteData {
    std::string name;
    int x = 0;  // pixels from the picture's top-left
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
    bool hasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

class UIAtlas {
public:
    static std::shared_ptr<UIAtlas> Load(std::string_view name);
    // From JSON text and a picture already loaded (tests, downloads).
    static std::shared_ptr<UIAtlas> FromJson(std::string_view name, std::string_view json, TextureRef texture);
    static void ClearCache();

    const std::string& name() const { return name_; }
    TextureRef texture() const { return texture_; }
    const UISpriteData* GetSprite(std::string_view spriteName) const;
    const std::vector<UISpriteData>& sprites() const { return sprites_; }
    std::vector<std::string> GetListOfSprites() const;

private:
    std::string name_;
    std::string textureName_;
    TextureRef texture_;
    std::vector<UISpriteData> sprites_;
};

}  // namespace Engine
