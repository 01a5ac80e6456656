#pragma once
// The two free gift popups (the daily reward, and gifts from a notification
// or a live event's action), built in code under the popups' root and
// registered with the popup registry, which opens them. Each starts closed;
// only its button closes it, since the button is what grants. Main thread.
// Failure: none; a missing atlas draws the frames as nothing.

class PopupManager;

namespace Engine {
class GameObject;
}

void BuildGiftPopups(Engine::GameObject* root, PopupManager& popups);
