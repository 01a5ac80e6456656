#pragma once
// The map's level-up effect in place of a particle system: played, its
// sparks fly out of the new level's node in a ring, rise a little and shrink
// away, and after kSeconds the effect hides itself, so nothing of it stays
// over the path. It runs on real time, as the map's other effects do.
// Main thread. Failure: none; an effect without sparks only hides itself.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

class LevelUpBurst : public Engine::Component {
public:
    static constexpr float kSeconds = 0.7f;

    // The sparks, children of this object; each flies out at its own angle
    // round the ring, in the order given.
    std::vector<Engine::ObjectRef<Engine::GameObject>> sparks;
    // How far the sparks fly, how high they rise on the way and how big they
    // start, in the effect's local units: short of the next node, so the
    // path stays in sight.
    float reach = 0.26f;
    float rise = 0.12f;
    float sparkSize = 0.08f;

    // Starts the burst from its beginning, also while one is under way.
    void Play();
    bool isPlaying() const { return elapsed_ >= 0.0f; }

    void Update() override;
    std::string TypeName() const override { return "LevelUpBurst"; }

private:
    void Pose(float t);

    float elapsed_ = -1.0f;  // real seconds since Play; negative when idle
};
