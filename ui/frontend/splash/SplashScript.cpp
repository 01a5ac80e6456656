#include "ui/frontend/splash/SplashScript.h"

#include "ui/frontend/GameMessages.h"
#include "ui/frontend/splash/LoadingTips.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Dispatcher.h"
#include "framework/util/RandomConcerns.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Time.h"
#include "platform/sdk/android/JavaBridge.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "profile/PlayerProfile.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "[SplashScript] ";
constexpr float kActivationProgress = 0.9f;

}  // namespace

SplashScript::Services& SplashScript::services()
{
    static Services s;
    return s;
}

void SplashScript::ResetServices() { services() = Services(); }

bool SplashScript::TakeSaveResetNotice() { return std::exchange(saveResetNotice_, false); }

void SplashScript::Awake()
{
    RegisterMethod("ChangeMessage", [this] { ChangeMessage(); });
    RegisterMethod("StartLoadingProject", [this] { StartLoadingProject(); });
    RegisterRoutine("LoadMainMenu", [this] { return LoadMainMenu(); });
}

SplashScript::SavedState SplashScript::PrepareSavedState()
{
    LocalStorage& store = LocalStorage::Instance();
    // A save the store could not trust when it opened, with no backup to
    // fall back on, has already been set aside: the store reads as a first
    // run, but the player had progress and is told it is gone.
    const bool discarded = store.TakeDiscardedNotice();
    if (PlayerProfile::IsFirstTime()) {
        PlayerProfile::Initialize();
        if (!discarded) {
            return SavedState::FirstRun;
        }
        Engine::Debug::LogError(std::string(kTag) +
                                "the save could not be trusted and had no usable backup; the game starts afresh");
        saveResetNotice_ = true;
        return SavedState::Reset;
    }
    if (store.ValidateStorage()) {
        PlayerProfile::RepairMissingKeys();
        return SavedState::Loaded;
    }
    // The store has already fallen back on the backup and stopped writing
    // when the save file itself could not be read; what it holds may be the
    // only copy of the player's progress, so it is left for a later launch.
    const SaveHealthStatus health = store.Health();
    if (health.state == SaveHealth::NotSaving) {
        Engine::Debug::LogWarning(std::string(kTag) + "the save failed its integrity check but is not being saved (" +
                                  health.reason + "); kept as it is");
        return SavedState::Kept;
    }
    Engine::Debug::LogError(std::string(kTag) +
                            "the save failed its integrity check; it was wiped and the game starts afresh");
    store.DeleteAll();
    PlayerProfile::Initialize();
    saveResetNotice_ = true;
    return SavedState::Reset;
}

void SplashScript::Start()
{
    SplashTips = LoadingTips::AllTips();
    Orvel::Dispatcher::Initialize();
    savedState_ = PrepareSavedState();
    // The partner popups are never offered at a run's end.
    PlayerProfile::SetDidShowVelvo(true);
    PlayerProfile::SetDidShowVelvoCPI(true);

    if (savedState_ == SavedState::Reset) {
        // The notice takes the tip's place for the whole splash.
        if (Engine::UILabel* label = LoadingLabel.get()) {
            label->SetText(GameMessages::Get(kSaveResetMessage));
        }
    } else {
        InvokeRepeating("ChangeMessage", kFirstTipDelay, m_MessageChangeInterval);
    }
    if (const auto& sync = services().syncData) {
        sync([](bool) {});
    }
    Invoke("StartLoadingProject", quickStart ? 0.0f : kLoadDelay);
    // Off a device there is nobody to ask, and a check that cannot be made
    // counts as a refusal, so asking would only log failures.
    Etcetera::EnableImmersiveMode();
    if (Sdk::AndroidBridge::IsAndroid()) {
        Etcetera::RequestBasicPermissions();
    }
    GameScriptManager::Initialize();
}

void SplashScript::ChangeMessage()
{
    if (SplashTips.empty()) {
        return;
    }
    const int last = static_cast<int>(SplashTips.size()) - 1;
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Interface);
    const int index = std::clamp(chance.Next(0, last + 1), 0, last);
    Engine::UILabel* label = LoadingLabel.get();
    if (!label || !SplashTips[static_cast<std::size_t>(index)]) {
        return;
    }
    if (const auto message = SplashTips[static_cast<std::size_t>(index)]->Message()) {
        label->SetText(*message);
    }
}

void SplashScript::StartLoadingProject()
{
    CancelInvoke("StartLoadingProject");
    if (loadStarted_) {
        return;
    }
    loadStarted_ = true;
    const Engine::UIProgressBar* bar = ProgressSlider.get();
    loadFrom_ = bar ? bar->value() : 0.0f;
    StartCoroutine("LoadMainMenu");
}

Engine::Routine SplashScript::LoadMainMenu()
{
    m_AsyncOperation = Engine::SceneManager::LoadSceneAsync(kMainScene);
    m_AsyncOperation->allowSceneActivation = false;
    while (!m_AsyncOperation->isDone) {
        co_await Engine::NextFrame{};
    }
}

// The bar shows the whole way to the home, never sitting empty while the
// splash works: the wait before the load fills its first kWaitShare, the
// load's progress (up to the 90 per cent that lets the scene in) the rest.
void SplashScript::Update()
{
    if (isDone) {
        return;
    }
    Engine::UIProgressBar* bar = ProgressSlider.get();
    if (!m_AsyncOperation) {
        waited_ += Engine::Time::unscaledDeltaTime;
        if (bar) {
            bar->SetValue(kWaitShare * std::min(1.0f, waited_ / kLoadDelay));
        }
        return;
    }
    if (m_AsyncOperation->isDone) {
        return;
    }
    if (m_AsyncOperation->progress < kActivationProgress) {
        if (bar) {
            bar->SetValue(loadFrom_ + (1.0f - loadFrom_) * m_AsyncOperation->progress / kActivationProgress);
        }
        return;
    }
    if (bar) {
        bar->SetValue(1.0f);
    }
    isDone = true;
    m_AsyncOperation->allowSceneActivation = true;
}

void SplashScript::OnDestroy() { CancelInvoke(); }
