#pragma once
// A blank world over a fresh, already initialised profile (not in the
// tutorial), no run links or services wired, and stand-ins for the run's
// collaborators that record what they were asked.

#include "profile/support/ProfileFixture.h"
#include "support/EngineFixture.h"

#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/RunLinks.h"
#include "run/RunServices.h"

#include "framework/core/DocRef.h"
#include "platform/engine/Engine.h"
#include "profile/GameStats.h"

#include <memory>
#include <string>
#include <vector>

namespace RunTestSupport {

// The player controller: its movement routine marks the run as playing.
class FakePlayer : public Engine::Component, public IPlayerController {
public:
    explicit FakePlayer(CallLog* log = nullptr) : log_(log) {}
    void Awake() override { RunLinks::player.Set(this, this); }
    void OnDestroy() override { RunLinks::player.Clear(this); }

    void Reset() override { Add("player.Reset"); }
    void ResetPlayerAfterDeath() override { Add("player.ResetPlayerAfterDeath"); }
    void StartRunning() override
    {
        Add("player.StartRunning");
        if (GameAttribute::instance) {
            GameAttribute::instance->isPlaying = true;
        }
    }
    void StopBoardCoolDown() override { Add("player.StopBoardCoolDown"); }
    void UpdateShadowPos(GameState) override {}
    bool isJumping() const override { return jumping; }
    int PlayerLane() const override { return lane; }
    void SetLastPlayerPosition(Engine::Vector3) override {}
    void ResetAfterSecondLife() override { Add("player.ResetAfterSecondLife"); }
    void ResumeGameAfterDeath(bool) override { Add("player.ResumeGameAfterDeath"); }

    bool jumping = false;
    int lane = 0;

private:
    void Add(std::string e)
    {
        if (log_) {
            log_->Add(std::move(e));
        }
    }
    CallLog* log_;
};

// A player that runs forward at the run state's speed once the run is under
// way and never touches anything, so a run lasts as long as a test wants.
class ForwardRunner : public FakePlayer {
public:
    void Update() override
    {
        GameAttribute* a = GameAttribute::instance;
        if (!a || !a->isPlaying || a->isPaused) {
            return;
        }
        Engine::Vector3 p = transform().position();
        p.z += a->PlayerSpeed * Engine::Time::deltaTime;
        transform().SetPosition(p);
    }
};

// The in-run interface.
class FakeUi : public Engine::Component, public IRunInterface {
public:
    explicit FakeUi(CallLog& log) : log_(log) {}
    void Awake() override { RunLinks::ui.Set(this, this); }
    void OnDestroy() override { RunLinks::ui.Clear(this); }

    void SetLoadingPanelActive(bool value) override
    {
        loadingPanel = value;
    }
    void ShowBoosts() override { log_.Add("ui.ShowBoosts"); }
    void SetTapCount(int) override {}
    void ActivatePowerPanel() override {}
    void SetShowSumGUI(bool value) override { showSumGUI = value; }
    void SetShowSaveMe(bool value) override { showSaveMe = value; }
    void ShowGameOver() override { log_.Add("ui.ShowGameOver"); }
    void SaveOnBoardActive() override { log_.Add("ui.SaveOnBoardActive"); }
    void RestartTutorial() override { log_.Add("ui.RestartTutorial"); }
    void ShowCurrentHighScore() override {}
    void SetNextHighScore() override {}
    bool HasTeamDisplay() const override { return true; }
    void UpdateTeam(const std::vector<TeamPlayer>&) override {}
    void ShowDizzyFX(bool) override {}
    void StopFloorMovement() override {}
    void ShowDownloadButton() override {}
    void ShowTransitionEffect() override { log_.Add("ui.ShowTransitionEffect"); }
    void UpdateHighScoreBy(float) override {}
    void ShowMsgToast(std::string_view msg) override { toasts.emplace_back(msg); }
    void ShowTimeLineHUD(bool value, int type) override
    {
        log_.Add("ui.ShowTimeLineHUD:" + std::string(value ? "on:" : "off:") + std::to_string(type));
    }
    bool IsShowingSumGUI() const override { return showSumGUI; }

    bool loadingPanel = false;
    bool showSumGUI = false;
    bool showSaveMe = false;
    std::vector<std::string> toasts;

private:
    CallLog& log_;
};

// The track generator, whose layout the test finishes by hand.
class FakeTrack : public Engine::Component, public ITrackGenerator {
public:
    void Awake() override { RunLinks::track.Set(this, this); }
    void OnDestroy() override { RunLinks::track.Clear(this); }
    void InitializeCollections() override {}
    void ClearScene() override { cleared = true; }
    void Reset() override { resets += 1; }
    void ResumeGame() override {}
    bool isLoadingComplete() const override { return loaded; }
    void SetLoadingComplete(bool value) override { loaded = value; }

    bool loaded = false;
    bool cleared = false;
    int resets = 0;
};

inline std::shared_ptr<Orvel::Core::BaseModel> Outfit(const std::string& id)
{
    return std::make_shared<Orvel::Core::BaseModel>(
        Orvel::Core::DocRef::Make(Engine::Json{{"Id", id}, {"ShortName", "S_" + id}}));
}

class RunTest : public TestSupport::ProfileTest {
protected:
    RunTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        RunLinks::ResetAll();
        RunServices::Reset();
        PlayerProfile::Initialize();
        PlayerProfile::SetShouldShowTutorial(false);
    }
    ~RunTest() override
    {
        Engine::ResetWorld();
        RunLinks::ResetAll();
        RunServices::Reset();
    }

    // The run's record and controller on one object, the record woken first.
    void MakeRun(GameAttribute::Tuning tuning = {})
    {
        Engine::GameObject* root = Engine::GameObject::Create("Run");
        attributes = root->AddComponent<GameAttribute>(tuning);
        manager = root->AddComponent<GameManager>();
    }

    static void Frames(int n, float dt = 1.0f / 60.0f) { Engine::StepFrames(n, dt); }
    static void Seconds(float s, float dt = 1.0f / 60.0f)
    {
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }

    // Starts a run and steps until the player is under way.
    void Play()
    {
        manager->StartPlaying();
        for (int i = 0; i < 10 && !attributes->isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(attributes->isPlaying);
    }

    // An obstacle hit as a track item reports it.
    void Hit(bool shouldCatch = false)
    {
        attributes->ShouldCatch = shouldCatch;
        attributes->ReduceLifeBy(1);
        attributes->ReduceCharacterLifeBy(1);
        manager->ShakeCamera(false);
    }

    GameAttribute* attributes = nullptr;
    GameManager* manager = nullptr;
    CallLog log;
};

}  // namespace RunTestSupport
