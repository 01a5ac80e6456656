#pragma once
// How the follow camera and the character's animation drivers see the run:
// the run controller's state, the run state's speed and ride flags, and the
// player's motion flags. The run controller's side provides one and sets
// RunView::current; tests set their own. With none set every reader falls
// back as if there were no run controller, no run state and no player.
// Main thread only.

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
    static inline IRunView* current = nullptr;
};
