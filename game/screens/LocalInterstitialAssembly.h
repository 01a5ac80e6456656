#pragma once
// The result screen's local interstitials under the popups' root: the panel,
// the self-playing popup and the two cross-promotion cards (a character of
// another licence each, a countdown, a watch button and a close box), handed
// to the scene's LocalInterstitialManager. Main thread. Failure: none.

namespace Engine {
class GameObject;
}

void BuildLocalInterstitials(Engine::GameObject* parent);
