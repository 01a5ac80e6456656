#pragma once
// The scene's sound manager: its object (the music source), a child source
// for effects and one for the loop, and the clip table naming every sound
// the game asks for with its file under "Sounds/". Also registers the
// cutscenes' sound track and lends the character animation its laugh. Main
// thread; building it twice leaves the first manager in charge.

#include "world/SoundManager.h"

#include <vector>

namespace SoundWiring {

// The names callers use and the files that answer them.
std::vector<AudioClipSet> ClipTable();
// Creates the manager's object in the current scene and returns it.
Engine::GameObject* Build();

}  // namespace SoundWiring
