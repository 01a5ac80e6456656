#pragma once
// The revive offer's widgets under the popups' root, and the local video's
// full-screen panel over everything, hooked into the ad facade; also fills
// the offer's mission facts from the missions subsystem. Main thread.
// Failure: none; a missing atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}
class ResumePopup;

// Builds both under `parent`; the offer starts closed and is returned.
ResumePopup* BuildResumePopup(Engine::GameObject* parent);
