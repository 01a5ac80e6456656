#pragma once
// The board under a character: it fits a board's look (the "Deck" of the
// board's own template) onto the character's board object, shows or hides
// that object as rides, flights and the board screen ask, keeps the board's
// trail or store effect from the template pool under its effect holder, and
// plays the store pose on the character's and the board's animators. Two
// live: one on the run's hero, one on the store's preview figure. The store
// look applies in the Store state, or always on the preview figure. Main
// thread. Failure: a board whose template is missing or has no deck keeps
// the look it had (logged); an effect that is not registered shows none.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
class Board;
class FrisbeeControllerScript;

class PlayerBoard : public Engine::Component {
public:
    // Every board template carries its look under this child.
    static constexpr std::string_view kDeck = "Deck";
    static constexpr std::string_view kStoreLayer = "BG";
    static constexpr std::string_view kRunLayer = "Player";

    Engine::ObjectRef<Engine::Animator> playerAnimator;
    Engine::ObjectRef<Engine::GameObject> BoardObject;
    Engine::ObjectRef<Engine::GameObject> EffectHolder;
    Engine::ObjectRef<Engine::GameObject> BoardEffect;
    Engine::ObjectRef<FrisbeeControllerScript> frisbeeController;
    // The store's preview figure: always in its store look, whatever the run's state.
    bool storeModel = false;

    const std::shared_ptr<const Board>& m_Board() const { return board_; }

    // Fits the board (a new look only for a new id), then its visibility,
    // the store pose and, in the store, a fresh store effect. Null: nothing.
    void ChangeBoard(const std::shared_ptr<const Board>& board);
    // Shows (and fits the profile's board), only while this object is
    // active, or hides the board.
    void ShowBoard(bool value);
    // A fresh run effect, shown or hidden.
    void StartTrail(bool value);
    // Swaps the effect for the board's store (true) or run (false) effect.
    void ShowTrailEffect(bool isStore);
    void AnimateBoard();
    bool InStore() const;

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "PlayerBoard"; }

private:
    void FitLook(const Board& board);
    void PutInLayer(Engine::GameObject& object) const;
    void RecycleEffect();

    std::shared_ptr<const Board> board_;
};
