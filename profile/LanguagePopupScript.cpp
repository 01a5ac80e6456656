#include "profile/LanguagePopupScript.h"

#include "profile/PlayerProfile.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIToggle.h"

namespace {

Engine::UIToggle* ToggleOf(const Engine::ObjectRef<Engine::GameObject>& button)
{
    Engine::GameObject* object = button.get();
    return object ? object->GetComponent<Engine::UIToggle>() : nullptr;
}

}  // namespace

LanguagePopupScript::LanguagePopupScript()
{
    RegisterMethod("LanguageButtonOnTap", [this] { LanguageButtonOnTap(); });
}

void LanguagePopupScript::OnEnable()
{
    const bool english = PlayerProfile::IsLanguageEnglish();
    // Showing the stored choice is not a choice: no change handlers, so
    // opening the popup neither rewrites the flag nor announces it.
    if (Engine::UIToggle* toggle = ToggleOf(EnglishButton)) {
        toggle->Set(english, false);
    }
    if (Engine::UIToggle* toggle = ToggleOf(HinglishButton)) {
        toggle->Set(!english, false);
    }
}

void LanguagePopupScript::OnDestroy() { Unbind(); }

void LanguagePopupScript::LanguageButtonOnTap()
{
    Engine::UIToggle* englishToggle = ToggleOf(EnglishButton);
    if (englishToggle == nullptr) {
        return;
    }
    PlayerProfile::SetIsLanguageEnglish(englishToggle->value());
    const bool english = PlayerProfile::IsLanguageEnglish();
    Orvel::MessageBroker::Publish(Orvel::Messages::SettingsLanguageSelected, "language",
                                  english ? "english" : "hinglish");
}

void LanguagePopupScript::BindToggles()
{
    Unbind();
    Engine::UIToggle* toggles[2] = {ToggleOf(EnglishButton), ToggleOf(HinglishButton)};
    for (int i = 0; i < 2; ++i) {
        if (toggles[i] == nullptr) {
            continue;
        }
        // A tap on the other language turns one toggle off and then the
        // tapped one on; answering only the one turned on makes it one choice,
        // made once both toggles show it.
        Engine::ObjectRef<LanguagePopupScript> self(this);
        bindings_[i].toggle = toggles[i];
        bindings_[i].id = Engine::EventDelegate::Add(toggles[i]->onChange, [self] {
            Engine::UIToggle* changed = Engine::UIToggle::current();
            if (LanguagePopupScript* popup = self.get(); popup && changed && changed->value()) {
                popup->LanguageButtonOnTap();
            }
        });
    }
}

void LanguagePopupScript::Unbind()
{
    for (Binding& binding : bindings_) {
        if (Engine::UIToggle* toggle = binding.toggle.get()) {
            Engine::EventDelegate::Remove(toggle->onChange, binding.id);
        }
        binding = {};
    }
}
