/*
 * Dresses the event button for the kind of event and keeps the constable's loop going. ShowBruntel
 * and ResetBruntel schedule each other by name through delayed calls, which is why Awake registers
 * both names. Reset hides the three icons and cancels both calls, so it has to run before a new
 * look is chosen; otherwise the previous icon and loop would carry on beside it.
 */
#include "missions/events/EventButtonScript.h"

#include "framework/util/Util.h"
#include "platform/widgets/UIButton.h"

namespace Orvel::QuormKodran::Missions {

namespace {

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (Engine::GameObject* go = object.get()) {
        go->SetActive(value);
    }
}

}  // namespace

void EventButtonScript::Awake()
{
    RegisterMethod("ShowBruntel", [this] { ShowBruntel(); });
    RegisterMethod("ResetBruntel", [this] { ResetBruntel(); });
}

void EventButtonScript::Colour(const char* code)
{
    const Engine::Color colour = Orvel::Util::GetColorByCode(code).value;
    if (Engine::UISprite* bg = BG.get()) {
        bg->SetColor(colour);
        // A button on the frame would bring back its old colours at the next
        // hover: the type's colour holds in every state.
        if (auto* button = bg->gameObject()->GetComponent<Engine::UIButton>()) {
            button->hover = colour;
            button->pressed = colour;
            button->SetDefaultColor(colour);
        }
    }
    if (Engine::UISprite* overlay = BGOverlay.get()) {
        overlay->SetColor(colour);
    }
}

// The colours stay as they were; the next Show call sets them.
void EventButtonScript::Reset()
{
    SetActive(Bruntel, false);
    SetActive(Speaker, false);
    SetActive(Signal, false);
    CancelInvoke("ResetBruntel");
    CancelInvoke("ShowBruntel");
}

void EventButtonScript::ShowBruntel()
{
    Colour(kMultiplierColour);
    SetActive(Bruntel, true);
    if (Engine::UITweener* animation = BruntelAnimation.get()) {
        animation->ResetToBeginning();
        animation->SetEnabled(true);
        animation->PlayForward();
    }
    // One full turn takes 0.8 + 5.0 = 5.8 seconds.
    Invoke("ResetBruntel", kBruntelPlaySeconds);
}

void EventButtonScript::ResetBruntel()
{
    if (Engine::UITweener* animation = BruntelAnimation.get()) {
        animation->SetEnabled(false);
        animation->ResetToBeginning();
    }
    if (Engine::GameObject* bruntel = Bruntel.get()) {
        // Set after the animation has been stopped and rewound, so the rest picture does not
        // depend on the frame it ended on.
        if (auto* sprite = bruntel->GetComponent<Engine::UISprite>()) {
            sprite->SetSpriteName(kBruntelRestSprite);
        }
    }
    Invoke("ShowBruntel", kBruntelRestSeconds);
}

void EventButtonScript::ShowSpeaker()
{
    Colour(kOtherColour);
    SetActive(Speaker, true);
}

void EventButtonScript::ShowSignal()
{
    Colour(kOtherColour);
    SetActive(Signal, true);
}

}  // namespace Orvel::QuormKodran::Missions
