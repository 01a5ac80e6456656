/*
 * Carries a run from scene start to restart. Awake claims the single instance, creates the
 * statistics and subscribes to messages; Start then brings up track, avatar and team. StartMission
 * leads into StartPlaying, which schedules StartMoving, while RestartGame calls StartMoving
 * directly. Update holds everything back until the track is loaded and then drives distance and
 * speed through GameAttribute, whose Reset commits the previous run. Avatar changes pass through
 * UpdatePlayerOutfit, which also relinks the chaser, the camera and playerInstance.
 */
#include "run/controller/GameManager.h"

#include "run/controller/GameAttribute.h"
#include "run/RunServices.h"

#include "framework/messaging/Messages.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include <utility>

namespace {

// A missing record and a record without an Id give the same result, so UpdatePlayerOutfit sees no
// change between them.
std::string RecordId(const GameManager::Record& record)
{
    return record ? record->GetString("Id").value_or("") : "";
}

}  // namespace

// Invoke, CancelInvoke and StartCoroutine refer to these by string, so a name changed here must
// change in those calls as well; the compiler will not notice a mismatch.
GameManager::GameManager()
{
    RegisterMethod("StartMoving", [this] { StartMoving(); });
    RegisterMethod("ShowGameOver", [this] { ShowGameOver(); });
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterRoutine("StartCoolOff", [this] { return StartCoolOff(); });
    RegisterRoutine("LoadingWatcher", [this] { return LoadingWatcher(); });
    RegisterRoutine("CreateAvatar", [this] { return CreateAvatar(); });
}

// Defined here because the header only forward-declares GameStats, and the unique_ptr members need
// the complete type to delete it.
GameManager::~GameManager() = default;

// The controller on the avatar built here wins over the one linked by the scene. The result can be
// null, and can differ after UpdatePlayerOutfit has replaced the avatar.
IPlayerController* GameManager::Player() const
{
    if (IPlayerController* own = playerInstance.get()) {
        return own;
    }
    return RunLinks::player.get();
}

// Follows the same preference as Player, but needs the component that owns the interface, since
// the transform is taken from there.
Engine::Transform* GameManager::PlayerTransform() const
{
    Engine::Component* owner = playerInstance ? playerInstance.owner() : RunLinks::player.owner();
    return owner ? &owner->transform() : nullptr;
}

// No track generator counts as a laid track, so the run plays without one.
bool GameManager::TrackLoaded()
{
    ITrackGenerator* track = RunLinks::track.get();
    return !track || track->isLoadingComplete();
}

// ---------------------------------------------------------------- waking

void GameManager::Awake()
{
    // The first controller owns the process's run. A second one (the main
    // scene loaded again) would step distance twice a frame and take two
    // health points per death, so it removes itself.
    if (instance && instance != this) {
        // Returning here leaves the duplicate without statistics or subscriptions. Its OnDestroy
        // compares instance with this, so removing it does not unregister the first controller.
        Engine::Debug::LogWarning("[GameManager] a run controller already exists; the new one is removed");
        Engine::Destroy(this);
        return;
    }
    GameScriptManager::Initialize();
    CheckMuliplierEvent();
    RequestServerTimeOnWake();
    EnvType = "HouseEnv";
    instance = this;
    // Keeps the controller alive across scene loads, which is also how a reloaded main scene comes
    // to meet an existing instance above.
    Engine::DontDestroyOnLoad(gameObject());

    PlayerProfile::PrepareSavedState();

    PlayerGameStats = std::make_unique<GameStats>("");
    PlayerGameStats->ResetSession();
    TotalStats = std::make_unique<GameStats>("");
    TotalStats->ResetSession();
    PlayerGameStats->set_daily_challenge_completed(false);

    Orvel::Dispatcher::Initialize();

    // The callbacks capture this, so the subscriptions are held in members and released in
    // OnDestroy; dropping that release would let a message reach a destroyed controller.
    characterDied_ = Orvel::MessageBroker::Subscribe(
        Orvel::Messages::GameCharacterDied,
        [this](std::string_view, const Orvel::MessageParameters* p) { OnCharacterDied(p); });
    facebookConnected_ = Orvel::MessageBroker::Subscribe(
        Orvel::Messages::FacebookConnectSuccess, [this](std::string_view, const Orvel::MessageParameters* p) {
            // The payload comes from outside this class, so its shape is checked before the id is
            // read. The avatar is dressed again only when the profile accepts the outfit.
            if (p && p->is_object() && p->contains("oid") && (*p)["oid"].is_string() &&
                PlayerProfile::SetCurrentOutfitId((*p)["oid"].get<std::string>())) {
                UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
            }
        });
    appFacebookConnected_ = Orvel::MessageBroker::Subscribe(
        Orvel::Messages::AppFacebookConnected, [this](std::string_view, const Orvel::MessageParameters*) { Refresh(); });
    // The subscription above covers connections made from now on; a profile that already has an id
    // is refreshed at once.
    if (!PlayerProfile::FacebookId().empty()) {
        Refresh();
    }
}

void GameManager::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
    characterDied_.Reset();
    facebookConnected_.Reset();
    appFacebookConnected_.Reset();
    // The member is emptied before the call, so the unsubscribe function runs once even if it
    // leads back here.
    if (const auto leave = std::exchange(leaveNewVersion_, nullptr)) {
        leave();
    }
    DetachLocalNotifications();
}

void GameManager::Start()
{
    AttachLocalNotifications();
    m_GameState = GameState::Menu;
    // On the first frame, not on waking: the popups of the scene exist by
    // now, and news that came during the splash is told at once.
    if (const auto& subscribe = RunServices::Get().subscribeNewVersion; subscribe && !leaveNewVersion_) {
        // The service keeps this callback, so it holds a checked reference instead of a bare this
        // and does nothing once the controller is gone.
        Engine::ObjectRef<GameManager> self(this);
        leaveNewVersion_ = subscribe([self](const std::string& message, const std::string& pictureUrl) {
            if (GameManager* manager = self.get()) {
                manager->HandleOnNewVersionAvailable(message, pictureUrl);
            }
        });
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->InitializeCollections();
    }
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayBGMusic();
    }
    StartCoroutine("LoadingWatcher");
    StartCoroutine("CreateAvatar");
    FetchChallengers();
    challengerIndex = 0;
    CurrentHighScoreItem.reset();

    const RunServices& services = RunServices::Get();
    if (AllowInfiniteRun && services.updateActiveMissionSetStatus) {
        services.updateActiveMissionSetStatus();
    }
    AskNotificationPermission();
    if (!PlayerProfile::DidShowStory() && services.startStory) {
        services.startStory();
    }
    MarkAlreadyDoneMissions();

    // Fills players, which both the interface update and the runner index below depend on.
    SetUpTeam();
    IRunInterface* ui = RunLinks::ui.get();
    if (ui) {
        ui->UpdateTeam(players);
    }
    if (RunLinks::chaser && ui && ui->HasTeamDisplay()) {
        if (const auto runner = GetNextAvailableRunner()) {
            DressChaserAs(players[*runner]);
        }
    }
}

// Tells the session statistics which missions of the active set were done before, so it needs
// TotalStats from Awake. Without a current mission nothing is marked.
void GameManager::MarkAlreadyDoneMissions()
{
    const RunServices& services = RunServices::Get();
    if (!services.activeMissionSet || !services.activeSetCurrentMission || !TotalStats) {
        return;
    }
    const auto current = services.activeSetCurrentMission();
    if (!current) {
        return;
    }
    const auto missions = services.activeMissionSet();
    // Stays at the size of the set when the current mission is not in it; each mission then counts
    // as lying at or before the current one.
    std::size_t currentIndex = missions.size();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (missions[i] && missions[i]->Id() == current->Id()) {
            currentIndex = i;
            break;
        }
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const auto& mission = missions[i];
        if (!mission) {
            continue;
        }
        // Up to the current mission completion decides, after it only a skip does. With five
        // missions and the current one at index 2, missions 0 to 2 are marked if complete, and 3
        // and 4 if skipped.
        const bool done = (i <= currentIndex && mission->IsComplete()) ||
                          (i > currentIndex && PlayerProfile::IsMissionSkipped(mission->Id()));
        if (done) {
            TotalStats->AddToAlreadyDone(mission->Id());
        }
    }
}

// Looks once a frame and ends after hiding the panel. Update shows the panel while the track is
// loading but does not hide it, so one of these must be running whenever a load may be pending.
Engine::Routine GameManager::LoadingWatcher()
{
    while (true) {
        if (TrackLoaded()) {
            if (IRunInterface* ui = RunLinks::ui.get()) {
                ui->SetLoadingPanelActive(false);
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine GameManager::CreateAvatar()
{
    UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    co_await Engine::NextFrame{};
}

// ---------------------------------------------------------------- avatar

void GameManager::UpdatePlayerOutfit(const Record& outfit, const Record& board)
{
    // There are three outcomes. Without an avatar one is built; an outfit of the same character is
    // put on the existing avatar; an outfit of another character destroys the avatar and builds a
    // new one.
    const RunServices& services = RunServices::Get();
    const auto characterOf = [&](const Record& o) {
        return services.outfitCharacter && o ? services.outfitCharacter(o) : std::string();
    };

    if (Engine::GameObject* current = avatar_.get()) {
        // An unknown outfit changes nothing on an avatar that exists.
        if (!outfit) {
            return;
        }
        // Without the outfitCharacter service both sides come out equal, so an existing avatar is
        // dressed again rather than rebuilt.
        if (characterOf(outfit) == characterOf(avatarOutfit_)) {
            if (RecordId(outfit) != RecordId(avatarOutfit_)) {
                avatarOutfit_ = outfit;
                if (services.dressAvatar) {
                    services.dressAvatar(*current, outfit);
                }
            }
            // Comparing ids makes repeated calls cheap, as on each state change. A null board
            // leaves the present one in place.
            if (board && RecordId(board) != RecordId(avatarBoard_)) {
                avatarBoard_ = board;
                if (services.changeAvatarBoard) {
                    services.changeAvatarBoard(*current, board);
                }
            }
            return;
        }
        if (services.stopAvatarRoutines) {
            services.stopAvatarRoutines(*current);
        }
        Engine::Destroy(current);
        // Dropped right away because the build below can still return early; Player would
        // otherwise go on answering with the controller of the destroyed avatar.
        avatar_.reset();
        avatarOutfit_.reset();
        avatarBoard_.reset();
        playerInstance.Reset();
    }

    // A new avatar always wears the profile's current outfit and board.
    const Record wear = PlayerProfile::CurrentOutfit();
    const Record carry = PlayerProfile::CurrentBoard();
    const std::string templateName = services.outfitTemplate ? services.outfitTemplate(wear) : "";
    // Leaves avatar_ empty, so the next call tries to build again.
    if (templateName.empty()) {
        return;
    }
    Engine::GameObject* created = Engine::Instantiate(templateName);
    if (!created) {
        return;
    }
    avatar_ = created;
    created->transform().SetLocalScale(Engine::Vector3{playerScale, playerScale, playerScale});
    created->transform().SetLocalPosition(PlayerStartPosition);
    avatarOutfit_ = wear;
    if (services.dressAvatar) {
        services.dressAvatar(*created, wear);
    }
    // Both hold the transform of their target, so they have to be pointed at the new avatar each
    // time one is built.
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->SetTarget(&created->transform());
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetTarget(&created->transform());
    }
    if (auto* controller = created->GetComponentInChildren<IPlayerController>(true)) {
        // The controller is found through its interface; the cross-cast recovers the component
        // behind it, which PlayerTransform needs as the owner.
        playerInstance.Set(dynamic_cast<Engine::Component*>(controller), controller);
        controller->UpdateShadowPos(GameState::Menu);
    }
    avatarBoard_ = carry;
    if (carry && services.changeAvatarBoard) {
        services.changeAvatarBoard(*created, carry);
    }
}

// ---------------------------------------------------------------- state

void GameManager::ChangeGameState(GameState state)
{
    // Raised on entering play; no other state lowers it here.
    if (state == GameState::GamePlay) {
        isInGame = true;
    }
    m_GameState = state;
    // Picks up a change of outfit or board made since the last state; when the ids are the same,
    // an existing avatar is left alone.
    UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->ShowDownloadButton();
    }
    if (const auto& log = RunServices::Get().logScreenView) {
        log(GameStateName(state));
    }
}

// Fits the scene to CurrentMission and does nothing without one. A chase type that is neither
// Chase nor Run switches both enemy objects off.
void GameManager::UpdateEnemy()
{
    if (!CurrentMission) {
        return;
    }
    const std::string kind = CurrentMission->MissionChaseType();
    if (Engine::GameObject* follower = EnemyFollower.get()) {
        follower->SetActive(kind == ChaseType::Chase);
    }
    if (Engine::GameObject* runner = EnemyRunner.get()) {
        runner->SetActive(kind == ChaseType::Run);
    }
    if (RunLinks::chaser && RunLinks::chaser.activeInScene()) {
        RunLinks::chaser->LoadEnemy(CurrentMission->MissionEnemyType());
    }
    // Stored first because the pool, the start platforms and the sky below all go by it.
    EnvType = CurrentMission->EnvType();
    const RunServices& services = RunServices::Get();
    if (services.loadPoolForEnvironment) {
        services.loadPoolForEnvironment(EnvType);
    }
    ShowEnvironment(EnvType);
    if (services.loadSkySetting) {
        services.loadSkySetting(EnvType);
    }
}

void GameManager::ShowEnvironment(std::string_view type)
{
    // Any other type, such as HouseEnv, gets the interior platform, so exactly one of the two is
    // meant to be active.
    const bool outside = type == "OutsideEnv";
    if (Engine::GameObject* ext = ExtStartPlatform.get()) {
        ext->SetActive(outside);
    }
    if (Engine::GameObject* in = IntStartPlatform.get()) {
        in->SetActive(!outside);
    }
}

void GameManager::ResetSky()
{
    if (const auto& sky = RunServices::Get().loadSkySetting) {
        sky("default");
    }
}

// ---------------------------------------------------------------- run sequence

void GameManager::ResetGame(bool shouldClearLevel)
{
    // A game-over display still pending from the last run would otherwise appear in the middle of
    // the new one.
    CancelInvoke("ShowGameOver");
    prevPercent = 0;

    // The team is built afresh for every run: the wardrobe answers the
    // current mission's team, and the next level may name another one.
    players.clear();
    SetUpTeam();
    ResetTeamHealth();
    IRunInterface* ui = RunLinks::ui.get();
    if (ui) {
        ui->UpdateTeam(players);
    }

    PlayerProfile::PersistMissionCompletion();
    const RunServices& services = RunServices::Get();
    if (services.persistMissionState) {
        services.persistMissionState();
    }
    CheckMuliplierEvent();

    if (PlayerGameStats) {
        PlayerGameStats->ResetSingleRunStats();
        PlayerGameStats->ResetSession();
    }
    // Commits the previous run's coins and distance before anything is cleared.
    GameAttribute* attributes = GameAttribute::instance;
    if (attributes) {
        attributes->Reset();
    }

    if (ITrackGenerator* track = RunLinks::track.get()) {
        // A cleared scene has no track to wait for, so loading is marked complete by hand;
        // otherwise TrackLoaded could hold Update and the loading panel back.
        if (shouldClearLevel) {
            track->ClearScene();
            track->SetLoadingComplete(true);
        } else {
            track->Reset();
        }
    }

    if (ui) {
        ui->SetShowSumGUI(false);
    }
    if (attributes) {
        attributes->isScoreBoostOn = false;
    }

    ShowTeamCharacter();

    if (IPlayerController* player = Player()) {
        player->Reset();
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->Reset();
    }
    if (IEvader* evader = RunLinks::evader.get()) {
        evader->ResetValues(false);
    }
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResetRunner();
    }

    EndStumbleWindow();

    if (TotalStats) {
        TotalStats->ResetSingleRunStats();
        TotalStats->ResetSession();
    }

    // This stops the LoadingWatcher as well, so it is started again at once; without it the
    // loading panel would have nobody to hide it.
    StopAllCoroutines();
    StartCoroutine("LoadingWatcher");

    if (IPlayerController* player = Player()) {
        player->ResetPlayerAfterDeath();
    }
    if (ui) {
        ui->ShowDizzyFX(false);
    }
    // Takes back a start that StartPlaying has scheduled, so the runner does not set off in a
    // scene that was just reset.
    CancelInvoke("StartMoving");
}

// The mission is refreshed first because the steps after it read CurrentMission, and its status is
// reset before StartPlaying begins the run.
void GameManager::StartMission()
{
    UpdateMission();
    const RunServices& services = RunServices::Get();
    if (services.updateTryouts) {
        services.updateTryouts();
    }
    CheckMuliplierEvent();
    if (services.followActiveMissionSet) {
        services.followActiveMissionSet();
    }
    if (CurrentMission) {
        CurrentMission->ResetStatus();
        if (PlayerProfile::IsMissionCompleted(CurrentMission->Id()) && services.resetMissionStatsForMap) {
            services.resetMissionStatsForMap();
        }
    }
    StartPlaying();
}

void GameManager::StartPlaying()
{
    // Guards against a second start during a run, which would count another run and make Reset
    // clear the score in progress.
    GameAttribute* attributes = GameAttribute::instance;
    if (attributes && attributes->isPlaying) {
        return;
    }
    // Comes before the test of EventMultiplier, so that the event count goes by a fresh check. A
    // run started during an event raises the count by one, say from 3 to 4.
    CheckMuliplierEvent();
    if (PlayerProfile::EventMultiplier() > 0) {
        PlayerProfile::SetMultiplierEvtCount(PlayerProfile::MultiplierEvtCount() + 1);
    }
    PlayerProfile::UpdateRuns(1);

    IRunInterface* ui = RunLinks::ui.get();
    if (ui && !PlayerProfile::ShouldShowTutorial()) {
        ui->ShowBoosts();
    }
    if (ui) {
        ui->SetTapCount(0);
        ui->ActivatePowerPanel();
    }
    // Right after ResetGame this commits zeros, since coins and distance are already cleared;
    // without a ResetGame before it, this is where the previous run is committed.
    if (attributes) {
        attributes->Reset();
    }
    if (ui) {
        ui->SetShowSumGUI(false);
    }
    ResetRunTargets();
    ChangeGameState(GameState::GamePlay);
    // Scheduled by name even with no delay, which lets CancelInvoke in ResetGame still withdraw
    // it.
    Invoke("StartMoving", 0.0f);
}

// A new run starts with fresh challengers, no taps and no board cool-down.
void GameManager::ResetRunTargets()
{
    FetchChallengers();
    challengerIndex = 0;
    // While this is empty, GameAttribute::UpdateDistanceAndSpeed sends the interface no high-score
    // progress.
    CurrentHighScoreItem.reset();
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetTapCount(0);
    }
    if (avatar_) {
        if (IPlayerController* player = Player()) {
            player->StopBoardCoolDown();
        }
    }
}

void GameManager::StartMoving()
{
    IRunInterface* ui = RunLinks::ui.get();
    if (ui) {
        ui->StopFloorMovement();
    }
    if (IPlayerController* player = Player()) {
        player->StartRunning();
    }
    if (IEvader* evader = RunLinks::evader.get()) {
        evader->StartGame();
    }
    // Both StartPlaying and RestartGame have gone through ResetRunTargets by now, so the search
    // begins at challenger 0 with no item shown.
    if (ui) {
        ui->SetNextHighScore();
    }
}

// A lighter path than ResetGame: the previous run is still committed through GameAttribute::Reset,
// but team, track and statistics are not rebuilt. Unlike StartPlaying, it does not add to the run
// count or change the game state itself.
void GameManager::RestartGame()
{
    if (GameAttribute* attributes = GameAttribute::instance) {
        attributes->Reset();
    }
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResumeRunner();
    }
    IRunInterface* ui = RunLinks::ui.get();
    if (ui) {
        ui->SetShowSumGUI(false);
    }
    CancelInvoke("ShowGameOver");
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(true);
        camera->ResetCameraForRestart();
    }
    if (ui && !PlayerProfile::ShouldShowTutorial()) {
        ui->ShowBoosts();
    }
    ResetRunTargets();
    StartMoving();
}

// ---------------------------------------------------------------- per frame

void GameManager::Update()
{
    // Until the track is ready neither mission checks nor distance advance, and the panel is
    // switched on again each frame.
    if (!TrackLoaded()) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->SetLoadingPanelActive(true);
        }
        return;
    }
    GameAttribute* attributes = GameAttribute::instance;
    // Time also adds up outside a run, so the first check can come on the first playing frame. The
    // counter restarts at 0 after a check: frames of 0.4 s lead to a check at 1.2 s, and the extra
    // 0.2 s is dropped.
    currentSeconds += Engine::Time::deltaTime;
    if (currentSeconds >= kMissionCheckSeconds && attributes && attributes->isPlaying) {
        currentSeconds = 0;
        UpdateMission();
    }
    // The result is tested as well as isPlaying, so score and speed stop growing as soon as a
    // result is set, even if the flag is still up.
    if (attributes && !attributes->isPaused && attributes->isPlaying &&
        attributes->GameResult == GameAttribute::Result::Null) {
        attributes->UpdateDistanceAndSpeed();
    }
}

void GameManager::OnApplicationQuit()
{
    if (const auto& forget = RunServices::Get().removePictureCallback; forget && !AvatarURL.empty()) {
        forget(AvatarURL);
    }
    // The run's coins and distance reach the profile on the way out.
    ResetGame(false);
    // ResetGame persists missions before it commits coins and distance; this call follows the
    // whole reset.
    PlayerProfile::PersistMissionCompletion();
}
