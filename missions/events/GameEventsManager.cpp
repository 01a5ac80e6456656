/*
 * Keeps the home's event button in step with the event in force and asks the server for events
 * while there is none. Update drives ShowTimeLeft, which either counts towards the next fetch or
 * writes the countdown and goes on to ShowEventButton. That one shows the button and has it
 * decorated for the event; a tap opens the popup, and hiding the button closes it. The methods ask
 * EventManager::CurrentEvent afresh instead of holding an event, so a reload or an expiry shows at
 * the next call.
 */
#include "missions/events/GameEventsManager.h"

#include "missions/events/EventButtonScript.h"
#include "missions/events/EventManager.h"
#include "missions/events/EventTypes.h"
#include "missions/events/GameEventsPopup.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "run/controller/GameManager.h"
#include "server/QuormKodranTarvoApi.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/run/RunUIManager.h"

#include <cstdio>

namespace Orvel::QuormKodran::Missions {

namespace {

constexpr std::int64_t kSecondsPerHour = 3'600;
constexpr std::int64_t kSecondsPerMinute = 60;

// A getEvents function set in services() takes the place of the server call.
void GetEvents(std::function<void(bool)> done)
{
    if (const auto& get = GameEventsManager::services().getEvents) {
        get(GameEventsManager::kEventFetchCount, std::move(done));
        return;
    }
    Orvel::Api::QuormKodranTarvoApi::GetEvents(
        GameEventsManager::kEventFetchCount, [done = std::move(done)](const std::optional<Engine::Json>& result) {
            // `done` may be empty, as when an ended event asks for new ones. It learns only
            // whether a reply came, not what was in it.
            if (done) {
                done(result.has_value());
            }
        });
}

// The "s" starts at two: 1 gives "1hr left", 2 gives "2hrs left", and 0 gives "0sec left".
std::string Plural(std::int64_t n, const char* unit)
{
    return std::to_string(n) + unit + (n >= 2 ? "s" : "") + " left";
}

void Note(Engine::Json entry)
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->Note(std::move(entry));
    }
}

}  // namespace

// One shared set, returned by reference so that a caller can replace its entries.
GameEventsManager::Services& GameEventsManager::services()
{
    static Services s;
    return s;
}

// ---------------------------------------------------------------- texts

std::string GameEventsManager::ButtonText(std::int64_t remaining)
{
    // A time already past counts as 0. Only the largest unit that fits is shown, rounded down:
    // 7325 seconds read "2hrs left", 125 read "2mins left" and 45 read "45secs left".
    const std::int64_t left = remaining > 0 ? remaining : 0;
    const std::int64_t h = left / kSecondsPerHour;
    const std::int64_t m = left % kSecondsPerHour / kSecondsPerMinute;
    if (h >= 1) {
        return Plural(h, "hr");
    }
    if (m >= 1) {
        return Plural(m, "min");
    }
    return Plural(left % kSecondsPerMinute, "sec");
}

std::string GameEventsManager::CountdownText(std::int64_t remaining)
{
    // Hours are not folded into days: 7325 seconds give "02:02:05" and 90000 give "25:00:00".
    const std::int64_t left = remaining > 0 ? remaining : 0;
    // Roomy enough for the largest 64-bit input: 16 digits of hours, six characters for the rest
    // and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / kSecondsPerHour),
                  static_cast<long long>(left % kSecondsPerHour / kSecondsPerMinute),
                  static_cast<long long>(left % kSecondsPerMinute));
    return text;
}

// ---------------------------------------------------------------- life cycle

void GameEventsManager::Awake() { instance = this; }

void GameEventsManager::OnDestroy()
{
    if (eventHandler_) {
        Orvel::Api::QuormKodranTarvoApi::RemoveOnEventAvailable(*eventHandler_);
        eventHandler_.reset();
    }
    // A manager that woke later may already have taken the place; its pointer must survive this
    // one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameEventsManager::Start()
{
    // Guards against a second Start adding a second tap handler; the test on eventHandler_ below
    // does the same for the server's notice.
    if (!bound_) {
        bound_ = true;
        if (Engine::GameObject* button = EventButton.get()) {
            // The button's parts may sit below the object that shows and hides.
            if (auto* widget = button->GetComponentInChildren<Engine::UIButton>(true)) {
                Engine::ObjectRef<GameEventsManager> self = this;
                Engine::EventDelegate::Add(widget->onClick, [self] {
                    if (GameEventsManager* manager = self.get()) {
                        manager->EventButtonTapped();
                    }
                });
            }
        }
    }
    // Hidden before the first ShowTimeLeft, so that the button comes up through ShowEventButton
    // and gets its look there.
    if (Engine::GameObject* button = EventButton.get()) {
        button->SetActive(false);
    }
    if (!eventHandler_) {
        Engine::ObjectRef<GameEventsManager> self = this;
        eventHandler_ = Orvel::Api::QuormKodranTarvoApi::AddOnEventAvailable([self] {
            if (GameEventsManager* manager = self.get()) {
                manager->HandleEventAvailable();
            }
        });
    }
    UpdateTryouts();
    ShowTimeLeft();
}

void GameEventsManager::Update()
{
    const GameManager* manager = GameManager::instance;
    // The countdown runs in any state but GamePlay; whether the button may show is settled later
    // by OnHome.
    if (showTimerCountdown && manager && manager->m_GameState != GameState::GamePlay && manager->AllowInfiniteRun) {
        ShowTimeLeft();
        return;
    }
    // Outside endless runs the countdown stands still, but the button shown
    // by the home's last showing still leaves with the home.
    if (ButtonShown() && !OnHome()) {
        HideButton();
    }
}

// ---------------------------------------------------------------- countdown and timed fetch

void GameEventsManager::ShowTimeLeft()
{
    const auto event = EventManager::CurrentEvent();
    if (!event || PlayerProfile::ShouldShowTutorial()) {
        // A player still due the tutorial is treated as having no event. The timer adds up only on
        // this path, and FetchEvents is what sets it back to zero.
        eventFetchTimeSeconds += Engine::Time::deltaTime;
        if (ButtonShown()) {
            HideButton();
        }
        if (eventFetchTimeSeconds >= kEventFetchSeconds) {
            // A reply that never came counts as a failed fetch: the next one
            // goes out rather than leaving the home without events for good.
            if (isFetchingEvents) {
                Engine::Debug::LogWarning("[GameEventsManager] no reply to the events request; asking again");
            }
            FetchEvents();
        }
        return;
    }
    const std::int64_t remaining = event->EndTime() - ProfileServices::Now();
    const std::int64_t left = remaining > 0 ? remaining : 0;
    hours = static_cast<int>(left / kSecondsPerHour);
    minutes = static_cast<int>(left % kSecondsPerHour / kSecondsPerMinute);
    seconds = static_cast<int>(left % kSecondsPerMinute);
    // Taken from the total hours, which are not reduced: 90000 seconds give hours 25 and days 1.
    days = hours / 24;
    if (Engine::UILabel* label = EvtBtnLabel.get()) {
        label->SetText(ButtonText(remaining));
    }
    if (remaining <= 0) {
        time = kEndedTime;
        // The button's state makes this happen once: after it is hidden, later frames with the
        // ended event send no further request.
        if (ButtonShown()) {
            HideButton();
            GetEvents({});
            UpdateTryouts();
        }
        return;
    }
    time = CountdownText(remaining);
    ShowEventButton();
}

void GameEventsManager::FetchEvents()
{
    isFetchingEvents = true;
    eventFetchTimeSeconds = 0.0f;
    // Numbers the requests so that a late reply can be told apart. If request 2 goes out before
    // request 1 is answered, the answer to 1 finds the number at 2 and is dropped, leaving the
    // flag of request 2 alone.
    const std::uint64_t request = ++fetchRequest_;
    Engine::ObjectRef<GameEventsManager> self = this;
    GetEvents([self, request](bool replied) {
        GameEventsManager* manager = self.get();
        if (!manager || manager->fetchRequest_ != request) {
            return;
        }
        // Whatever the answer, the next timed fetch may go out.
        manager->isFetchingEvents = false;
        if (!replied) {
            Engine::Debug::LogWarning("[GameEventsManager] the events request failed; asking again later");
        }
    });
}

// ---------------------------------------------------------------- the button

bool GameEventsManager::OnHome()
{
    const GameManager* manager = GameManager::instance;
    // The map covers the home without hiding it: the button stays off there.
    const LevelMap* map = LevelMap::instance;
    return manager && manager->m_GameState == GameState::Menu && !manager->isInGame && !(map && map->isShowing());
}

bool GameEventsManager::ButtonShown() const
{
    const Engine::GameObject* button = EventButton.get();
    return button && button->activeSelf();
}

void GameEventsManager::HideButton()
{
    if (Engine::GameObject* button = EventButton.get()) {
        button->SetActive(false);
    }
    if (GameEventsPopup* popup = EventPopup.get()) {
        // The popup goes with the button, so it does not stay open over another screen or after
        // its event has ended.
        popup->Close();
    }
}

void GameEventsManager::ShowEventButton()
{
    const auto event = EventManager::CurrentEvent();
    if (!event || !OnHome()) {
        if (ButtonShown()) {
            HideButton();
        }
        return;
    }
    if (!ButtonShown()) {
        if (Engine::GameObject* button = EventButton.get()) {
            button->SetActive(true);
        }
        // Also records the event's id, so the comparison below does not decorate a second time in
        // the same call.
        UpdateEventButton();
        Note({{"e", "event_button"}, {"id", event->Id().value_or("")}});
    }
    // Another event took over: decorated once for its type, not every frame,
    // or the icon's animation would restart before it ever played.
    if (event->Id() != decoratedId_) {
        UpdateEventButton();
    }
}

void GameEventsManager::UpdateEventButton()
{
    const auto event = EventManager::CurrentEvent();
    const Engine::GameObject* button = EventButton.get();
    if (!event || !button) {
        return;
    }
    // Recorded even if the button carries no EventButtonScript; otherwise ShowEventButton would
    // search for one again every frame.
    decoratedId_ = event->Id();
    if (auto* look = button->GetComponentInChildren<EventButtonScript>(true)) {
        look->Reset();
        // The match is exact, so "REWARD_MULTIPLIER" gets the speaker.
        if (event->IsType(EventTypes::Multiplier)) {
            look->ShowBruntel();
        } else {
            look->ShowSpeaker();
        }
    }
}

void GameEventsManager::EventButtonTapped()
{
    const auto event = EventManager::CurrentEvent();
    GameEventsPopup* popup = EventPopup.get();
    if (!event || !ButtonShown() || !popup) {
        return;
    }
    // Set only when the popup really opens. A tap counts too, and after it ShowCurrentEvent no
    // longer opens the popup by itself.
    isShownOnce = true;
    popup->ShowEvent(event);
}

void GameEventsManager::ShowCurrentEvent()
{
    const GameManager* manager = GameManager::instance;
    // An attempt that finds no event or no visible button leaves isShownOnce false, so a later
    // call can still succeed.
    if (isShownOnce || !manager || manager->m_GameState != GameState::Menu) {
        return;
    }
    EventButtonTapped();
}

void GameEventsManager::HandleEventAvailable()
{
    // Refreshes the button at once, even while Update is holding the countdown still.
    UpdateTryouts();
    ShowTimeLeft();
}

void GameEventsManager::UpdateTryouts()
{
    GameElement::CheckAndUpdateCharacterRentStatus();
    GameElement::CheckAndUpdateBoardRentStatus();
    GameManager* manager = GameManager::instance;
    // The rent checks above run in any case; the outfit is put on again only when there is an
    // avatar to wear it, so that it follows what the profile holds after those checks.
    if (manager && manager->avatar()) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }
}

}  // namespace Orvel::QuormKodran::Missions
