#pragma once
// The home's live-event button: while an event is current it shows, carries
// the time left ("5hrs left") and the type's icon, and opens the event popup
// when tapped; `time` is the running "hh:mm:ss" the popup and the outfit and
// board screens read through `instance`. While no event is current the home
// asks the server for events every kEventFetchSeconds of counted frames.
// UpdateTryouts ends lapsed try-outs and dresses the run's figure again.
//
// Main thread; one per scene, `instance` is the last one created. Failure: a
// timed fetch that fails, or whose reply never comes within another
// kEventFetchSeconds, is logged and the timed refetch goes on; nothing throws.
// Invariant: at most one timed fetch is waited for; a reply to an older one
// is ignored.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Orvel::QuormKodran::Missions {

class GameEventsPopup;

class GameEventsManager : public Engine::Component {
public:
    static inline GameEventsManager* instance = nullptr;

    static constexpr float kEventFetchSeconds = 600.0f;
    static constexpr int kEventFetchCount = 50;
    static constexpr const char* kEndedTime = "OO:OO:00";

    // The server's events request; `done` gets whether a reply came back.
    // Unset: the server API's GetEvents.
    struct Services {
        std::function<void(int count, std::function<void(bool replied)> done)> getEvents;
    };
    static Services& services();

    Engine::ObjectRef<Engine::GameObject> EventButton;
    Engine::ObjectRef<GameEventsPopup> EventPopup;
    Engine::ObjectRef<Engine::UILabel> EvtBtnLabel;

    int seconds = 0;
    int minutes = 0;
    int hours = 0;
    int days = 0;  // kept with the split; nothing reads it
    std::string time;
    bool showTimerCountdown = true;
    bool isFetchingEvents = false;
    float eventFetchTimeSeconds = 0.0f;
    bool isShownOnce = false;

    void ShowTimeLeft();
    static void UpdateTryouts();
    void ShowEventButton();
    void UpdateEventButton();
    void EventButtonTapped();
    void HandleEventAvailable();
    void ShowCurrentEvent();

    // The button's label for a remaining time: "1hr left", "5mins left", "0sec left".
    static std::string ButtonText(std::int64_t remaining);
    // "{0:00}:{1:00}:{2:00}" of whole hours (days counted in), minutes and seconds.
    static std::string CountdownText(std::int64_t remaining);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameEventsManager"; }

private:
    // The home is what the player sees: the menu state, no run, no map over it.
    static bool OnHome();
    bool ButtonShown() const;
    void HideButton();
    void FetchEvents();

    std::optional<std::uint64_t> eventHandler_;
    // The event the button was last decorated for.
    std::optional<std::string> decoratedId_;
    std::uint64_t fetchRequest_ = 0;
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
