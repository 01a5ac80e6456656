// The run's routing through the interface: a level run's start when its
// opening cutscene ends; a stopped run's way on (the day's free revive or the
// revive popup, else the partner popups, the mystery box or the level status
// toast, the closing cutscene and the result); a completed level's slow
// motion into a won end; the crashes that do not end a run; and the three
// ways out of the result (replay, next level, home).

#include "ui/run/RunUIManager.h"

#include "ui/run/GameHUDPanel.h"
#include "ui/run/GameOverPanelScript.h"
#include "ui/run/PowerButtonScript.h"
#include "ui/run/RunUILinks.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "profile/GameElement.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/camera/CameraFollowScript.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineController.h"
#include "run/player/PlayerControllerScript.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackFloor.h"
#include "run/track/TrackItem.h"

#include "framework/messaging/MessageBroker.h"

#include <algorithm>
#include <cstdint>

namespace {

using Result = GameAttribute::Result;

constexpr std::string_view kMysteryBoxOpenedTopic = "//myb/opened";

constexpr const char* kResultNames[] = {"Null", "Win", "Lose", "Caught"};

const char* ResultName(Result r)
{
    const int i = static_cast<int>(r);
    return i >= 0 && i < 4 ? kResultNames[i] : "Null";
}

IRunMission* CurrentMission()
{
    return GameManager::instance ? GameManager::instance->CurrentMission.get() : nullptr;
}

Engine::Transform* PlayerTransform()
{
    if (GameManager* m = GameManager::instance) {
        if (Engine::Component* own = m->playerInstance.owner()) {
            return &own->transform();
        }
    }
    Engine::Component* linked = RunLinks::player.owner();
    return linked ? &linked->transform() : nullptr;
}

std::vector<std::shared_ptr<IRunMission>> AllMissions()
{
    return RunUILinks::allMissions ? RunUILinks::allMissions() : std::vector<std::shared_ptr<IRunMission>>{};
}

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (Engine::GameObject* go = object.get()) {
        go->SetActive(value);
    }
}

// The track is cleared or rebuilt: the player waits for the new layout.
void MarkTrackLoading()
{
    if (LevelDesigner* designer = LevelDesigner::instance) {
        designer->LoadingPercent = 75.0f;
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->SetLoadingComplete(false);
    }
}

bool Hits(const TrackItem* item) { return item && TrackItem::Blocks(item->itemType); }

// A level after the first starts its patterns anywhere in the first half of
// the file, so the piece the hero starts on may hold a train right in front
// of him before the player has seen the track. Such a piece keeps only its
// coins. The tutorial's pieces carry its lessons and are left as they are.
void ClearTheStart()
{
    LevelDesigner* designer = LevelDesigner::instance;
    const GameManager* manager = GameManager::instance;
    if (!designer || !manager || PlayerProfile::ShouldShowTutorial()) {
        return;
    }
    TrackFloor* piece = designer->GetFloorForPosition(manager->PlayerStartPosition.z);
    if (piece && std::any_of(piece->floorObject.Items.begin(), piece->floorObject.Items.end(), Hits)) {
        designer->ClearFloorData(*piece, true, false);
    }
}

}  // namespace

// ---------------------------------------------------------------- run start

void RunUIManager::StartGame()
{
    GameManager* manager = GameManager::instance;
    if (!manager) {
        return;
    }
    if (manager->Level != 1 && (PlayerProfile::LevelComplete() > 0 || PlayerProfile::HasDoneTutorial())) {
        PlayerProfile::SetShouldShowTutorial(false);
    }
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayBGMusic();
    }
    manager->ResetGame(false);
    ClearTheStart();
    manager->StartMission();
    // The menu keeps the run's camera hidden; the run brings it in behind the avatar.
    if (CameraFollowScript* camera = CameraFollowScript::instace) {
        camera->Show();
    }
    ++runsStarted;
    Note({{"e", "start_game"}});
}

void RunUIManager::OnTimeLineEnd(TimeLineType type)
{
    ShowTimeLineHUD(false, static_cast<int>(type));
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayBGMusic();
    }
    Note({{"e", "timeline_end"}, {"tt", static_cast<int>(type)}});
    if (type == TimeLineType::Start) {
        ShowTransitionEffect();
        StartGame();
    } else if (type == TimeLineType::End) {
        Engine::Time::timeScale = 0.0f;
        ShowGameOverScreen();
    }
    if (TimeLineController* timelines = TimeLineController::instance) {
        timelines->UnloadTimeLine();
    }
}

// ---------------------------------------------------------------- run end

void RunUIManager::SetShowSumGUI(bool value)
{
    showSumGUI = value;
    // A reset or a resumed run can end again.
    if (!value) {
        endRouted_ = false;
    }
}

void RunUIManager::ShowGameOver()
{
    CheckFreeReviveTime();
    GameAttribute* run = GameAttribute::instance;
    if (!showSumGUI || !run || run->GameResult == Result::Null) {
        ShowPanel(PanelType::GameOverPanel, false);
        return;
    }
    // The result path of this end is already under way: the chaser's, the
    // controller's and the fall's asks for the same end change nothing.
    if (endRouted_) {
        return;
    }
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StopPowers();
    }
    if (ShowSaveMe && run->GameResult != Result::Win && OfferRevive()) {
        return;
    }
    endRouted_ = true;
    ShowSaveMe = false;
    freeReviveOffered_ = false;
    SetActive(PowerPanel, false);
    SetActive(ScorePanel, false);

    Engine::Json entry{{"e", "game_over"},
                       {"result", ResultName(run->GameResult)},
                       {"distance", run->distance},
                       {"coins", run->coin}};
    if (RunLinks::chaser.activeInScene()) {
        if (const Engine::Transform* player = PlayerTransform()) {
            entry["chaser_gap"] = RunLinks::chaser.owner()->transform().position().z - player->position().z;
        }
    }
    Note(std::move(entry));

    if (IRunPopups* popups = RunUILinks::popups.get()) {
        Engine::ObjectRef<RunUIManager> self(this);
        auto onClose = [self] {
            if (self) {
                self->CheckForMysterybox();
            }
        };
        if (!PlayerProfile::DidShowVelvo()) {
            popups->ShowVelvoTvPopup(onClose);
            return;
        }
        if (!PlayerProfile::DidShowVelvoCPI() && PlayerProfile::RunsTotal() > 1) {
            popups->ShowVelvoCPIPopup(onClose);
            return;
        }
    }
    isGameRestarted = false;
    ShowMysteryboxOrStatus();
}

bool RunUIManager::OfferRevive()
{
    IRunPopups* popups = RunUILinks::popups.get();
    // Without a popup to offer it the end goes on as a declined offer would.
    if (!popups || !offerRevives) {
        return false;
    }
    const GameAttribute* run = GameAttribute::instance;
    if (PlayerProfile::DidShowFreeRevive()) {
        // The popup answers by itself: a paid or watched revive resumes the
        // run, a decline asks for this end again with ShowSaveMe cleared.
        if (!popups->ShowResumePopup([](bool) {})) {
            return false;
        }
        // A second ask for the same end finds the offer up: noted once.
        Engine::Json entry{{"e", "revive_offer"},
                           {"kind", "paid"},
                           {"price", (run ? run->mirselsUsed : 0) + 1},
                           {"distance", run ? run->distance : 0.0f}};
        const bool repeated = !journal_.empty() && journal_.back().value("e", "") == "revive_offer" &&
                              journal_.back().value("kind", "") == "paid" &&
                              journal_.back().value("price", 0) == entry.value("price", 0);
        if (!repeated) {
            Note(std::move(entry));
        }
        return true;
    }
    Engine::ObjectRef<RunUIManager> self(this);
    const bool shown = popups->ShowFreeRevive([self](bool) {
        if (self) {
            self->TakeFreeRevive();
        }
    });
    if (!shown) {
        return false;
    }
    if (!freeReviveOffered_) {
        freeReviveOffered_ = true;
        Note({{"e", "revive_offer"}, {"kind", "free"}, {"distance", run ? run->distance : 0.0f}});
    }
    return true;
}

void RunUIManager::TakeFreeRevive()
{
    // Only the offer that is up grants it, once: a second answer, or one that
    // comes after the run was reset or went on to its result, grants nothing.
    GameAttribute* run = GameAttribute::instance;
    if (!freeReviveOffered_ || !showSumGUI || endRouted_ || !run || run->GameResult == Result::Null) {
        return;
    }
    freeReviveOffered_ = false;
    PlayerProfile::SetDidShowFreeRevive(true);
    PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(PlayerProfile::AdjustedTime()));
    ResumeAfterRevive();
    Note({{"e", "revive"}, {"kind", "free"}});
}

void RunUIManager::CheckFreeReviveTime()
{
    // The adjusted clock is the device's until a server time is known in
    // this launch, so an offline player still gets the revive back a day on;
    // a device clock set ahead is caught once the server has answered.
    const std::int64_t now = PlayerProfile::AdjustedTime();
    const std::int64_t taken = PlayerProfile::FreeReviveTime();
    if (taken == 0) {
        PlayerProfile::SetFreeReviveTime(static_cast<std::int32_t>(now));
    }
    if (now - taken < kFreeReviveRenewSeconds) {
        return;
    }
    if (PlayerProfile::DidShowFreeRevive()) {
        PlayerProfile::SetDidShowFreeRevive(false);
    }
}

void RunUIManager::CheckForMysterybox()
{
    if (GameManager* manager = GameManager::instance) {
        manager->UpdateMission();
    }
    isGameRestarted = false;
    ShowMysteryboxOrStatus();
}

void RunUIManager::ShowMysteryboxOrStatus()
{
    const GameManager* manager = GameManager::instance;
    IRunMysteryBox* box = RunUILinks::mysteryBox.get();
    if (manager && manager->AllowInfiniteRun && PlayerProfile::MysteryBox() > 0 && box) {
        Orvel::MessageBroker::Publish(kMysteryBoxOpenedTopic, Engine::Json{{"VIA", "Game"}});
        box->ShowMysterybox("mission", false, false);
        Note({{"e", "mystery_box"}});
        return;
    }
    SetActive(PowerPanel, false);
    ShowGameEndStatus();
}

void RunUIManager::ShowGameEndStatus()
{
    const GameAttribute* run = GameAttribute::instance;
    const bool win = run && run->GameResult == Result::Win;
    const IRunMission* mission = CurrentMission();
    const std::string desc = !mission                            ? std::string()
                             : mission->Id() == kTutorialMissionId ? std::string(kTutorialMissionText)
                                                                   : mission->UpdateText();
    Note({{"e", "status"}, {"text", win ? kWinStatus : kLoseStatus}, {"desc", desc}});
    IRunPopups* popups = RunUILinks::popups.get();
    // The toast's hiding leads on to the closing cutscene; without a toast
    // the cutscene follows at once.
    if (!popups || !popups->ShowGameEndStatus(win, desc)) {
        PlayGameOverTimeLine();
    }
}

// The run goes on from where it stopped, at once, behind the transition.
void RunUIManager::ResumeAfterRevive()
{
    ShowTransitionEffect();
    SetShowSumGUI(false);
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(true);
    }
    if (GameAttribute* run = GameAttribute::instance) {
        run->ResumeGame(false);
    }
    // Only once the run state has dropped the hit that ended the run: the
    // chaser takes its resume for a new hit, and that hit's catch flag would
    // have it catch the revived hero again, its catch move ending the run a
    // second later with nobody asking for an offer.
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResumeRunner();
    }
    ShowCurrentHighScore();
    ShowSaveMe = false;
}

void RunUIManager::Revive()
{
    Engine::Time::timeScale = 1.0f;
    ResetGameOverScreen();
    CloseGameOver();
    ResumeAfterRevive();
    SetActive(PowerPanel, true);
    SetActive(ScorePanel, true);
    IsRevive = false;
    Note({{"e", "revive"}, {"kind", "result"}});
}

// ---------------------------------------------------------------- a completed level

void RunUIManager::StartSlowDownBeforeEnding()
{
    StopCoroutine("SlowDownBeforeEnding");
    StartCoroutine("SlowDownBeforeEnding");
}

Engine::Routine RunUIManager::SlowDownBeforeEnding()
{
    slowingDown_ = true;
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ClearFloorsAfterHorizon();
    }
    SetActive(PowerPanel, false);
    SetActive(ScorePanel, false);
    if (GameAttribute* run = GameAttribute::instance) {
        run->GameResult = Result::Win;
    }
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StopPowers();
    }
    if (IPlayerController* player = RunLinks::player.get()) {
        player->StopBoardCoolDown();
    }
    Note({{"e", "slow_down"}});
    while (Engine::Time::timeScale > 0.0f) {
        Engine::Time::timeScale = std::max(0.0f, Engine::Time::timeScale - Engine::Time::deltaTime);
        if (Engine::Time::timeScale > kSlowDownFadeScale) {
            co_await Engine::NextFrame{};
            continue;
        }
        ShowFadeTransition(true);
        slowingDown_ = false;
        EndMission();
        co_await Engine::NextFrame{};
        co_return;
    }
    slowingDown_ = false;
    EndMission();
}

void RunUIManager::EndMission()
{
    Engine::Time::timeScale = 0.0f;
    if (GameAttribute* run = GameAttribute::instance) {
        run->GameResult = Result::Win;
    }
    SetShowSumGUI(true);
    ShowGameOver();
}

void RunUIManager::PlayGameOverTimeLine()
{
    Engine::Time::timeScale = 1.0f;
    const GameAttribute* run = GameAttribute::instance;
    ShowGameOverTimeLine(run && run->GameResult == Result::Win);
}

void RunUIManager::ShowGameOverTimeLine(bool isWin)
{
    TimeLineController* timelines = TimeLineController::instance;
    IRunMission* mission = CurrentMission();
    if (!timelines || !mission) {
        // Nothing to play: the result follows as a cutscene's end would bring it.
        Engine::Time::timeScale = 0.0f;
        ShowGameOverScreen();
        return;
    }
    const std::string type = mission->MissionType();
    Note({{"e", "closing_cutscene"}, {"name", TimeLineController::EndName(type, isWin)}});
    timelines->LoadEndCutScene(type, isWin, mission->EnvType() == "OutsideEnv");
}

void RunUIManager::ShowGameOverScreen()
{
    if (resultShowing_) {
        return;
    }
    resultShowing_ = true;
    resultFor_ = 0;
    ++runsEnded;
    if (const GameAttribute* run = GameAttribute::instance) {
        lastDistance = run->distance;
        lastCoins = run->coin;
        lastResult = static_cast<int>(run->GameResult);
    }
    const bool won = lastResult == static_cast<int>(Result::Win);
    if (Engine::UILabel* status = ResultStatusLabel.get()) {
        status->SetText(won ? kWinStatus : kLoseStatus);
        status->SetColor(won ? Engine::Color{0.4f, 1.0f, 0.5f, 1.0f} : Engine::Color{1.0f, 0.4f, 0.3f, 1.0f});
    }
    if (Engine::UILabel* score = ResultScoreLabel.get()) {
        score->SetText(DistanceText(lastDistance) + " m   coins " + NumberText(lastCoins));
    }
    if (Engine::GameObject* panel = ResultPanel.get()) {
        panel->SetActive(true);
    }
    ShowPanel(PanelType::GameOverPanel, true);
    Engine::Json entry{{"e", "result"}, {"result", kResultNames[std::clamp(lastResult, 0, 3)]}};
    if (GameOverPanelScript* screen = GameOverScreen.get()) {
        screen->ShowGameOver();
        entry["score"] = screen->score;
    }
    Note(std::move(entry));
}

void RunUIManager::ResetGameOverScreen()
{
    resultShowing_ = false;
    if (GameOverPanelScript* screen = GameOverScreen.get()) {
        screen->ResetGameOverScreen();
    }
    if (Engine::GameObject* panel = ResultPanel.get()) {
        panel->SetActive(false);
    }
    if (Engine::GameObject* score = ScorePanel.get()) {
        score->SetActive(false);
    }
}

void RunUIManager::CloseGameOver()
{
    resultShowing_ = false;
    ShowPanel(PanelType::GameOverPanel, false);
    if (Engine::GameObject* panel = ResultPanel.get()) {
        panel->SetActive(false);
    }
    StopCoroutine("SlowDownBeforeEnding");
    slowingDown_ = false;
}

// ---------------------------------------------------------------- replay and next level

void RunUIManager::RestartButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    IsRevive = false;
    if (isGameRestarted) {
        return;
    }
    // An endless run plays on through its set rather than replay a done mission.
    if (const auto& follow = RunServices::Get().followActiveMissionSet) {
        follow();
    }
    if (IRunMission* mission = CurrentMission(); mission && PlayerProfile::IsMissionCompleted(mission->Id())) {
        mission->ResetStatus();
        if (const auto& reset = RunServices::Get().resetMissionStatsForMap) {
            reset();
        }
    }
    RestartAfterResult();
}

void RunUIManager::RestartAfterResult()
{
    GameManager* manager = GameManager::instance;
    isGameRestarted = true;
    if (manager) {
        manager->isInGame = true;
    }
    ResetGameOverScreen();
    CloseGameOver();
    GameElement::CheckAndUpdateCharacterRentStatus();
    GameElement::CheckAndUpdateBoardRentStatus();
    if (manager && manager->avatar()) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }

    if (!ShowAnimatedMissionsThen([this] { RestartGame(); })) {
        RestartGame();
    }
}

bool RunUIManager::ShowAnimatedMissionsThen(std::function<void()> then)
{
    GameManager* manager = GameManager::instance;
    IRunPopups* popups = RunUILinks::popups.get();
    const GameStats* total = manager ? manager->TotalStats.get() : nullptr;
    const bool nothingNew = !total || (!total->HasRecentlyDoneMission() && !total->DidLevelUp &&
                                       PlayerProfile::MissionViews() < GameManager::kMissionViewsForCard);
    if (PlayerProfile::ShouldShowTutorial() || !popups || !popups->HasAnimatedMissions() || nothingNew) {
        return false;
    }
    PlayerProfile::SetMissionViews(0);
    const RunServices& services = RunServices::Get();
    std::optional<RunMissionSet> set;
    if (services.missionSetById && !total->MissionSetId.empty()) {
        set = services.missionSetById(total->MissionSetId);
    }
    if (!set && services.activeMissionSetRecord) {
        set = services.activeMissionSetRecord();
    }
    int number = set ? std::min(set->sortId + 1, kMaxMultiplierNumber) : 1;
    if (total->DidLevelUp && set) {
        // After a level-up the card shows the set just finished.
        const int previous = std::max(set->sortId - 1, 1);
        if (services.missionSetBySortId) {
            if (auto before = services.missionSetBySortId(previous)) {
                set = std::move(before);
            }
        }
        number = std::min(previous + 1, kMaxMultiplierNumber);
    }
    std::vector<AnimatedMissionEntry> rows;
    if (set) {
        for (std::size_t i = 0; i < set->missions.size() && i < 3; ++i) {
            const auto& mission = set->missions[i];
            if (!mission) {
                continue;
            }
            const std::string id = mission->Id();
            // The panel keeps only the last run's ticks: what the profile
            // records of the runs before counts as done too.
            const bool recent = total->IsRecentlyDone(id);
            const bool before = total->IsAlreadyDone(id) || PlayerProfile::IsMissionCompleted(id);
            rows.push_back({mission->UpdateText(), !recent && before, recent});
        }
    }
    Note({{"e", "animated_missions"}, {"number", number}});
    // The run is over and the next mission already chosen: while the panel
    // is up nothing may judge that mission on this run's numbers.
    if (GameAttribute* run = GameAttribute::instance) {
        run->isPlaying = false;
    }
    popups->ShowAnimatedMissions(std::move(rows), std::to_string(number) + "X", total->DidLevelUp, std::move(then));
    return true;
}

std::shared_ptr<IRunMission> RunUIManager::NextMission() const
{
    const auto all = AllMissions();
    if (all.empty()) {
        return GameManager::instance ? GameManager::instance->CurrentMission : nullptr;
    }
    const IRunMission* current = CurrentMission();
    if (!current) {
        return all.front();
    }
    const std::string id = current->Id();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->Id() == id) {
            return all[std::min(i + 1, all.size() - 1)];
        }
    }
    return all.back();
}

void RunUIManager::NextButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    IsRevive = false;
    if (isGameRestarted) {
        return;
    }
    GameManager* manager = GameManager::instance;
    if (IRunMission* mission = CurrentMission(); mission && PlayerProfile::IsMissionCompleted(mission->Id())) {
        if (const auto& reset = RunServices::Get().resetMissionStatsForMap) {
            reset();
        }
    }
    if (manager) {
        manager->CurrentMission = NextMission();
        if (manager->CurrentMission) {
            manager->CurrentMission->ResetStatus();
        }
    }
    RestartAfterResult();
}

void RunUIManager::RestartGame()
{
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StopCoroutine("UpdatePlayerMovement");
    }
    MarkTrackLoading();
    GameManager* manager = GameManager::instance;
    if (!manager) {
        return;
    }
    manager->ResetGame(false);
    PlayerProfile::UpdateRuns(1);
    if (PlayerProfile::EventMultiplier() > 0) {
        PlayerProfile::SetMultiplierEvtCount(PlayerProfile::MultiplierEvtCount() + 1);
    }
    ActivatePowerPanel();
    StopCoroutine("WaitStartGame");
    StartCoroutine("WaitStartGame");
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->ResetCameraForRestart();
    }
    ++runsStarted;
    Note({{"e", "restart"}});
}

Engine::Routine RunUIManager::WaitStartGame()
{
    while (true) {
        ITrackGenerator* track = RunLinks::track.get();
        if (!track || track->isLoadingComplete()) {
            ClearTheStart();
            if (GameManager* manager = GameManager::instance) {
                manager->RestartGame();
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// ---------------------------------------------------------------- home

void RunUIManager::HomeButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    PlayerProfile::PersistMissionCompletion();
    IsRevive = false;
    CancelInvoke();
    if (isGameRestarted) {
        return;
    }
    IRunHome* home = RunUILinks::home.get();
    if (!home) {
        // No home screen yet: going home starts the current mission again,
        // as the end of a run does.
        Note({{"e", "home"}, {"to", "replay"}});
        ShowPanel(PanelType::PausePanel, false);
        RestartButtonTapped();
        return;
    }
    ShowPanel(PanelType::PausePanel, false);
    if (IRunBoosts* boosts = RunUILinks::boosts.get()) {
        boosts->HideBoosters();
    }
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->isInGame = false;
    }
    isGameRestarted = true;
    MarkTrackLoading();
    ResetGameOverScreen();
    if (GameAttribute* run = GameAttribute::instance) {
        run->GameResult = Result::Null;
    }
    if (IPlayerController* player = RunLinks::player.get()) {
        player->StopBoardCoolDown();
    }
    if (manager) {
        manager->ResetGame(true);
    }
    if (manager && RunLinks::chaser) {
        manager->ShowTeamCharacter();
        RunLinks::chaser->ResetRunner();
    }
    if (manager) {
        manager->ChangeGameState(GameState::Menu);
    }
    if (PlayerProfile::ShouldShowTutorial() && tutorialHooks.restartTutorial) {
        tutorialHooks.restartTutorial();
    }
    home->Show();
    CloseGameOver();
    HideCurrentMission();
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->Reset();
    }
    home->GoToMap(true);
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayBGMusic();
    }
    Note({{"e", "home"}, {"to", "map"}});
    if (manager && manager->m_GameState != GameState::Mission) {
        manager->ShowInterstitial(false);
    }
}

// ---------------------------------------------------------------- crashes that do not end the run

void RunUIManager::SaveOnBoardActive()
{
    GameAttribute* run = GameAttribute::instance;
    if (!run || !run->isBoardOn) {
        return;
    }
    for (const Engine::ObjectRef<PowerButtonScript>& button : PowerButtons) {
        if (button && button->itemType == TrackItem::ItemType::Board) {
            button->Blink();
            break;
        }
    }
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->LastPlayerPosition = player->transform().position();
        if (Engine::Animator* animator = player->playerAnimator) {
            animator->SetBool("IsFrisbeeOn", false);
        }
        player->didCrashBoard = true;
    }
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResumeRunner();
    }
    run->isBoardOn = false;
    SetShowSumGUI(false);
    ShowTransitionEffect();
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    run->ResetAfterSecondLife();
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(true);
    }
}

bool RunUIManager::LaneTutorialFinished()
{
    const auto& finished = tutorialHooks.hasFinishedLaneTutorial;
    return finished && finished();
}

RunUIManager::TutorialPlacement RunUIManager::TutorialRestartPlacement(int stepIndex, float lastZ, float resumeFloorZ)
{
    if (stepIndex == 6 || stepIndex == 8) {
        return {true, lastZ - 30.0f};
    }
    return {false, resumeFloorZ - 5.0f};
}

void RunUIManager::RestartTutorial()
{
    const int step = tutorialHooks.currentStepIndex ? tutorialHooks.currentStepIndex() : 0;
    PlayerControllerScript* player = PlayerControllerScript::instance;
    if (player) {
        player->LastPlayerPosition = player->transform().position();
    }
    LevelDesigner* designer = LevelDesigner::instance;
    if (designer) {
        designer->SetResumeFloor();
    }
    bool right = false;
    if (player) {
        const float lastZ = player->LastPlayerPosition.z;
        const bool onFloor = designer && designer->ResumeFloor;
        const TutorialPlacement placed = TutorialRestartPlacement(
            step, lastZ, onFloor ? designer->ResumeFloor->transform().position().z : lastZ + 5.0f);
        right = placed.rightLane;
        player->LastPlayerPosition.z = placed.z;
    }
    if (tutorialHooks.hideTutorial) {
        tutorialHooks.hideTutorial();
    }
    if (GameAttribute* run = GameAttribute::instance) {
        run->ResetAfterSecondLife();
    }
    if (player) {
        if (right) {
            player->PlaceInRight();
        } else {
            player->PlaceInCenter();
        }
    }
}
