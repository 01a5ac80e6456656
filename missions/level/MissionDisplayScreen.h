#pragma once
// The mission card between the level map and the run: the run controller's
// current mission as its card picture and task, the hero dressed and shown
// by the camera, and play, back-to-map and replay-the-opening buttons. A
// first visit of a mission with an opening plays it before the run; after
// that play starts the run at once and the opening can be watched again.
// Main thread. Failure: none; without a run controller or a mission the
// card shows nothing to play and each button only hides it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class MissionDisplayScreen : public Engine::Component {
public:
    static constexpr std::string_view kTutorialMissionId = "MIS1";
    static constexpr std::string_view kTutorialText = "Complete the tutorial";
    static constexpr std::string_view kCardFolder = "MissionCards/";

    // Whether play is pressed for the player as soon as it shows (tests,
    // benchmarks); unset: never.
    static inline std::function<bool()> pressesPlayForPlayer;

    Engine::ObjectRef<Engine::GameObject> PlayButton;
    Engine::ObjectRef<Engine::GameObject> MapButton;
    Engine::ObjectRef<Engine::GameObject> VideoButton;
    Engine::ObjectRef<Engine::UILabel> MissionLabel;
    Engine::ObjectRef<Engine::UITexture> MissionTexture;
    // The buttons' row, optional: laid out again as the replay button comes
    // and goes, so the buttons shown stay centred.
    Engine::ObjectRef<Engine::UIGrid> ButtonGrid;

    // How play starts the run; unset, the opening's end is announced (or
    // the opening loaded) at once. The game waits for its track first.
    std::function<void()> startRun;

    bool IsShowing() const;
    void Show();
    void Hide();
    void PlayButtonTapped();
    void MapButtonTapped();
    void VideoButtonTapped();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "MissionDisplayScreen"; }

private:
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
