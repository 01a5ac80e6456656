#pragma once
// Brings the player's saved state into a usable form on the first frame of
// the game: the first-run profile on a first run, otherwise the save's
// integrity check, which wipes a tampered save and starts afresh. Stands in
// for the splash screen's share of start-up until the splash arrives.

#include "platform/engine/Component.h"

class SavedStateLoader : public Engine::Component {
public:
    void Start() override;
    bool wasFirstRun() const { return firstRun_; }
    bool wasReset() const { return reset_; }

private:
    bool firstRun_ = false;
    bool reset_ = false;
};
