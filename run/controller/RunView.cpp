/*
 * Supplies the default run view that the camera and animation drivers poll. The getters look up
 * GameManager::instance or GameAttribute::instance at call time and turn a missing one into false
 * or a default value, so callers may ask before a run exists or after it is gone. RunView::Get
 * picks a replacement view if one is set, otherwise the live one.
 */
#include "run/controller/RunView.h"

#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

namespace {

class LiveRunView final : public IRunView {
public:
    bool hasRunController() const override { return GameManager::instance != nullptr; }
    bool inMenuOrStore() const override
    {
        const GameManager* gm = GameManager::instance;
        return gm && (gm->m_GameState == GameState::Menu || gm->m_GameState == GameState::Store);
    }
    bool isInGame() const override { return GameManager::instance && GameManager::instance->isInGame; }
    bool AllowInfiniteRun() const override
    {
        return GameManager::instance && GameManager::instance->AllowInfiniteRun;
    }
    Engine::Vector3 PlayerStartPosition() const override
    {
        // A default vector also stands for no controller; hasRunController tells the two apart.
        return GameManager::instance ? GameManager::instance->PlayerStartPosition : Engine::Vector3{};
    }

    bool hasRunState() const override { return GameAttribute::instance != nullptr; }
    float PlayerSpeed() const override { return GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f; }
    bool isBoardOn() const override { return GameAttribute::instance && GameAttribute::instance->isBoardOn; }
    bool isJetPackOn() const override { return GameAttribute::instance && GameAttribute::instance->isJetPackOn; }

    bool hasPlayer() const override { return Player() != nullptr; }
    bool isJumping() const override { return Player() && Player()->isJumping(); }
    // The run controller's view of its player carries no rolling flag; the
    // roll is then the player's own business.
    bool isRolling() const override { return false; }
    void SetRolling(bool) override {}

private:
    static IPlayerController* Player()
    {
        // Fetched anew for each question and not held, so a replaced playerInstance is seen at
        // once.
        return GameManager::instance ? GameManager::instance->playerInstance.get() : nullptr;
    }
};

}  // namespace

IRunView& RunView::Get()
{
    // Holds no state of its own, so one shared object, built on first use, is enough.
    static LiveRunView live;
    return current ? *current : live;
}
