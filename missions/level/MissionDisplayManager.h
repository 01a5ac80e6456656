#pragma once
// The in-run mission banner: one mission row that slides in with the mission
// in play, for a moment at a run's start and held on the result of an endless
// run. A show with the hide pending restarts the wait, so every banner stays
// its full `hideTime`; a hide cancels the wait. While it shows, its text
// follows the mission's progress. `instance` is the last one created; it is
// also the interface's banner link. Main thread. Failure: none; without a
// banner row or a mission to show nothing happens.

#include "missions/level/MissionItemScript.h"
#include "ui/run/RunUILinks.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIWidget.h"

#include <memory>
#include <string>

namespace Orvel::QuormKodran::Missions {

class MissionDisplayManager : public Engine::Component, public IRunMissionBanner {
public:
    static constexpr float kDefaultHideTime = 1.0f;
    static inline MissionDisplayManager* instance = nullptr;

    Engine::ObjectRef<MissionItemScript> CurrentMission;
    // The widget whose size the banner takes.
    Engine::ObjectRef<Engine::UIWidget> AnchorWidget;
    float hideTime = kDefaultHideTime;  // game seconds

    void HandleOnDimensionsChanged();
    bool isShowing() const { return showing_; }
    bool isHidePending() const;

    // ---- IRunMissionBanner ----
    void ShowCurrentMission(bool shouldHide, bool shouldAnim) override;
    void ShowMission(bool shouldHide, std::shared_ptr<IRunMission> mission) override;
    void HideCurrentMission() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MissionDisplayManager"; }

private:
    void Present(bool shouldHide, bool anim);

    bool showing_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
