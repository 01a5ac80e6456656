/*
 * Fits a figure with a board and keeps the board's look, layer, pose and trail effect in step with
 * where the figure stands, the store or a run. ShowBoard wakes the board object, has ChangeBoard
 * fit the profile's current board and, in a run, starts the ride; in the store ChangeBoard sets
 * the pose and the effect itself. The fitted board is remembered in board_, so an unchanged one is
 * not built again. Effects come from a pool and go back there before a new one is taken and when
 * the component is destroyed.
 */
#include "economy/boards/PlayerBoard.h"

#include "economy/boards/Board.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Templates.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/player/FrisbeeControllerScript.h"
#include "world/TemplatePool.h"

namespace {

// Figures without a board's parameters (the followers, the dog) skip them quietly.
void SetInt(Engine::Animator* animator, std::string_view name, int value)
{
    if (animator && animator->HasParameter(name)) {
        animator->SetInteger(name, value);
    }
}

void SetBool(Engine::Animator* animator, std::string_view name, bool value)
{
    if (animator && animator->HasParameter(name)) {
        animator->SetBool(name, value);
    }
}

void Fire(Engine::Animator* animator, std::string_view name)
{
    if (animator && animator->HasParameter(name)) {
        animator->ResetTrigger(name);
        animator->SetTrigger(name);
    }
}

void SetLayerDown(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (Engine::Transform* child : object.transform().children()) {
        SetLayerDown(*child->gameObject(), layer);
    }
}

}  // namespace

void PlayerBoard::Awake()
{
    if (!playerAnimator) {
        playerAnimator = gameObject()->GetComponent<Engine::Animator>();
    }
    RegisterRoutine("resetOutfitAnimation", [this]() -> Engine::Routine {
        const Engine::Animator* animator = playerAnimator.get();
        const float clips = animator ? static_cast<float>(animator->GetCurrentAnimatorClipInfo(0).size()) : 0.0f;
        co_await Engine::WaitForSeconds{clips - 0.2f};
        // The reference is read again because it may have changed during the wait.
        SetInt(playerAnimator.get(), "Frisbee", 0);
    });
}

void PlayerBoard::OnDestroy() { RecycleEffect(); }

bool PlayerBoard::InStore() const
{
    const GameManager* manager = GameManager::instance;
    // Either sign is enough: the figure's own flag or the game state. Without a GameManager the
    // flag alone decides.
    return storeModel || (manager && manager->m_GameState == GameState::Store);
}

void PlayerBoard::PutInLayer(Engine::GameObject& object) const
{
    // The layers exist only where a scene names them.
    const int layer = Engine::LayerMask::NameToLayer(InStore() ? kStoreLayer : kRunLayer);
    if (layer >= 0) {
        SetLayerDown(object, layer);
    }
}

void PlayerBoard::FitLook(const Board& board)
{
    Engine::GameObject* holder = BoardObject.get();
    const std::string templateName = board.Template();
    if (!holder) {
        return;
    }
    // The checks on the new look come before the worn one is touched, so a missing template, a
    // failed copy or a template without a deck leaves the figure with the board it had.
    if (!Engine::Templates::Has(templateName)) {
        Engine::Debug::LogWarning("[PlayerBoard] board " + board.Id().value_or("") + " names no template \"" +
                                  templateName + "\": it keeps the look it had");
        return;
    }
    Engine::GameObject* copy = Engine::Instantiate(templateName);
    if (!copy) {
        return;
    }
    // The copy stands at the origin until the frame ends: keep it out of sight.
    copy->SetActive(false);
    Engine::Transform* look = copy->transform().Find(kDeck);
    if (!look) {
        Engine::Debug::LogWarning("[PlayerBoard] template \"" + templateName + "\" has no board look");
        Engine::Destroy(copy);
        return;
    }
    if (Engine::Transform* worn = holder->transform().Find(kDeck)) {
        // A destroyed object stays until the frame ends: out of the holder
        // now, so a look-up later this frame finds the new look.
        worn->gameObject()->SetActive(false);
        worn->SetParent(nullptr, false);
        Engine::Destroy(worn->gameObject());
    }
    // The deck must leave the copy before the copy is destroyed, or it would go with it. Passing
    // false keeps the deck's local placement, so it sits in the holder as it sat in the template.
    look->SetParent(&holder->transform(), false);
    Engine::Destroy(copy);
}

void PlayerBoard::ChangeBoard(const std::shared_ptr<const Board>& board)
{
    if (!board) {
        return;
    }
    const bool store = InStore();
    // Boards are compared by id, so another object for the same board does not rebuild the look.
    if (!board_ || board_->Id() != board->Id()) {
        board_ = board;
        FitLook(*board);
        // The new deck arrives with its template's layers and has to be moved to the one for the
        // store or the run.
        if (BoardObject) {
            PutInLayer(*BoardObject);
        }
    }
    if (Engine::GameObject* object = BoardObject.get()) {
        const GameAttribute* run = GameAttribute::instance;
        const bool riding = run && run->isBoardOn;
        // In a run the board shows while isBoardOn is set and is hidden otherwise. In the store
        // without a ride neither branch applies, and the object stays as the caller left it.
        if (!store && !riding) {
            object->SetActive(false);
        }
        if (riding) {
            object->SetActive(true);
        }
        // A flight hides the board whatever else holds.
        if (run && run->isJetPackOn) {
            object->SetActive(false);
        }
    }
    SetInt(playerAnimator.get(), "Outfit", 0);
    AnimateBoard();
    if (store) {
        ShowTrailEffect(true);
    }
}

void PlayerBoard::AnimateBoard()
{
    if (!InStore() || !board_) {
        return;
    }
    // The same pose number, 2 for a board that stands and 1 for the others, goes to the figure and
    // to the board's controller, so that both play matching animations.
    const int pose = board_->Stand() ? 2 : 1;
    SetInt(playerAnimator.get(), "Frisbee", pose);
    if (FrisbeeControllerScript* controller = frisbeeController.get()) {
        controller->ShowStoreAnimation(true, pose);
    }
    // Fired last, when the pose number is already in place for the animation it starts.
    Fire(playerAnimator.get(), "ShowFrisbeeAnim");
}

void PlayerBoard::ShowBoard(bool value)
{
    // Hiding acts on a figure out of sight too: a screen that closes with its
    // figure hides the board after the figure's world has gone dark.
    if (value && !gameObject()->activeInHierarchy()) {
        return;
    }
    Engine::Animator* animator = playerAnimator.get();
    SetBool(animator, "IsFrisbee", value);
    if (value) {
        // This comes before ChangeBoard because ShowTrailEffect turns a new effect on only if the
        // board object is active in the hierarchy at that moment.
        if (BoardObject && !BoardObject->activeSelf()) {
            BoardObject->SetActive(true);
        }
        // A current item that is not a Board casts to null, and ChangeBoard then changes nothing.
        ChangeBoard(std::dynamic_pointer_cast<const Board>(PlayerProfile::CurrentBoard()));
        if (!InStore()) {
            if (FrisbeeControllerScript* controller = frisbeeController.get()) {
                controller->StartFrisbee();
            }
            Fire(animator, "StartedFrisbee");
        }
        // ChangeBoard sets the layer only when the board differs. The same board shown first in
        // the store and then in a run still needs its layer changed, which happens here.
        if (BoardObject) {
            PutInLayer(*BoardObject);
        }
    } else {
        // Hiding undoes what showing set. A trigger still pending is cleared, since it could
        // otherwise play the store animation later, and the routine is stopped so that it cannot
        // reset the pose of a board shown afterwards.
        SetInt(animator, "Frisbee", 0);
        if (animator && animator->HasParameter("ShowFrisbeeAnim")) {
            animator->ResetTrigger("ShowFrisbeeAnim");
        }
        StopCoroutine("resetOutfitAnimation");
        if (BoardObject) {
            BoardObject->SetActive(false);
        }
        SetInt(animator, "Outfit", 0);
    }
    if (BoardEffect) {
        BoardEffect->SetActive(value);
    }
}

void PlayerBoard::RecycleEffect()
{
    if (Engine::GameObject* effect = BoardEffect.get()) {
        // The reference is dropped before the object goes back to the pool, which may hand it out
        // again; a second call then finds nothing to return.
        BoardEffect.reset();
        TemplatePool::Recycle(effect);
    }
}

void PlayerBoard::ShowTrailEffect(bool isStore)
{
    // The old effect goes first, so a board that names no effect, or one without a template, ends
    // up with none rather than the previous board's.
    RecycleEffect();
    const std::string name = board_ ? (isStore ? board_->StoreEffect() : board_->TrailEffect()) : std::string();
    if (name.empty() || !Engine::Templates::Has(name)) {
        return;
    }
    Engine::GameObject* effect = TemplatePool::Spawn(name);
    if (!effect) {
        return;
    }
    if (EffectHolder) {
        effect->transform().SetParent(&EffectHolder->transform(), false);
    }
    // A pooled object may still carry the placement of its last use, so scale, position and
    // rotation are set afresh under the new parent.
    effect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    effect->transform().SetLocalPosition({});
    effect->transform().SetLocalRotation(isStore ? Engine::Quaternion::Euler(0.0f, 180.0f, 180.0f)
                                                 : Engine::Quaternion::identity());
    const int layer = Engine::LayerMask::NameToLayer(isStore ? kStoreLayer : kRunLayer);
    if (layer >= 0) {
        SetLayerDown(*effect, layer);
    }
    BoardEffect = effect;
    // An effect made while its board is hidden stays hidden too; ShowBoard switches it on or off
    // with the board.
    effect->SetActive(BoardObject && BoardObject->activeInHierarchy());
}

void PlayerBoard::StartTrail(bool value)
{
    // The run's effect is taken anew even when value is false; it then waits hidden. The value
    // replaces the visibility that ShowTrailEffect chose from the board object.
    ShowTrailEffect(false);
    if (BoardEffect) {
        BoardEffect->SetActive(value);
    }
}
