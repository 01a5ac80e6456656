/*
 * Stages and scores the end of a run, then hands the player to the way out they tap. ShowGameOver
 * settles the mystery box, fills the labels, counts the end once and passes control to
 * ShowEndScreen, which places a hero on a stage before the camera and starts a routine on real
 * time. When that routine finishes, ShowHUD fades the buttons in and ShowInterstitial saves the
 * mission completion. Two flags link the steps: counted_ keeps a repeated call from paying or
 * counting again, and boxOpened_ keeps a claimed box closed. ResetGameOverScreen must run between
 * two ends, or the second is treated as a refresh of the first.
 */
#include "ui/run/GameOverPanelScript.h"

#include "ui/run/RunUILinks.h"
#include "ui/run/RunUIManager.h"

#include "framework/messaging/Messages.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/Util.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineBinder.h"
#include "server/Leaderboard.h"
#include "ads/AdManager.h"
#include "ads/local/LocalInterstitialManager.h"
#include "platform/engine/AudioListener.h"
#include "world/TemplatePool.h"

#include <algorithm>
#include <cmath>

namespace {

using Result = GameAttribute::Result;

// These small helpers take null, so callers can pass each optional scene reference straight from
// get() without a test of their own.
void SetActive(Engine::GameObject* go, bool value)
{
    if (go) {
        go->SetActive(value);
    }
}

void SetText(Engine::UILabel* label, std::string_view text)
{
    if (label) {
        label->SetText(std::string(text));
    }
}

void Bind(Engine::GameObject* go, std::function<void()> action)
{
    if (auto* button = go ? go->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, std::move(action));
    }
}

// Matches by Id rather than by pointer, so another object for the same mission still finds its
// place. Gives -1 for a null or unlisted mission; count is written in each case, before the early
// return.
int MissionIndex(const IRunMission* mission, int* count)
{
    const auto all = RunUILinks::allMissions ? RunUILinks::allMissions() : std::vector<std::shared_ptr<IRunMission>>{};
    *count = static_cast<int>(all.size());
    if (!mission) {
        return -1;
    }
    const std::string id = mission->Id();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] && all[i]->Id() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void GameOverPanelScript::Awake()
{
    // The first panel to wake keeps the instance. OnDestroy clears the pointer only when it is its
    // own, so destroying a second panel leaves the first reachable.
    if (!instance) {
        instance = this;
    }
    // The string is the key by which a routine is started and stopped: ShowEndScreen passes this
    // same name to StopCoroutine and StartCoroutine, so the two must change together.
    RegisterRoutine("ShowCharacterRunToCenter", [this] { return ShowCharacterRunToCenter(); });
    RegisterRoutine("MoveCharacter", [this] { return MoveCharacter(); });
    RegisterRoutine("MoveDerrin", [this] { return MoveDerrin(); });
}

void GameOverPanelScript::Start()
{
    // Start binds handlers once per panel; a second pass would add them again and one tap could
    // then act twice.
    if (boundButtons_) {
        return;
    }
    boundButtons_ = true;
    Bind(LeaderboardButton.get(), [this] { LeaderboardButtonTapped(); });
    Bind(HomeButton.get(), [this] { HomebuttonTapped(); });
    Bind(PlayButton.get(), [this] { PlaybuttonTapped(); });
    Bind(ContinueButton.get(), [this] { PlaybuttonTapped(); });
    Bind(VideoButton.get(), [this] { VideoButtonTapped(); });
    if (Engine::TweenAlpha* fade = ButtonContainerTween.get()) {
        fade->AddOnFinished([this] { HUDVisible(); });
    }
    leaderboardClose_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::LeaderboardCloseTap,
                                                        [](std::string_view, const Orvel::MessageParameters*) {});
}

void GameOverPanelScript::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
    // The model was taken from TemplatePool::Spawn, so it goes back to the pool here.
    if (Engine::GameObject* model = character_.get()) {
        TemplatePool::Recycle(model);
    }
}

// Without a run controller this is false, so the screen takes the losing path with replay and
// home.
bool GameOverPanelScript::Won() const
{
    const GameAttribute* run = GameAttribute::instance;
    return run && run->GameResult == Result::Win;
}

void GameOverPanelScript::OnEnable()
{
    GameManager* manager = GameManager::instance;
    if (Engine::UITexture* card = MissionTexture.get()) {
        const IRunMission* mission = manager ? manager->CurrentMission.get() : nullptr;
        const std::string name = mission ? mission->MissionCardTexture() : std::string();
        // No card named: the last run's picture would be the wrong mission's.
        card->gameObject()->SetActive(!name.empty());
        if (!name.empty()) {
            card->SetMainTexture(std::string(kCardFolder) + name);
        }
    }
    if (manager) {
        manager->CheckMuliplierEvent();
        manager->FetchServerTime();
    }
    SetText(PlayButtonLabel.get(), Won() ? "CONTINUE" : "REPLAY");
    if (Engine::UILabel* status = StatusLabel.get()) {
        status->SetText(Won() ? "MISSION COMPLETED" : "MISSION FAILED");
    }
}

void GameOverPanelScript::OnDisable()
{
    // Covers each way the panel can close, not just the buttons, which set the scale themselves: a
    // result that opened at time scale 0 would otherwise leave the game frozen behind it.
    Engine::Time::timeScale = 1.0f;
    // Ends the walk and the timeline loop as well; a loop left running would start the timeline
    // again after the StopTimeLine below.
    StopAllCoroutines();
    CancelInvoke();
    if (TimeLineBinder* binder = TimeLineBinder::instance) {
        binder->StopTimeLine();
    }
    // The hero stands in the run's world: it must not stay in front of the
    // camera once the result is gone.
    SetActive(character_.get(), false);
    SetActive(Derrin.get(), false);
    SetActive(SkyMesh.get(), false);
}

// The staged hero's clips would stand still at time scale 0: top them up to
// real time.
void GameOverPanelScript::LateUpdate()
{
    Engine::Animator* animator = CharacterAnimator();
    if (!animator || !character_->activeInHierarchy()) {
        return;
    }
    // At time scale 0 a 0.016 s frame has deltaTime 0, so the full 0.016 s is added. At time scale
    // 1 the difference is 0 and nothing is added, which keeps the clips from running at double
    // speed.
    const float missing = Engine::Time::unscaledDeltaTime - Engine::Time::deltaTime;
    if (missing > 0.0f) {
        animator->Evaluate(missing);
    }
}

// ---------------------------------------------------------------- the end of a run

void GameOverPanelScript::ShowGameOver()
{
    GameManager* manager = GameManager::instance;
    GameAttribute* run = GameAttribute::instance;
    IRunMission* mission = manager ? manager->CurrentMission.get() : nullptr;
    int missionCount = 0;
    missionIndex = MissionIndex(mission, &missionCount);

    // Only a completion this session has not paid for yet brings a box.
    GameStats* total = manager ? manager->TotalStats.get() : nullptr;
    bool newlyDone = false;
    if (!counted_ && total) {
        for (const std::string& id : total->RecentDoneList) {
            // The insert stands left of the || so that it runs for each id; the other way round,
            // the first new id would skip the rest and they would pay at a later end. With A
            // already rewarded and a list of A and B, B is new and one box is given; the same list
            // next time gives none. Several new ids still bring a single box.
            newlyDone = rewardedMissions_.insert(id).second || newlyDone;
        }
    }
    if (newlyDone) {
        PlayerProfile::UpdateMysteryBoxes(1);
        didAwardMysteryBox = true;
    } else if (!counted_) {
        // Cleared only for a new end. On a refresh counted_ is already true, so the flag keeps its
        // value and an unopened box can still be claimed.
        didAwardMysteryBox = false;
    }
    const bool claimable = didAwardMysteryBox && !boxOpened_;
    SetText(ContinueLabel.get(), claimable ? "CLAIM" : "CONTINUE");
    SetActive(MysteryBox.get(), claimable);
    if (missionIndex >= missionCount && missionCount > 0) {
        missionIndex = missionCount - 1;
    }
    if (manager) {
        // missionIndex was taken above, so the level number in the status text stays that of the
        // mission just played, whatever this call does to CurrentMission.
        manager->UpdateMission();
        manager->CheckMuliplierEvent();
    }
    if (Engine::TweenAlpha* fade = ButtonContainerTween.get()) {
        // Holds the buttons invisible, with the tween switched off, until ShowHUD plays it at the
        // end of the staging.
        fade->SetValue(0.0f);
        fade->ResetToBeginning();
        fade->SetEnabled(false);
    }
    if (TimeLineBinder* binder = TimeLineBinder::instance) {
        binder->StopTimeLine();
    }
    const bool won = Won();
    SetText(StatusLabel.get(), "Level " + std::to_string(missionIndex + 1) + (won ? " Complete" : " Failed"));
    if (!gameObject()->activeInHierarchy()) {
        // An active panel under an inactive parent would still not show, so the parent is switched
        // on first. Only the direct parent is handled.
        if (Engine::Transform* parent = transform().parent()) {
            parent->gameObject()->SetActive(true);
        }
        gameObject()->SetActive(true);
    }

    const float distance = run ? run->distance : 0.0f;
    const int coins = run ? static_cast<int>(run->coin) : 0;
    SetText(ResultDistanceLabel.get(), std::to_string(static_cast<int>(distance)));
    SetText(MultiplierLabel.get(), "x" + std::to_string(run ? static_cast<int>(run->MultiplierValue) : 1));
    SetText(ResultCoinCountLabel.get(), std::to_string(coins));
    // With 1234.5 metres, 40 coins and a profile multiplier of 3 this is 1234.5 + 3 x 40 x 2 =
    // 1474.5. The label cuts that to 1474, while CountGameOver rounds it up to 1475 for the
    // leaderboard. It must be set before CountGameOver, which reads it.
    score = distance + static_cast<float>(PlayerProfile::ScoreMultiplier() * coins * 2);
    // No count-up from the metres: a number under "score" is the score at every frame.
    SetText(ScoreLabel.get(), std::to_string(static_cast<int>(score)));

    const float mirsels = run ? run->diamonds : 0.0f;
    if (Engine::UILabel* label = MirselsLabel.get()) {
        Engine::Transform* row = label->transform().parent();
        // Hides the whole row when the run brought none, or just the label when it has no parent.
        SetActive(row ? row->gameObject() : label->gameObject(), mirsels > 0.0f);
        label->SetText(RunUIManager::NumberText(mirsels));
    }
    if (!counted_) {
        // Set before the call, because CountGameOver publishes a message: a ShowGameOver reached
        // from a subscriber then finds the end already counted. The box logic above reads the flag
        // too, so this must stay below it.
        counted_ = true;
        CountGameOver(coins);
    }
    if (won) {
        ShowWinScreen();
    } else {
        ShowLoseScreen();
    }
}

void GameOverPanelScript::CountGameOver(int /*coins*/)
{
    GameManager* manager = GameManager::instance;
    GameStats* total = manager ? manager->TotalStats.get() : nullptr;
    GameStats* stats = manager ? manager->PlayerGameStats.get() : nullptr;
    PlayerProfile::SetDeathsTotal(PlayerProfile::DeathsTotal() + 1);
    Orvel::Api::Leaderboard::UpdateRaceData(static_cast<std::int64_t>(std::ceil(score)), 1);
    Orvel::Api::QuormKodranTarvoApi::LeaderboardUpdateStats();

    // Subscribers read the run's own counters; the record has no document
    // form, so the ones that describe the end travel by name.
    Engine::Json gameStats = Engine::Json::object();
    if (stats) {
        gameStats["session_id"] = stats->session_id;
        gameStats["distance_in_run"] = stats->distance_in_run;
        gameStats["num_miss_won"] = stats->num_miss_won;
        gameStats["num_miss_lost"] = stats->num_miss_lost;
    }
    gameStats["score"] = score;
    // The message carries the won and lost counters as they stood before this end, since they are
    // raised further down; the score in it is already this end's.
    Orvel::MessageBroker::Publish(Orvel::Messages::OnGameOver, Orvel::MessageParameters{{"gameStats", gameStats}});

    if (total) {
        ++total->currentRuns;
    }
    // Counts the ends since the last awarded box: 3 becomes 4 without a box and 0 with one. This
    // relies on ShowGameOver having settled didAwardMysteryBox first.
    PlayerProfile::SetMissionViews(didAwardMysteryBox ? 0 : PlayerProfile::MissionViews() + 1);
    PlayerProfile::SetInterCheck(PlayerProfile::InterCheck() + 1);
    PlayerProfile::SetInterShowCheck(PlayerProfile::InterShowCheck() + 1);
    if (stats) {
        if (Won()) {
            ++stats->num_miss_won;
        } else {
            ++stats->num_miss_lost;
        }
    }
}

// Arms the panel for the next end. rewardedMissions_ is left alone on purpose: clearing it would
// let a replay be paid again for a completion still in the session's list.
void GameOverPanelScript::ResetGameOverScreen()
{
    StopAllCoroutines();
    CancelInvoke();
    counted_ = false;
    boxOpened_ = false;
    staged_ = false;
    hudShown_ = false;
}

void GameOverPanelScript::ShowWinScreen() { ShowEndScreen(true); }
void GameOverPanelScript::ShowLoseScreen() { ShowEndScreen(false); }

// Picks one of three stagings: none, where the buttons come at once; the chase, after a catch with
// showChase set; or the lone hero, whose routine brings the buttons when it ends.
void GameOverPanelScript::ShowEndScreen(bool won)
{
    SetActive(PlayButton.get(), !won);
    SetActive(ContinueButton.get(), won);
    SetActive(HomeButton.get(), !won);
    SetActive(CompleteTick.get(), won);
    SetActive(LeaderboardButton.get(), static_cast<bool>(showLeaderboard));
    staged_ = false;
    hudShown_ = false;
    if (!shouldAnim) {
        staged_ = true;
        ShowHUD();
        ShowInterstitial();
        return;
    }
    if (showChase && GameAttribute::instance && GameAttribute::instance->GameResult == Result::Caught) {
        ShowCharactersRunning();
        return;
    }
    SetActive(BG.get(), false);
    // With start and end equal, ShowCharacter puts the hero straight on its final spot and the
    // walk loop breaks at its first test. By default that is y -4.8 instead of a slide down from
    // -1.6.
    CharacterStartPos = CharacterEndPos;
    ShowCharacter();
    if (Engine::GameObject* model = character_.get()) {
        // The stage looks the same way as the camera, so a yaw of 180 turns the model back towards
        // the viewer; -140 leaves it 40 degrees off that after a loss.
        model->transform().SetLocalEulerAngles({0.0f, won ? 180.0f : -140.0f, 0.0f});
    }
    // A refresh of the same end comes through here again, and two walks would move one model at
    // once. The start must follow ShowCharacter, which may stop all routines while it swaps the
    // model.
    StopCoroutine("ShowCharacterRunToCenter");
    StartCoroutine("ShowCharacterRunToCenter");
}

// ---------------------------------------------------------------- staging

Engine::Animator* GameOverPanelScript::CharacterAnimator() const
{
    // Looked up afresh on each call, because the model can be swapped or recycled between frames;
    // a kept pointer could outlive it.
    Engine::GameObject* model = character_.get();
    return model ? model->GetComponent<Engine::Animator>() : nullptr;
}

// The 3D world draws under the interface, so the hero stands in the world,
// in front of whatever camera shows it, below the panel's header.
void GameOverPanelScript::PlaceStage()
{
    if (!stage_) {
        stage_ = Engine::GameObject::Create("GameOverStage");
    }
    Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera the stage stays where it was last put.
    if (!camera) {
        return;
    }
    const Engine::Transform& eye = camera->transform();
    Engine::Vector3 forward = eye.forward();
    // Drops the camera's pitch so the hero stands upright and at the camera's height plus its
    // local offset. A camera looking straight down leaves almost no length to normalize, so the
    // world's forward stands in.
    forward.y = 0.0f;
    if (forward.magnitude() < 1e-3f) {
        forward = Engine::Vector3::forward();
    }
    forward = forward.normalized();
    // With the camera at (0, 5, 0) looking along +z and the default distance of 9, the stage lands
    // at (0, 5, 9), and a hero at local y -4.8 stands at world y 0.2.
    stage_->transform().SetPosition(eye.position() + forward * stageDistance);
    stage_->transform().SetRotation(Engine::Quaternion::LookRotation(forward, Engine::Vector3::up()));
}

// An empty outfitId means the worn outfit. The figure comes from the matching callback, falls back
// to characterTemplate, and with no name at all nothing is staged.
void GameOverPanelScript::ShowCharacter(std::string_view outfitId)
{
    const bool worn = outfitId.empty();
    std::string templateName;
    if (!worn && characterTemplateFor) {
        templateName = characterTemplateFor(outfitId);
    } else if (worn && wornCharacterTemplate) {
        templateName = wornCharacterTemplate();
    }
    if (templateName.empty()) {
        templateName = characterTemplate;
    }
    if (templateName.empty()) {
        return;
    }
    PlaceStage();
    const std::string outfit = worn ? PlayerProfile::CurrentOutfitId().value_or("") : std::string(outfitId);
    Engine::GameObject* model = character_.get();
    // A shown model is kept and dressed anew unless it already wears this
    // outfit, which makes a fresh one; another character needs its own figure.
    if (model && (outfit == characterOutfit_ || templateName != characterShownTemplate_)) {
        // Running routines may be moving the model about to go back to the pool, so they end
        // first.
        StopAllCoroutines();
        TemplatePool::Recycle(model);
        model = nullptr;
    }
    if (!model) {
        model = TemplatePool::Spawn(templateName, &stage_->transform());
        if (!model) {
            return;
        }
        character_ = model;
        characterShownTemplate_ = templateName;
        model->transform().SetLocalScale(Engine::Vector3::one() * (showChase ? playerScale : centerScale));
        model->transform().SetLocalEulerAngles({0.0f, showChase ? 150.0f : 180.0f, 0.0f});
        const int layer = Engine::LayerMask::NameToLayer(kStageLayer);
        // A negative number means the project has no such layer; the model then keeps its own.
        if (layer >= 0) {
            model->SetLayer(layer);
        }
    }
    characterOutfit_ = outfit;
    // Done for a kept model too, which may stand where its last walk ended and have been hidden by
    // OnDisable.
    model->transform().SetLocalPosition(CharacterStartPos);
    model->SetActive(true);
    if (worn && dressCharacter) {
        dressCharacter(*model);
    } else if (!worn && dressInOutfit) {
        dressInOutfit(*model, outfitId);
    }
    if (showChase) {
        if (Engine::Animator* animator = CharacterAnimator()) {
            animator->SetTrigger("Run");
        }
    }
}

// Waits and steps use unscaled time, so the sequence advances at time scale 0. After each wait the
// model and animator are fetched again, since either may have gone meanwhile.
Engine::Routine GameOverPanelScript::ShowCharacterRunToCenter()
{
    const bool won = Won();
    Engine::GameObject* model = character_.get();
    Engine::Animator* animator = CharacterAnimator();
    if (model && won) {
        // On a win the hero is hidden for half a second and then appears with its jump.
        model->SetActive(false);
        co_await Engine::WaitForSecondsRealtime{0.5f};
        if ((model = character_.get())) {
            model->SetActive(true);
        }
        if ((animator = CharacterAnimator())) {
            animator->SetTrigger("Jump");
        }
    }
    while ((model = character_.get())) {
        Engine::Transform& t = model->transform();
        const Engine::Vector3 to = CharacterEndPos - t.localPosition();
        const float step = MoveSpeed * Engine::Time::unscaledDeltaTime;
        if (to.magnitude() <= 0.1f) {
            break;
        }
        // Lands exactly on the target when one step would pass it; otherwise a long frame could
        // make the hero swing back and forth around it. At speed 6 a 0.05 s frame steps 0.3, so
        // with 0.2 left it is placed on the spot and the next pass breaks.
        t.SetLocalPosition(to.magnitude() <= step ? CharacterEndPos : t.localPosition() + to.normalized() * step);
        co_await Engine::NextFrame{};
    }
    animator = CharacterAnimator();
    if (won) {
        float wait = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
        // Lets the current clip run to two seconds before its full length: a 3.5 s clip gives a
        // wait of 1.5 s, and one of 2 s or less gives none. The outfit "XQ" waits for the full
        // length.
        if (characterOutfit_ != "XQ") {
            wait -= 2.0f;
        }
        if (wait > 0.0f) {
            co_await Engine::WaitForSecondsRealtime{wait};
        }
        if ((model = character_.get())) {
            model->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        }
        if ((animator = CharacterAnimator())) {
            animator->SetBool("Win", true);
        }
        PlayGameOverTimeLine();
    } else if (animator) {
        animator->SetTrigger("Defeat");
    }
    // Both outcomes hold the pose for one more second before the buttons and the interstitial.
    co_await Engine::WaitForSecondsRealtime{1.0f};
    staged_ = true;
    ShowHUD();
    ShowInterstitial();
}

void GameOverPanelScript::PlayGameOverTimeLine()
{
    TimeLineBinder* binder = TimeLineBinder::instance;
    Engine::Animator* animator = CharacterAnimator();
    if (!binder || !animator) {
        return;
    }
    binder->StopTimeLine();
    binder->PlayTimeLine(characterOutfit_, "GameOver", animator, nullptr, nullptr, false);
    // The duration test matters: a length of zero would have the loop restart the timeline with no
    // pause between passes.
    if (binder->isPlaying && binder->playDuration > 0.0f) {
        StartCoroutine(LoopGameOverTimeLine(binder->playDuration));
    }
}

// Lasts for one pass only: PlayGameOverTimeLine starts the next routine itself. The chain ends
// when routines are stopped or when the binder or animator is gone.
Engine::Routine GameOverPanelScript::LoopGameOverTimeLine(float seconds)
{
    co_await Engine::WaitForSecondsRealtime{seconds};
    PlayGameOverTimeLine();
}

// ---------------------------------------------------------------- buttons and count-up

void GameOverPanelScript::ShowHUD()
{
    // With a tween, HUDVisible follows from the finish handler added in Start; without one it is
    // called directly, or hudShown_ would never become true.
    if (Engine::TweenAlpha* fade = ButtonContainerTween.get()) {
        fade->SetValue(0.0f);
        fade->ResetToBeginning();
        fade->SetEnabled(true);
        fade->PlayForward();
    } else {
        HUDVisible();
    }
    ShowButtons();
}

void GameOverPanelScript::HUDVisible()
{
    hudShown_ = true;
    const GameManager* manager = GameManager::instance;
    IRunMissionBanner* banner = RunUILinks::missionBanner.get();
    // An endless run's result keeps the mission in play in sight.
    if (manager && manager->AllowInfiniteRun && banner) {
        banner->ShowMission(false, manager->CurrentMission);
    }
}

void GameOverPanelScript::ShowInterstitial()
{
    // Comes before the ads test so that players with ads disabled also get their completion saved.
    PlayerProfile::PersistMissionCompletion();
    if (PlayerProfile::IsAdsDisabled()) {
        return;
    }
    if (Orvel::Ads::LocalInterstitialManager* local = Orvel::Ads::LocalInterstitialManager::instance) {
        local->ShowInterstitial();
    }
}

// The video button shows only if an ad could play at this moment. VideoButtonTapped tests both
// conditions again, as they can change while the screen is open.
void GameOverPanelScript::ShowButtons()
{
    SetActive(VideoButton.get(), Orvel::Util::IsInternetReachable() && Orvel::Ads::AdManager::IsReady());
}

void GameOverPanelScript::OpenMysteryBox()
{
    // Shown once: the box is the popup's from here, and a later continue
    // leads home as after a win without one.
    boxOpened_ = true;
    // HomebuttonTapped and PlaybuttonTapped test whether this object is active, so hiding it is
    // what sends the next tap home.
    SetActive(MysteryBox.get(), false);
    SetText(ContinueLabel.get(), "CONTINUE");
    IRunMysteryBox* box = RunUILinks::mysteryBox.get();
    // With no popup to open, the player goes home; the box itself was already added to the profile
    // in ShowGameOver.
    if (!box) {
        if (RunUIManager* ui = RunUIManager::instance) {
            ui->HomeButtonTapped();
        }
        return;
    }
    const GameManager* manager = GameManager::instance;
    const IRunMission* mission = manager ? manager->CurrentMission.get() : nullptr;
    std::string spinType = mission ? mission->SpinType() : std::string();
    if (spinType.empty()) {
        spinType = kMissionSpinType;
    }
    box->ShowMysterybox(spinType, false, true);
    Orvel::MessageBroker::Publish(kMysteryBoxOpened, "VIA", "Game");
}

void GameOverPanelScript::HomebuttonTapped()
{
    Engine::Time::timeScale = 1.0f;
    if (Won() && MysteryBox && MysteryBox->activeSelf()) {
        OpenMysteryBox();
    } else if (RunUIManager* ui = RunUIManager::instance) {
        ui->HomeButtonTapped();
    }
}

// Serves both the replay and the continue button, so the result decides: a loss restarts the run,
// a win opens a waiting box first and otherwise goes home.
void GameOverPanelScript::PlaybuttonTapped()
{
    Engine::Time::timeScale = 1.0f;
    RunUIManager* ui = RunUIManager::instance;
    if (!Won()) {
        if (ui) {
            ui->RestartButtonTapped();
        }
    } else if (MysteryBox && MysteryBox->activeSelf()) {
        OpenMysteryBox();
    } else if (ui) {
        ui->HomeButtonTapped();
    }
}

void GameOverPanelScript::LeaderboardButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    if (showLeaderboard) {
        showLeaderboard();
    }
}

void GameOverPanelScript::VideoButtonTapped()
{
    Engine::Time::timeScale = 1.0f;
    if (!Orvel::Util::IsInternetReachable()) {
        Etcetera::ShowAlert("Alert", "Please check the internet connection and try again.", "Ok");
        return;
    }
    if (videoLatch_ || !Orvel::Ads::AdManager::IsReady()) {
        return;
    }
    // Set before ShowAd because the answer may arrive inside that call and clear it; set
    // afterwards, it would stay on and block later taps.
    videoLatch_ = true;
    // The answer may come inside ShowAd (nothing to show) or later: only a
    // video still running keeps the sound paused.
    auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<GameOverPanelScript> self = this;
    Orvel::Ads::AdManager::ShowAd(
        [self, answered](bool watched) {
            *answered = true;
            // Runs before the panel test, so the sound returns even if the panel was destroyed
            // during the video. The revive needs both a living panel and a watched video.
            Engine::AudioListener::pause = false;
            GameOverPanelScript* panel = self.get();
            if (!panel) {
                return;
            }
            panel->videoLatch_ = false;
            if (watched && reviveRun) {
                reviveRun();
            }
        },
        kVideoPlacement);
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}
