/*
 * Fills the event popup from a GameEvent, shows it and keeps its timer label in step with the
 * manager's time string. ShowEvent stores the event in CurrentEvent before it paints the widgets
 * and activates the object, because the countdown and the button handlers read the event from
 * there. While the countdown flag is set, Update copies the time per frame and closes the popup
 * once EventManager's current event has another id. Both buttons end in Close, which deactivates
 * the object and leaves CurrentEvent in place.
 */
#include "missions/events/GameEventsPopup.h"

#include "missions/events/EventLink.h"
#include "missions/events/EventManager.h"
#include "missions/events/EventTypes.h"
#include "missions/events/GameEvent.h"
#include "missions/events/GameEventsManager.h"

#include "economy/boards/Board.h"
#include "economy/boards/BoardManager.h"
#include "framework/util/Util.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "profile/GameElementManager.h"
#include "profile/ProfileServices.h"
#include "ui/run/RunUIManager.h"

#include <string>

namespace Orvel::QuormKodran::Missions {

namespace {

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (Engine::GameObject* go = object.get()) {
        go->SetActive(value);
    }
}

void SetText(const Engine::ObjectRef<Engine::UILabel>& label, const std::string& text)
{
    if (Engine::UILabel* l = label.get()) {
        l->SetText(text);
    }
}

// A missing button object, or one without a UIButton, is skipped silently. The click handler holds
// an ObjectRef instead of a raw pointer, so a tap that arrives after the popup is gone does
// nothing.
void Bind(Engine::GameObject* button, GameEventsPopup* popup, void (GameEventsPopup::*handler)())
{
    auto* widget = button ? button->GetComponent<Engine::UIButton>() : nullptr;
    if (!widget) {
        return;
    }
    Engine::ObjectRef<GameEventsPopup> self = popup;
    Engine::EventDelegate::Add(widget->onClick, [self, handler] {
        if (GameEventsPopup* p = self.get()) {
            (p->*handler)();
        }
    });
}

// Without a manager this gives an empty string, so the timer label goes blank.
std::string ManagerTime()
{
    const GameEventsManager* manager = GameEventsManager::instance;
    return manager ? manager->time : std::string();
}

}  // namespace

void GameEventsPopup::Start()
{
    // Keeps a repeated Start from adding the tap handlers a second time.
    if (bound_) {
        return;
    }
    bound_ = true;
    Bind(CloseButton.get(), this, &GameEventsPopup::CloseButtonTapped);
    Bind(ActionButton.get(), this, &GameEventsPopup::ActionButtonTapped);
}

bool GameEventsPopup::IsShown() const { return gameObject()->activeSelf(); }

void GameEventsPopup::ShowEvent(std::shared_ptr<GameEvent> event)
{
    // Stored before the null check: a null event clears CurrentEvent but leaves the widgets and
    // the popup's visibility as they were.
    CurrentEvent = std::move(event);
    if (!CurrentEvent) {
        return;
    }
    const GameEvent& e = *CurrentEvent;
    const bool tryNow = e.IsType(EventTypes::Tryout) || e.IsType(EventTypes::RewardMultiplier);
    SetActive(PopupIcon, tryNow);
    SetText(ActionButtonLabel, tryNow ? "Try Now!" : "Play Now!");
    SetText(DescLabel, e.Description().value_or(""));
    SetText(EvtTypeLabel, e.Title().value_or(""));
    SetText(SubHeaderLabel, e.SubTitle().value_or(""));
    ShowIcon(e);

    // A reward multiplier takes kOtherColour, although it shows a number below just as a
    // multiplier does.
    const char* colour = e.IsType(EventTypes::Tryout)       ? kTryoutColour
                         : e.IsType(EventTypes::Multiplier) ? kMultiplierColour
                                                            : kOtherColour;
    if (Engine::UISprite* bg = BG.get()) {
        bg->SetColor(Orvel::Util::GetColorByCode(colour).value);
    }
    const bool multiplier = e.IsType(EventTypes::Multiplier);
    const bool reward = e.IsType(EventTypes::RewardMultiplier);
    if (Engine::UILabel* label = MultiplierLabel.get()) {
        label->gameObject()->SetActive(multiplier || reward);
        // An integer value of 5 reads "+5" for a multiplier and "5X" for a reward multiplier; for
        // other types the label is hidden.
        const std::string value = std::to_string(e.Data()->Value());
        label->SetText(multiplier ? "+" + value : value + "X");
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->Note({{"e", "event_popup"}, {"id", e.Id().value_or("")}});
    }
    gameObject()->SetActive(true);
    // Shown again while already open, the countdown starts from this event.
    ShowTimeLeft();
}

// Uses one of two sprites: the try-out sprite for a character try-out, the ordinary one for the
// rest. Both are hidden first so that the icon of an event shown earlier cannot stay beside the
// new one.
void GameEventsPopup::ShowIcon(const GameEvent& e)
{
    Engine::UISprite* tryout = TryoutIconSprite.get();
    Engine::UISprite* icon = EvtIconSprite.get();
    if (tryout) {
        tryout->gameObject()->SetActive(false);
    }
    if (icon) {
        icon->gameObject()->SetActive(false);
    }
    const std::string id = e.Data()->Id().value_or("");
    // An empty or unknown id leaves the type empty, which leads to the ordinary sprite with the
    // event's own icon.
    const auto element = id.empty() ? nullptr : GameElementManager::GetGameElementById(id);
    const std::string type = element ? element->Type().value_or("") : "";
    if (e.IsType(EventTypes::Tryout) && type == "character") {
        if (tryout) {
            tryout->SetSpriteName(e.Icon());
            tryout->gameObject()->SetActive(true);
            tryout->MakePixelPerfect();
            // Set from one, not multiplied onto the current scale, so showing the popup repeatedly
            // stays at 1.6 and does not grow.
            tryout->transform().SetLocalScale(Engine::Vector3::one() * kTryoutIconScale);
        }
        // Returns even when the try-out sprite is missing; a character try-out does not fall back
        // to the ordinary icon.
        return;
    }
    if (!icon) {
        return;
    }
    std::string sprite = e.Icon();
    if (type == "frisbee") {
        // A board shows its own image; if the id finds no board, the event's icon stays.
        if (const auto board = BoardManager::GetBoardById(id)) {
            sprite = board->Image();
        }
    }
    icon->SetSpriteName(sprite);
    icon->gameObject()->SetActive(true);
    icon->MakePixelPerfect();
}

void GameEventsPopup::OnEnable() { ShowTimeLeft(); }

void GameEventsPopup::ShowTimeLeft()
{
    if (!IsShown() || !CurrentEvent) {
        return;
    }
    SetText(TimerLabel, ManagerTime());
    // An event ending exactly now counts as over. The flag gates all of Update, so when it is
    // false neither the text refresh nor the check for a newer event runs.
    showTimerCountdown = CurrentEvent->EndTime() > ProfileServices::Now();
}

void GameEventsPopup::Update()
{
    if (!showTimerCountdown) {
        return;
    }
    SetText(TimerLabel, ManagerTime());
    const auto current = EventManager::CurrentEvent();
    // Having no current event at all does not close the popup; it takes a current event with a
    // different id.
    if (current && CurrentEvent && current->Id() != CurrentEvent->Id() && IsShown()) {
        Close();
    }
}

void GameEventsPopup::ActionButtonTapped()
{
    // A reference of its own keeps the event alive through the calls below, even if one of them
    // replaces CurrentEvent.
    const std::shared_ptr<GameEvent> event = CurrentEvent;
    if (event) {
        const bool followed = EventLink::Follow(*event);
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->Note({{"e", "event_action"}, {"id", event->Id().value_or("")}, {"followed", followed}});
        }
        // Play is pressed for these two types whatever Follow returned.
        if (event->IsType(EventTypes::Multiplier) || event->IsType(EventTypes::Mystery)) {
            if (RunUIManager* ui = RunUIManager::instance) {
                ui->MainMenuPlayTapped();
            }
        }
    }
    Close();
}

void GameEventsPopup::CloseButtonTapped() { Close(); }

void GameEventsPopup::Close() { gameObject()->SetActive(false); }

}  // namespace Orvel::QuormKodran::Missions
