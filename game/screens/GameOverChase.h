#pragma once
// Sets up the result screen's chase tableau: after a catch the hero runs in
// towards the camera with the chaser close behind, in the looks the outfit
// catalogue gives each role. Main thread, once per assembly. Nothing fails:
// an outfit without a figure stages the hero alone.

class GameOverPanelScript;

namespace GameOverChase {

void Stage(GameOverPanelScript& panel);

}  // namespace GameOverChase
