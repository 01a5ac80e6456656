#pragma once
// The ad prompts' widget tree, beside the other popups: the watch-ad prompt
// the popup registry opens for a placement, and the partner app's popup,
// which only the scene opens. Both start closed; back presses their close
// button. Main thread. Failure: none; a missing atlas draws the frames as nothing.

class PopupManager;

namespace Engine {
class GameObject;
}

// Builds both under `parent` and hands `popups` its watch-ad prompt.
void BuildAdPrompts(Engine::GameObject* parent, PopupManager& popups);
