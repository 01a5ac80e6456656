#pragma once
// One mission row or banner: the mission's progress text (its description
// once a single-run mission's run has a result), its row number or a check
// mark once it is done, and an optional level caption; a position tween, when
// there is one, slides it in from the left edge. Main thread. Failure: none;
// no mission leaves the row as it was, missing widgets are skipped.

#include "run/controller/RunMission.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"

#include <memory>
#include <string>

namespace Orvel::QuormKodran::Missions {

class MissionItemScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> CheckMark;
    Engine::ObjectRef<Engine::UILabel> IndexLabel;
    Engine::ObjectRef<Engine::UILabel> MissionLabel;
    Engine::ObjectRef<Engine::TweenPosition> ItemTween;
    Engine::ObjectRef<Engine::UIWidget> TweenContainer;
    Engine::ObjectRef<Engine::GameObject> LevelDisplay;
    Engine::ObjectRef<Engine::UILabel> LevelLabel;

    const std::shared_ptr<IRunMission>& MissionItem() const { return mission_; }
    void SetMissionItem(std::shared_ptr<IRunMission> mission);
    void UpdateDisplay();
    void ShowLevel(int level);
    void Show(bool anim);
    void Hide();
    void Reset();
    void UpdateContainer(int w, int h);

    std::string TypeName() const override { return "MissionItemScript"; }

private:
    std::shared_ptr<IRunMission> mission_;
};

}  // namespace Orvel::QuormKodran::Missions
