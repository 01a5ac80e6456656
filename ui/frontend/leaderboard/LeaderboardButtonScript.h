#pragma once
// The home screen's leaderboard button: the run's score multiplier ("x2")
// and the player's best distance. Filled when created, whenever shown, and
// when the home refreshes its multiplier. Main thread. Failure: a missing
// label is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class UILabel;
}

class LeaderboardButtonScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UILabel> lbl_Multiplayer;
    Engine::ObjectRef<Engine::UILabel> lbl_PlayerScore;

    void UpdateData();
    // "x" and the multiplier cut to a whole number: 2.9 shows "x2".
    static std::string MultiplierText(float multiplier);

    void Start() override { UpdateData(); }
    void OnEnable() override { UpdateData(); }
    std::string TypeName() const override { return "LeaderboardButtonScript"; }
};
