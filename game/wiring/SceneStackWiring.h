#pragma once
// Gives the scene stack its "Loading" scene (one frame, then on to the scene
// the stack asked for) and makes the receiver of the Android side's
// messages, so both framework services work in the running game. Call once
// after the scenes are registered. Main thread; never fails.

namespace SceneStackWiring {

void Install();

}  // namespace SceneStackWiring
