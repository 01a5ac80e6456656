// The result screen's chase tableau: the hero walks in towards the camera
// with its chaser close behind, both in looks that depend on the mission's
// enemy, then stop, tired, before the buttons come. The rest of the screen
// is in GameOverPanelScript.cpp.
#include "ui/run/GameOverPanelScript.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"
#include "run/chase/PlayerAnimation.h"
#include "run/controller/GameManager.h"
#include "run/controller/RunMission.h"
#include "world/TemplatePoolExtensions.h"

namespace {

constexpr float kArrived = 0.1f;
// The chaser runs a little faster, so it closes in as the two arrive.
constexpr float kChaserPace = 1.2f;
// Where the follower figure stands in its holder: its feet on the stage.
constexpr Engine::Vector3 kRunnerOffset{0.0f, -1.05f, 0.0f};
constexpr std::string_view kRunnerLayer = "BG";

void Show(Engine::GameObject* go, bool value)
{
    if (go) {
        go->SetActive(value);
    }
}

bool EnemyFollows()
{
    const GameManager* manager = GameManager::instance;
    return manager && manager->CurrentMission &&
           manager->CurrentMission->MissionEnemyType() == GameOverPanelScript::kFollowEnemy;
}

void StartRunning(Engine::GameObject& runner)
{
    if (auto* animation = runner.GetComponent<PlayerAnimation>()) {
        animation->Init();
        animation->ResetValues();
        animation->Run();
    }
}

}  // namespace

// ---------------------------------------------------------------- staging

void GameOverPanelScript::ShowCharactersRunning()
{
    const std::string worn = PlayerProfile::CurrentOutfitId().value_or("");
    if (showChase) {
        PlaceStage();
        CharacterStartPos = ChaseStartPos;
        Show(Derrin.get(), true);
        if (EnemyFollows()) {
            runnerScale = 1.0f;
            ShowRunner(worn);
            ShowCharacter(kChasedOutfit);
        } else {
            runnerScale = 0.45f;
            ShowRunner(kChaserOutfit);
            ShowCharacter();
        }
        StopCoroutine("MoveDerrin");
        StartCoroutine("MoveDerrin");
    } else {
        CharacterStartPos = CenterPos;
        CharacterEndPos = CenterPos;
        ShowCharacter();
    }
    StopCoroutine("MoveCharacter");
    StartCoroutine("MoveCharacter");
    Show(BG.get(), true);
    Show(SkyMesh.get(), false);
}

void GameOverPanelScript::ShowDerrin()
{
    Engine::GameObject* holder = Derrin.get();
    if (!holder) {
        return;
    }
    holder->transform().SetLocalPosition(DerrinStartPos);
    holder->SetActive(true);
    if (Engine::GameObject* model = runner_.get()) {
        StartRunning(*model);
    }
}

void GameOverPanelScript::ShowRunner(std::string_view outfitId)
{
    Engine::GameObject* holder = Derrin.get();
    if (!holder) {
        return;
    }
    // The chaser's holder stands on the hero's stage, so both share its frame.
    if (stage_ && holder->transform().parent() != &stage_->transform()) {
        holder->transform().SetParent(&stage_->transform(), false);
    }
    holder->transform().SetLocalPosition(DerrinStartPos);
    const std::string templateName = followerTemplateFor ? followerTemplateFor(outfitId) : std::string();
    Engine::GameObject* model = runner_.get();
    // The same rule as the hero's: a shown runner is dressed anew in place
    // unless it already wears this outfit or needs another figure.
    if (model && (outfitId == runnerOutfit_ || templateName != runnerShownTemplate_)) {
        TemplatePoolExtensions::Recycle(model);
        model = nullptr;
        runner_.reset();
    }
    if (!model) {
        if (templateName.empty() || !Engine::Templates::Has(templateName)) {
            return;
        }
        // Made from its template, not the pool: only its replacement goes back.
        model = Engine::Instantiate(templateName);
        if (!model) {
            return;
        }
        runner_ = model;
        runnerShownTemplate_ = templateName;
        model->transform().SetParent(&holder->transform(), false);
        model->transform().SetLocalScale(Engine::Vector3::one() * runnerScale);
        model->transform().SetLocalPosition(kRunnerOffset);
        model->transform().SetLocalEulerAngles(Engine::Vector3::zero());
        const int layer = Engine::LayerMask::NameToLayer(kRunnerLayer);
        if (layer >= 0) {
            model->SetLayer(layer);
        }
    }
    runnerOutfit_ = std::string(outfitId);
    model->SetActive(true);
    if (dressInOutfit) {
        dressInOutfit(*model, outfitId);
    }
    StartRunning(*model);
}

// ---------------------------------------------------------------- moving in

// One frame's step; true once the model stands within reach of `to`. The
// result opens at time scale 0, so the walk keeps real time.
bool GameOverPanelScript::MoveTowards(Engine::GameObject& model, Engine::Vector3 to, float speed) const
{
    Engine::Transform& t = model.transform();
    const Engine::Vector3 left = to - t.localPosition();
    if (left.magnitude() <= kArrived) {
        return true;
    }
    const float step = speed * Engine::Time::unscaledDeltaTime;
    t.SetLocalPosition(left.magnitude() <= step ? to : t.localPosition() + left.normalized() * step);
    return false;
}

Engine::Routine GameOverPanelScript::MoveCharacter()
{
    Engine::GameObject* model = nullptr;
    while ((model = character_.get()) && !MoveTowards(*model, CharacterEndPos, MoveSpeed)) {
        co_await Engine::NextFrame{};
    }
    if (Engine::Animator* animator = CharacterAnimator()) {
        if (showChase) {
            animator->SetBool("Win", false);
            animator->SetTrigger("Tired");
        } else if (Won()) {
            animator->SetBool("Win", true);
        } else {
            animator->SetTrigger("Tired");
        }
    }
    co_await Engine::WaitForSecondsRealtime{1.0f};
    staged_ = true;
    ShowHUD();
    ShowInterstitial();
}

Engine::Routine GameOverPanelScript::MoveDerrin()
{
    Engine::GameObject* holder = nullptr;
    while ((holder = Derrin.get()) && !MoveTowards(*holder, DerrinEndPos, MoveSpeed * kChaserPace)) {
        co_await Engine::NextFrame{};
    }
    if (Engine::GameObject* model = runner_.get()) {
        if (auto* animation = model->GetComponent<PlayerAnimation>()) {
            animation->ShowTired();
        }
    }
}
