/*
 * Presents the run controller's current mission as a card and turns its buttons into a run start,
 * a cutscene or a return to the main menu. Show binds the buttons, activates the object, fills the
 * card, then switches the game to its mission state and brings in the camera. The tap handlers do
 * their work first and hide the card last, whether or not there was anything to start.
 */
#include "missions/level/MissionDisplayScreen.h"

#include "missions/level/Mission.h"
#include "profile/PlayerProfile.h"
#include "run/camera/CameraFollowScript.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineController.h"
#include "ui/run/RunUIManager.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace Orvel::QuormKodran::Missions {

namespace {

// The pointer is borrowed from the controller, so it is fetched anew where needed and not stored.
IRunMission* Current()
{
    GameManager* manager = GameManager::instance;
    return manager ? manager->CurrentMission.get() : nullptr;
}

// A mission with an opening plays it until the profile records the mission.
bool OpeningDue(const IRunMission& mission)
{
    return mission.ShowCutScene() && !PlayerProfile::IsMissionCompleted(mission.Id());
}

void Bind(Engine::GameObject* object, MissionDisplayScreen* screen, void (MissionDisplayScreen::*handler)())
{
    Engine::UIButton* button = object ? object->GetComponent<Engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    // The button's delegate holds a reference that is checked at the tap, so a tap after the
    // screen is gone does nothing.
    Engine::ObjectRef<MissionDisplayScreen> self(screen);
    Engine::EventDelegate::Add(button->onClick, [self, handler] {
        if (MissionDisplayScreen* s = self.get()) {
            (s->*handler)();
        }
    });
}

}  // namespace

void MissionDisplayScreen::Start()
{
    // Show calls this directly besides the engine's own call; without the flag a handler would be
    // added twice and one tap would run it twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    Bind(PlayButton.get(), this, &MissionDisplayScreen::PlayButtonTapped);
    Bind(MapButton.get(), this, &MissionDisplayScreen::MapButtonTapped);
    Bind(VideoButton.get(), this, &MissionDisplayScreen::VideoButtonTapped);
}

void MissionDisplayScreen::OnEnable()
{
    const IRunMission* mission = Current();
    if (Engine::GameObject* video = VideoButton.get()) {
        video->SetActive(mission && !OpeningDue(*mission));
    }
    if (Engine::UIGrid* row = ButtonGrid.get()) {
        row->Reposition();
    }
}

bool MissionDisplayScreen::IsShowing() const { return gameObject()->activeInHierarchy(); }

void MissionDisplayScreen::Hide() { gameObject()->SetActive(false); }

void MissionDisplayScreen::Show()
{
    // Bound before the first tap can come, whatever frame this is.
    Start();
    gameObject()->SetActive(true);
    GameManager* manager = GameManager::instance;
    IRunMission* mission = Current();
    // The tutorial is the profile's to start: a new profile starts on it and
    // finishing it clears it, so a replay of the first level is no lesson.
    if (manager && manager->avatar()) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }
    // Null when the current mission is no level Mission: the text is then empty, unless the id is
    // the tutorial's, and the picture isn't set.
    const Mission* level = mission ? Mission::FromRunMission(*mission) : nullptr;
    if (Engine::UILabel* label = MissionLabel.get()) {
        if (mission && mission->Id() == kTutorialMissionId) {
            label->SetText(std::string(kTutorialText));
        } else {
            label->SetText(level ? level->Description() : std::string());
        }
    }
    if (Engine::UITexture* card = MissionTexture.get(); card && level) {
        // A dog chase, for example, loads "MissionCards/D_Chase".
        card->SetMainTexture(std::string(kCardFolder) + level->MissionCardTexture());
    }
    if (manager) {
        manager->ChangeGameState(GameState::Mission);
    }
    if (CameraFollowScript* camera = CameraFollowScript::instace) {
        camera->Show();
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->Note({{"e", "mission_card"}, {"mid", mission ? mission->Id() : std::string()},
                  {"card", level ? level->MissionCardTexture() : std::string()}});
    }
    // Comes last because the tap ends in Hide, and the steps above must not run on a card already
    // closed.
    if (pressesPlayForPlayer && pressesPlayForPlayer()) {
        PlayButtonTapped();
    }
}

void MissionDisplayScreen::PlayButtonTapped()
{
    // A set startRun takes over completely, so whether an opening is due isn't looked at here.
    if (startRun) {
        startRun();
    } else if (IRunMission* mission = Current()) {
        if (OpeningDue(*mission) && TimeLineController::instance) {
            TimeLineController::instance->LoadCutScene(mission->MissionType());
        } else {
            // The opening's end is announced even when none played, be it not due or without a
            // timeline controller to play it, so whatever waits for that end can go on.
            TimeLineController::PublishEnd(TimeLineType::Start);
        }
    }
    Hide();
}

void MissionDisplayScreen::VideoButtonTapped()
{
    // Plays the opening whether or not the profile has the mission as completed, and doesn't go
    // through startRun.
    if (IRunMission* mission = Current(); mission && TimeLineController::instance) {
        TimeLineController::instance->LoadCutScene(mission->MissionType());
    }
    Hide();
}

void MissionDisplayScreen::MapButtonTapped()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->LoadMainMenu();
    }
    Hide();
}

}  // namespace Orvel::QuormKodran::Missions
