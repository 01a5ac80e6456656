#pragma once
// The box on the mystery-box card: a body and a lid in the colour of the
// box's type, whose opening is a short lift-and-tilt of the lid. It only
// moves its own pieces; the popup decides when it opens. Main thread.
// Failure: none; a missing body or lid is simply not drawn or moved.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string>

namespace Engine {
class GameObject;
class UIWidget;
}  // namespace Engine

class MysteryBoxScript : public Engine::Component {
public:
    // The lid's rest and open poses, local to the box.
    static constexpr float kLidRestY = 0.0f;
    static constexpr float kLidOpenRise = 90.0f;
    static constexpr float kLidOpenTilt = -20.0f;
    static constexpr float kOpenSeconds = 0.35f;

    // The pieces that take the type's colour, and the lid that opens.
    Engine::ObjectRef<Engine::UIWidget> body;
    Engine::ObjectRef<Engine::UIWidget> bodyShade;
    Engine::ObjectRef<Engine::UIWidget> lidFace;
    Engine::ObjectRef<Engine::GameObject> lid;

    bool isBoxOpened = false;

    // The type's look: the body in the colour, the shade and lid a little darker and lighter.
    void UpdateBox(Engine::Color texture);
    // Closed, at rest, the opening stopped.
    void ResetBox();
    // Plays the lid's opening from its start.
    void PlayOpening();
    bool IsOpeningPlaying() const { return opening_; }

    std::string TypeName() const override { return "MysteryBoxScript"; }

private:
    Engine::Routine Opening();
    void PoseLid(float factor);

    bool opening_ = false;
    Engine::Coroutine openingRoutine_;
};
