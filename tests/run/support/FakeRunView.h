/*
 * Installs itself as the current run view while it exists and answers from its fields. The
 * defaults are an ordinary run in progress.
 */
#pragma once
// A run as the camera and the animation drivers see it, set field by field.

#include "run/controller/RunView.h"

struct FakeRunView : IRunView {
    bool controller = true;
    bool menuOrStore = false;
    bool inGame = true;
    bool infinite = false;
    Engine::Vector3 start;
    bool runState = true;
    float speed = 10.0f;
    bool boardOn = false;
    bool jetPackOn = false;
    bool player = true;
    bool jumping = false;
    bool rolling = false;

    FakeRunView() { RunView::current = this; }
    ~FakeRunView() override
    {
        // Clears the pointer only if it is still this view's. If a second view was created later,
        // destroying the first leaves the second in place.
        if (RunView::current == this) {
            RunView::current = nullptr;
        }
    }

    bool hasRunController() const override { return controller; }
    bool inMenuOrStore() const override { return menuOrStore; }
    bool isInGame() const override { return inGame; }
    bool AllowInfiniteRun() const override { return infinite; }
    Engine::Vector3 PlayerStartPosition() const override { return start; }
    bool hasRunState() const override { return runState; }
    float PlayerSpeed() const override { return speed; }
    bool isBoardOn() const override { return boardOn; }
    bool isJetPackOn() const override { return jetPackOn; }
    bool hasPlayer() const override { return player; }
    bool isJumping() const override { return jumping; }
    bool isRolling() const override { return rolling; }
    // Writes the same field that isRolling reads, so a test can see a driver ending the roll.
    void SetRolling(bool value) override { rolling = value; }
};
