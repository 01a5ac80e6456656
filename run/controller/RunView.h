#pragma once
// How the follow camera and the character's animation drivers see the run:
// the run controller's state, the run state's speed and ride flags, and the
// player's motion flags. By default it reads the live GameManager::instance,
// GameAttribute::instance and the controller's playerInstance, each missing
// one reading as absent; tests (and tools) set RunView::current to a view of
// their own. Main thread only.

#include "platform/engine/Vector3.h"

class IRunView {
public:
    virtual ~IRunView() = default;

    // Run controller.
    virtual bool hasRunController() const = 0;
    virtual bool inMenuOrStore() const = 0;  // m_GameState is Menu or Store
    virtual bool isInGame() const = 0;
    virtual bool AllowInfiniteRun() const = 0;
    virtual Engine::Vector3 PlayerStartPosition() const = 0;

    // Run state.
    virtual bool hasRunState() const = 0;
    virtual float PlayerSpeed() const = 0;
    virtual bool isBoardOn() const = 0;
    virtual bool isJetPackOn() const = 0;

    // The run controller's player (playerInstance).
    virtual bool hasPlayer() const = 0;
    virtual bool isJumping() const = 0;
    virtual bool isRolling() const = 0;
    virtual void SetRolling(bool value) = 0;
};

struct RunView {
    // A view set in place of the live one; null for the live one.
    static inline IRunView* current = nullptr;
    static IRunView& Get();
};
