#pragma once
// One button of the board screen's carousel: the board's picture (its name
// where the atlas has no picture), a mark on the board the player rides or
// is trying out, and "coming soon" on a board not yet available. Setting
// the board redraws the button. Main thread. Failure: none; every part is
// optional.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>

namespace Engine {
class GameObject;
class UISprite;
class UILabel;
}  // namespace Engine
class Board;

class BoardButton : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UISprite> outfitSprite;
    Engine::ObjectRef<Engine::UILabel> nameLabel;
    Engine::ObjectRef<Engine::GameObject> IsSelectedSprite;
    Engine::ObjectRef<Engine::GameObject> ComingSoonLabel;
    Engine::ObjectRef<Engine::UISprite> HighlightSprite;
    Engine::Color HighlightColor{1.0f, 0.84f, 0.25f, 1.0f};
    Engine::Color NormalColor{0.2f, 0.26f, 0.42f, 1.0f};

    const std::shared_ptr<const Board>& ButtonBoard() const { return board_; }
    void SetButtonBoard(std::shared_ptr<const Board> board);
    void UpdateUI();
    void SetSelected(bool value);

    std::string TypeName() const override { return "BoardButton"; }

private:
    std::shared_ptr<const Board> board_;
};
