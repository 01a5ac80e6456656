#pragma once
// The two outfit popups' widget trees: the unlocked-outfit popup (picture,
// name, claim and skip) and the Facebook free gift (the offered outfit, a
// connect button, close and "AWESOME"). Both draw in popup panels, and the
// popup registry and the home's GIFT button open them. Main thread. Failure:
// none; without a registry only the home's button reaches the gift.

namespace Engine {
class GameObject;
}  // namespace Engine

namespace OutfitPopupsAssembly {

// Builds both under `uiRoot`, closed, and hands them to the registry and the home.
void Build(Engine::GameObject* uiRoot);

}  // namespace OutfitPopupsAssembly
