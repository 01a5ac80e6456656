#pragma once
// The mystery-box popup's widgets over the run's interface: a dark veil, a
// card with the box in its type's colour, the reward picture and counter,
// the instruction, the continue and double-up buttons and the bonus line.
// The popup registers itself as the interface's mystery-box link. Main
// thread. Failure: none; a missing atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}
class MysteryBoxPanelScript;

namespace MysteryBoxAssembly {

// Builds the popup under `uiRoot`, closed, and returns its script.
MysteryBoxPanelScript* Build(Engine::GameObject* uiRoot);

}  // namespace MysteryBoxAssembly
