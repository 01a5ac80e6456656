#include "ui/run/RunUIManager.h"

#include "run/camera/CameraFollowScript.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/track/LevelDesigner.h"
#include "run/player/PlayerControllerScript.h"
#include "run/RunServices.h"
#include "run/track/TrackFloor.h"
#include "run/cutscene/TimeLineController.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

using Result = GameAttribute::Result;

constexpr const char* kResultNames[] = {"Null", "Win", "Lose", "Caught"};

const char* ResultName(Result r)
{
    const int i = static_cast<int>(r);
    return i >= 0 && i < 4 ? kResultNames[i] : "Null";
}

// "tt" comes as a number from the game's own cutscenes and may come as text
// from a cutscene's message clip.
std::optional<int> TimeLineTypeOf(const Orvel::MessageParameters* p)
{
    if (!p || !p->is_object()) {
        return std::nullopt;
    }
    const auto it = p->find("tt");
    if (it == p->end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        return it->get<int>();
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        int value = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec == std::errc() && ptr == s.data() + s.size()) {
            return value;
        }
    }
    return std::nullopt;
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

}  // namespace

RunUIManager::RunUIManager()
{
    RegisterRoutine("WaitStartGame", [this] { return WaitStartGame(); });
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("RestartGame", [this] { RestartGame(); });
    RegisterMethod("RestartButtonTapped", [this] { RestartButtonTapped(); });
}

RunUIManager::~RunUIManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void RunUIManager::Awake()
{
    // Only the first interface answers the run; a second would start each
    // run twice on one cutscene end.
    if (instance && instance != this) {
        return;
    }
    instance = this;
    RunLinks::ui.Set(this, this);
    timelineEnd_ = Orvel::MessageBroker::Subscribe(
        Orvel::Messages::TimeLineEnd, [this](std::string_view, const Orvel::MessageParameters* p) {
            if (const auto tt = TimeLineTypeOf(p)) {
                OnTimeLineEnd(static_cast<TimeLineType>(*tt));
            }
        });
}

void RunUIManager::OnDestroy()
{
    timelineEnd_.Reset();
    RunLinks::ui.Clear(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void RunUIManager::Start()
{
    showSumGUI = false;
}

void RunUIManager::OnEnable()
{
    overlay_ = Engine::RenderSystem::Get().AddOverlay(kOrder, [this](Engine::Renderer2D& r) { Draw(r); });
}

void RunUIManager::OnDisable()
{
    if (overlay_ >= 0) {
        Engine::RenderSystem::Get().RemoveOverlay(overlay_);
        overlay_ = -1;
    }
}

std::string RunUIManager::DistanceText(float distance)
{
    return std::to_string(static_cast<long long>(std::round(distance)));
}

std::string RunUIManager::NumberText(float value)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

void RunUIManager::Note(Engine::Json entry)
{
    entry["t"] = Engine::Time::unscaledTime;
    if (journal_.size() >= kJournalLength) {
        journal_.pop_front();
    }
    journal_.push_back(std::move(entry));
}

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
    const GameAttribute* run = GameAttribute::instance;
    if (!showSumGUI || !run || run->GameResult == Result::Null) {
        return;
    }
    if (endRouted_) {
        return;
    }
    endRouted_ = true;
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StopPowers();
    }
    // No revive is offered yet: every end goes the way of a declined offer.
    ShowSaveMe = false;
    isGameRestarted = false;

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
    PlayGameOverTimeLine();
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
    Note({{"e", "result"}, {"result", kResultNames[std::clamp(lastResult, 0, 3)]}});
}

void RunUIManager::ResetGameOverScreen() { resultShowing_ = false; }

void RunUIManager::CloseGameOver() { resultShowing_ = false; }

// ---------------------------------------------------------------- replay

void RunUIManager::RestartButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    IsRevive = false;
    if (isGameRestarted) {
        return;
    }
    GameManager* manager = GameManager::instance;
    if (IRunMission* mission = CurrentMission(); mission && PlayerProfile::IsMissionCompleted(mission->Id())) {
        mission->ResetStatus();
        if (const auto& reset = RunServices::Get().resetMissionStatsForMap) {
            reset();
        }
    }
    isGameRestarted = true;
    if (manager) {
        manager->isInGame = true;
    }
    ResetGameOverScreen();
    CloseGameOver();
    if (manager && manager->avatar()) {
        manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
    }
    RestartGame();
}

void RunUIManager::RestartGame()
{
    if (PlayerControllerScript* player = PlayerControllerScript::instance) {
        player->StopCoroutine("UpdatePlayerMovement");
    }
    if (LevelDesigner* designer = LevelDesigner::instance) {
        designer->LoadingPercent = 75.0f;
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->SetLoadingComplete(false);
    }
    GameManager* manager = GameManager::instance;
    if (!manager) {
        return;
    }
    manager->ResetGame(false);
    PlayerProfile::UpdateRuns(1);
    if (PlayerProfile::EventMultiplier() > 0) {
        PlayerProfile::SetMultiplierEvtCount(PlayerProfile::MultiplierEvtCount() + 1);
    }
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
            if (GameManager* manager = GameManager::instance) {
                manager->RestartGame();
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// ---------------------------------------------------------------- crashes that do not end the run

void RunUIManager::SaveOnBoardActive()
{
    GameAttribute* run = GameAttribute::instance;
    if (!run || !run->isBoardOn) {
        return;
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

void RunUIManager::RestartTutorial()
{
    // The tutorial's steps have no interface yet: the player goes back to
    // the centre lane just behind the floor it died on.
    PlayerControllerScript* player = PlayerControllerScript::instance;
    if (player) {
        player->LastPlayerPosition = player->transform().position();
    }
    LevelDesigner* designer = LevelDesigner::instance;
    if (designer) {
        designer->SetResumeFloor();
    }
    if (player && designer && designer->ResumeFloor) {
        player->LastPlayerPosition.z = designer->ResumeFloor->transform().position().z - 5.0f;
    }
    if (GameAttribute* run = GameAttribute::instance) {
        run->ResetAfterSecondLife();
    }
    if (player) {
        player->PlaceInCenter();
    }
}

// ---------------------------------------------------------------- effects and HUD

void RunUIManager::ShowDizzyFX(bool value) { dizzy_ = value; }

void RunUIManager::ShowTransitionEffect() { transition_ = 2.0f; }

void RunUIManager::ShowTimeLineHUD(bool value, int type)
{
    if (value && !(timelineHUD_ && timelineType_ == type)) {
        Note({{"e", "cutscene"}, {"tt", type}});
    }
    timelineHUD_ = value;
    timelineType_ = type;
}

void RunUIManager::ShowNotice(std::string text, float seconds)
{
    Note({{"e", "notice"}, {"text", text}});
    notice_ = std::move(text);
    noticeFor_ = seconds;
}

void RunUIManager::Update()
{
    const float dt = Engine::Time::unscaledDeltaTime;
    if (noticeFor_ > 0.0f) {
        noticeFor_ = std::max(0.0f, noticeFor_ - dt);
    }
    if (transition_ > 0.0f) {
        transition_ = std::max(0.0f, transition_ - dt);
    }
    // Tapping the cutscene skips it.
    if (timelineHUD_ && TimeLineController::instance &&
        (Engine::Input::GetKeyDown(Engine::KeyCode::Space) || Engine::Input::GetKeyDown(Engine::KeyCode::Return) ||
         Engine::Input::GetMouseButtonDown(0))) {
        TimeLineController::instance->StopTimeLine();
        return;
    }
    if (!resultShowing_) {
        return;
    }
    resultFor_ += dt;
    const bool tapped = Engine::Input::GetKeyDown(Engine::KeyCode::Space) ||
                        Engine::Input::GetKeyDown(Engine::KeyCode::Return) ||
                        Engine::Input::GetMouseButtonDown(0);
    if (tapped || (autoReplay && resultFor_ >= kReplayDelaySeconds)) {
        RestartButtonTapped();
    }
}

void RunUIManager::Draw(Engine::Renderer2D& r) const
{
    const float w = r.width();
    const float h = r.height();
    const float band = std::max(36.0f, h * 0.06f);
    const float margin = band * 0.4f;
    Engine::TextStyle style;
    style.bold = true;
    style.anchor = Engine::TextAnchor::Middle;

    if (transition_ > 0.0f) {
        r.DrawQuad({0.0f, 0.0f, w, h}, {0.0f, 0.0f, 0.0f, std::clamp(transition_ - 1.0f, 0.0f, 1.0f) * 0.8f});
    }
    if (noticeFor_ > 0.0f) {
        const Engine::Rect box{0.0f, h - 3.4f * band, w, band};
        r.DrawQuad(box, {0.45f, 0.05f, 0.05f, 0.85f});
        Engine::TextStyle line = style;
        line.size = static_cast<int>(band * 0.4f);
        line.alignment = Engine::TextAlignment::Center;
        line.color = Engine::Color::white();
        r.DrawText(notice_, box, line);
    }
    if (timelineHUD_) {
        style.size = static_cast<int>(band * 0.45f);
        style.alignment = Engine::TextAlignment::Right;
        style.color = {1.0f, 1.0f, 1.0f, 0.8f};
        r.DrawText("tap or SPACE to skip", {margin, margin, w - 2.0f * margin, band}, style);
        return;
    }
    const GameAttribute* a = GameAttribute::instance;
    if (!a) {
        return;
    }
    if (a->isPlaying || resultShowing_) {
        r.DrawQuad({0.0f, h - band, w, band}, {0.0f, 0.0f, 0.0f, 0.35f});
        style.size = static_cast<int>(band * 0.6f);
        const Engine::Rect box{margin, h - band, w - 2.0f * margin, band};
        style.alignment = Engine::TextAlignment::Left;
        style.color = Engine::Color::white();
        r.DrawText(DistanceText(a->distance) + " m", box, style);
        style.alignment = Engine::TextAlignment::Center;
        style.color = {0.7f, 0.9f, 1.0f, 1.0f};
        r.DrawText("x " + NumberText(a->MultiplierValue), box, style);
        style.alignment = Engine::TextAlignment::Right;
        style.color = {1.0f, 0.85f, 0.2f, 1.0f};
        r.DrawText("coins " + NumberText(a->coin), box, style);
    }
    if (dizzy_ && a->GameResult == Result::Null) {
        style.size = static_cast<int>(band * 0.5f);
        style.alignment = Engine::TextAlignment::Center;
        style.color = {1.0f, 0.9f, 0.3f, 1.0f};
        r.DrawText("* dizzy *", {0.0f, h - 2.2f * band, w, band}, style);
    }
    if (!resultShowing_) {
        return;
    }
    const float pw = std::min(w * 0.8f, 520.0f);
    const float ph = band * 5.0f;
    const Engine::Rect panel{(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
    r.DrawQuad(panel, {0.05f, 0.05f, 0.1f, 0.85f});
    style.alignment = Engine::TextAlignment::Center;
    const bool won = lastResult == static_cast<int>(Result::Win);
    style.size = static_cast<int>(band * 0.8f);
    style.color = won ? Engine::Color{0.4f, 1.0f, 0.5f, 1.0f} : Engine::Color{1.0f, 0.4f, 0.3f, 1.0f};
    r.DrawText(won ? kWinStatus : kLoseStatus, {panel.x, panel.y + ph - 1.6f * band, pw, 1.4f * band}, style);
    style.size = static_cast<int>(band * 0.55f);
    style.color = Engine::Color::white();
    r.DrawText(DistanceText(lastDistance) + " m   coins " + NumberText(lastCoins),
               {panel.x, panel.y + ph * 0.5f - 0.5f * band, pw, band}, style);
    style.size = static_cast<int>(band * 0.4f);
    style.color = {1.0f, 1.0f, 1.0f, 0.7f};
    r.DrawText("tap or SPACE to play again", {panel.x, panel.y + 0.3f * band, pw, band}, style);
}
