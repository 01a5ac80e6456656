#pragma once
// The language popup: two exclusive toggles, English and Hinglish, that show
// the player's language flag whenever the popup opens and change it when the
// player taps one. A change is stored and announced on
// "//settings/language_selected" with `language` = "english" or "hinglish".
// Main thread. Failure: none; a missing toggle is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class GameObject;
class UIToggle;
}  // namespace Engine

class LanguagePopupScript : public Engine::Component {
public:
    // Set by the scene; each carries a toggle.
    Engine::ObjectRef<Engine::GameObject> EnglishButton;
    Engine::ObjectRef<Engine::GameObject> HinglishButton;

    LanguagePopupScript();

    // Stores the English toggle's value as the language and announces it.
    void LanguageButtonOnTap();
    // The scene's binding of both toggles to LanguageButtonOnTap; call it
    // again after changing the fields.
    void BindToggles();

    void OnEnable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LanguagePopupScript"; }

private:
    struct Binding {
        Engine::ObjectRef<Engine::UIToggle> toggle;
        int id = 0;
    };
    void Unbind();

    Binding bindings_[2];
};
