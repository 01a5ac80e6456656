#pragma once
// The special-offer popup built in code under the interface's UI root: the
// header, the four layouts an offer can name, the countdown, and the action
// and close buttons; and the home's offer seams (the current offer and
// opening the popup). Main thread. Failure: none; an
// offer picture without art draws as a plain tile.

namespace Engine {
class GameObject;
}
class SpecialOffersUI;

namespace OfferPopupAssembly {

// Builds the popup closed under `uiRoot` and points the home's offer seams at it.
SpecialOffersUI* Build(Engine::GameObject* uiRoot);

}  // namespace OfferPopupAssembly
