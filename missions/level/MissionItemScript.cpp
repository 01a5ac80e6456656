/*
 * Fills one mission row and slides it in and out. SetMissionItem stores the mission and redraws at
 * once; later progress shows only when UpdateDisplay is called again. Show parks the container off
 * the left edge through Reset before it plays the tween or skips to its end, and Hide plays the
 * same tween backwards. UpdateContainer applies a new size and moves the tween's start with it,
 * using the same offset as Reset.
 */
#include "missions/level/MissionItemScript.h"

#include "missions/level/Mission.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

namespace Orvel::QuormKodran::Missions {

void MissionItemScript::SetMissionItem(std::shared_ptr<IRunMission> mission)
{
    mission_ = std::move(mission);
    UpdateDisplay();
}

void MissionItemScript::UpdateDisplay()
{
    if (!mission_) {
        return;
    }
    if (Engine::UILabel* label = MissionLabel.get()) {
        const Mission* level = Mission::FromRunMission(*mission_);
        const GameAttribute* run = GameAttribute::instance;
        // A single-run goal reads as its task once the run is over.
        const bool ended = run && run->GameResult != GameAttribute::Result::Null;
        // Without a GameAttribute the run counts as not ended, so the row keeps its live progress
        // text.
        if (level && level->Type() == MissionTypes::SingleRace && ended) {
            label->SetText(level->Description());
        } else {
            label->SetText(mission_->UpdateText());
        }
    }
    if (Engine::UILabel* index = IndexLabel.get()) {
        const Mission* level = Mission::FromRunMission(*mission_);
        index->SetText(std::to_string(level ? level->SortId() : 0));
        const bool done = mission_->IsComplete();
        index->gameObject()->SetActive(!done);
        // Number and mark swap places. The mark is reached only through the index label, so a row
        // without that label leaves it as it was.
        if (Engine::GameObject* mark = CheckMark.get()) {
            mark->SetActive(done);
        }
    }
}

// The number comes from the GameManager, or is 1 when there is none, whatever argument is passed.
void MissionItemScript::ShowLevel(int)
{
    if (!LevelDisplay) {
        return;
    }
    if (Engine::UILabel* label = LevelLabel.get()) {
        const GameManager* manager = GameManager::instance;
        label->SetText("LEVEL " + std::to_string(manager ? manager->Level : 1));
    }
}

void MissionItemScript::Show(bool anim)
{
    Engine::TweenPosition* tween = ItemTween.get();
    if (!tween) {
        return;
    }
    ShowLevel(0);
    Reset();
    tween->ResetToBeginning();
    if (anim) {
        tween->PlayForward();
    } else if (Engine::UIWidget* container = TweenContainer.get()) {
        // Without animation the container jumps straight to the tween's end position, undoing the
        // parking done by Reset.
        container->transform().SetLocalPosition(tween->to);
    }
}

void MissionItemScript::Hide()
{
    if (Engine::TweenPosition* tween = ItemTween.get()) {
        tween->PlayReverse();
    }
}

void MissionItemScript::Reset()
{
    if (!ItemTween) {
        return;
    }
    if (Engine::UIWidget* container = TweenContainer.get()) {
        Engine::Vector3 at = container->transform().localPosition();
        // A width of 300 puts x at -310; y and z keep their values.
        at.x = -static_cast<float>(container->width()) - 10.0f;
        container->transform().SetLocalPosition(at);
    }
}

void MissionItemScript::UpdateContainer(int w, int h)
{
    Engine::UIWidget* container = TweenContainer.get();
    if (!container) {
        return;
    }
    container->SetDimensions(w, h);
    if (Engine::TweenPosition* tween = ItemTween.get()) {
        tween->from = {-static_cast<float>(w) - 10.0f, 0.0f, 0.0f};
    }
    Engine::Vector3 at = container->transform().localPosition();
    // The width is read back from the widget rather than taken from w, so the position follows the
    // size the widget really has.
    at.x = -static_cast<float>(container->width()) - 10.0f;
    container->transform().SetLocalPosition(at);
    if (LevelDisplay) {
        if (auto* caption = LevelDisplay->GetComponent<Engine::UIWidget>()) {
            caption->UpdateAnchors();
        }
    }
}

}  // namespace Orvel::QuormKodran::Missions
