#pragma once
// The pause panel: its three buttons, the endless mode's daily word and the
// active mission set's completion, refreshed each time the panel shows. Main
// thread. Failure: every widget and service is optional; a step whose
// reference is missing is skipped.

#include "run/RunServices.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class UILabel;
class UIProgressBar;
class UIWidget;
}  // namespace Engine

class PausePanelScript : public Engine::Component {
public:
    static constexpr int kWordTop = 304;
    static constexpr int kWordBottom = -308;
    static constexpr int kPlainTop = 200;
    static constexpr int kPlainBottom = -200;

    Engine::ObjectRef<Engine::UILabel> InGameDailyMissionLabel;
    Engine::ObjectRef<Engine::GameObject> DailyMissionContainer;
    Engine::ObjectRef<Engine::UIProgressBar> CompletionSlider;
    Engine::ObjectRef<Engine::UILabel> CompletionLabel;
    Engine::ObjectRef<Engine::UIWidget> PauseBGWidget;
    Engine::ObjectRef<Engine::GameObject> SettingsButton;
    Engine::ObjectRef<Engine::GameObject> HomeButton;
    Engine::ObjectRef<Engine::GameObject> ResumeButton;
    // The settings screen comes with the front end; until then it is the
    // panel object that the settings button shows.
    Engine::ObjectRef<Engine::GameObject> SettingsPanel;

    const std::optional<RunDailyMission>& DailyMission() const { return dailyMission_; }
    // A non-empty mission refreshes the label at once.
    void SetDailyMission(std::optional<RunDailyMission> mission);

    void UpdateUI();
    void ShowWordChallenge(bool value);
    // "{0} % Complete" with the fraction in whole percent, rounded down.
    static std::string CompletionText(float fraction);

    void SettingsButtonTapped();
    void HomeButtonTapped();
    void ResumeButtonTapped();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "PausePanelScript"; }

private:
    std::optional<RunDailyMission> dailyMission_;
};
