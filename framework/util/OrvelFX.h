#pragma once
// Small interface effects shared by screens. PianoEffect pops a group of
// objects one after another in random order, each growing from the initial
// to the middle scale and settling to the end scale, one delay apart (keys
// struck along a keyboard). Main thread. Absent objects are skipped.

#include <vector>

namespace Engine {
class GameObject;
class TweenScale;
}  // namespace Engine

namespace Orvel {

class OrvelFX {
public:
    // Each object gets two scale tweens that remove themselves when done:
    // the grow (ease in-out, 0.8 of the duration) and the settle (0.2).
    static void PianoEffect(const std::vector<Engine::GameObject*>& objects, float initialScale, float middleScale,
                            float endScale, float duration, float delay);
    static void PlayScales(const std::vector<Engine::TweenScale*>& tweens);
};

}  // namespace Orvel
