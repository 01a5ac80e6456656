#pragma once
// The wardrobe screen's widget tree on the store panel: title, balances whose
// buttons open the pack tabs over it, the CHARACTERS and BOARDS tabs, the
// dressed figure on a stage both tabs share, the outfit carousel in a
// clipped window, and the details panel with the name, price or unlock state
// and the buy and free buttons. The board screen (BoardsAssembly) is built
// from the same parts, declared here. Main thread. Failure: none.

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UICenterOnChild;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace Engine

namespace WardrobeAssembly {

// Builds the screen under the store panel, inactive; its MeStorePanelScript
// is on the returned object.
Engine::GameObject* Build(Engine::GameObject* storePanel);

inline constexpr int kDepth = 152;
inline constexpr Engine::Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr Engine::Color kSoft{0.78f, 0.84f, 0.95f, 1.0f};
inline constexpr Engine::Color kTab{0.2f, 0.25f, 0.4f, 1.0f};
inline constexpr Engine::Color kStage{0.1f, 0.12f, 0.22f, 1.0f};
inline constexpr float kBuyY = -280.0f;

// One carousel button: a frame that drags the carousel, the item's name in
// place of its picture, and a mark shown on the item in use.
struct CarouselButton {
    Engine::GameObject* object;
    Engine::UISprite* frame;
    Engine::UILabel* name;
    Engine::UILabel* marker;
};
CarouselButton MakeCarouselButton(const std::string& name, Engine::UIScrollView* scroll, std::string_view mark);

struct Carousel {
    Engine::UIGrid* grid;
    Engine::UIScrollView* scroll;
    Engine::UICenterOnChild* centre;
};
// Under the tabs, as wide as the screen allows.
Carousel MakeCarousel(Engine::GameObject* screen);

// The buy button with its plain caption, and the price with its icons.
struct BuyButton {
    Engine::GameObject* object;
    Engine::UILabel* plain;
    Engine::UILabel* price;
    Engine::GameObject* coin;
    Engine::GameObject* video;
};
BuyButton MakeBuyButton(Engine::GameObject* screen);

// A details label over the stage.
Engine::UILabel* Text(const std::string& name, Engine::GameObject* parent, int size, Engine::Color colour, int w,
                      int h, Engine::Vector3 at);

}  // namespace WardrobeAssembly
