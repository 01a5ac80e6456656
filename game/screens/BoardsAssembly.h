#pragma once
// The board screen's widget tree, the wardrobe's boards tab: the board
// carousel in the wardrobe's clipped window, the board's name and property
// text, its try-out, lock or sale state, and the buy button, over the stage
// where the wardrobe's figure rides the chosen board. Main thread. Failure:
// none.

namespace Engine {
class GameObject;
}  // namespace Engine
class MeStorePanelScript;
class ModelPreview;

namespace BoardsAssembly {

// Builds the screen under the wardrobe's screen, inactive, and hands it,
// its switcher and the figure's board to the wardrobe's panel.
Engine::GameObject* Build(Engine::GameObject* wardrobeScreen, MeStorePanelScript& panel, ModelPreview* stage);

}  // namespace BoardsAssembly
