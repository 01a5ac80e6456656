#pragma once
// The live-event popup the home's event button opens: the event's title,
// subtitle, description, icon, multiplier and running countdown (the
// manager's `time`), and an action that follows the event's deep link
// through EventLink, then, for a multiplier or mystery event, presses the
// home's play. Closes itself when another event takes over. Main thread.
// Failure: none thrown; a refused link is logged and only closes the popup.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <memory>

namespace Orvel::QuormKodran::Missions {

class GameEvent;

class GameEventsPopup : public Engine::Component {
public:
    static constexpr const char* kTryoutColour = "436BFFFF";
    static constexpr const char* kMultiplierColour = "FF2121FF";
    static constexpr const char* kOtherColour = "9B5ADFFF";
    static constexpr float kTryoutIconScale = 1.6f;

    Engine::ObjectRef<Engine::UILabel> TimerLabel, SubHeaderLabel, EvtTypeLabel, DescLabel, ActionButtonLabel,
        MultiplierLabel;
    Engine::ObjectRef<Engine::UISprite> EvtIconSprite, TryoutIconSprite, BG;
    Engine::ObjectRef<Engine::GameObject> ActionButton, CloseButton, PopupIcon;
    std::shared_ptr<GameEvent> CurrentEvent;
    bool showTimerCountdown = false;
    float countdownTimer = 0.0f;  // a timer the popup keeps and nothing reads

    void ShowEvent(std::shared_ptr<GameEvent> event);
    void Close();
    void ShowTimeLeft();
    void ActionButtonTapped();
    void CloseButtonTapped();
    bool IsShown() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "GameEventsPopup"; }

private:
    void ShowIcon(const GameEvent& event);
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
