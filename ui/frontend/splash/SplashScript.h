#pragma once
// The splash scene's component. On its first frame it takes the tips, brings
// the save into a usable form (first-run profile, or the integrity check that
// wipes a tampered save and tells the player so), starts the background sync,
// asks the device for its basic set-up and starts Lua; tips rotate while it
// waits, then it loads the main scene in the background and lets it take
// over at 90 per cent. Its progress bar fills over the whole splash: the wait
// first, then the load.
// Main thread; all timing through its own delayed calls and one routine,
// cancelled when it is destroyed. Nothing fails here: a missing label, bar or
// tips list is skipped, and the services report their own outcomes.

#include "ui/frontend/splash/Tip.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class UILabel;
class UIProgressBar;
}  // namespace Engine

class SplashScript : public Engine::Component {
public:
    // The scene the splash hands over to.
    static constexpr std::string_view kMainScene = "RunnerGameScene";
    // Seconds from the first frame to the start of the main scene's load.
    static constexpr float kLoadDelay = 3.0f;
    // Seconds from the first frame to the first tip.
    static constexpr float kFirstTipDelay = 0.1f;
    // The part of the progress bar the wait before the load fills.
    static constexpr float kWaitShare = 0.6f;
    // The name of the notice text in GameMessages.
    static constexpr std::string_view kSaveResetMessage = "SAVE_RESET_NOTICE";

    // Tests and benchmarks only (--quick-start): the load starts on the first
    // frame instead of after kLoadDelay. Players always get the full wait.
    static inline bool quickStart = false;

    // What the splash starts in the libraries above it; an empty one is skipped.
    struct Services {
        // The background sync with the game server; the splash ignores its answer.
        std::function<void(std::function<void(bool)> done)> syncData;
    };
    static Services& services();
    static void ResetServices();

    // How the first frame found the save.
    enum class SavedState {
        FirstRun,  // no save yet: the first-run profile was written
        Loaded,    // the save passed its integrity check
        Reset,     // it could not be trusted (set aside by the store with no
                   // backup, or failing the check here): started afresh
        Kept,      // it failed the check but was never read from its own file
                   // (the store is protecting it): kept, not wiped
    };
    SavedState savedState() const { return savedState_; }

    // True once after a launch whose splash wiped a tampered save: whoever
    // shows the player the notice takes it.
    static bool TakeSaveResetNotice();
    static bool HasSaveResetNotice() { return saveResetNotice_; }

    Engine::ObjectRef<Engine::UIProgressBar> ProgressSlider;
    Engine::ObjectRef<Engine::UILabel> LoadingLabel;
    float m_MessageChangeInterval = 2.5f;
    std::vector<std::shared_ptr<Tip>> SplashTips;
    std::shared_ptr<Engine::AsyncOperation> m_AsyncOperation;
    bool isDone = false;

    // Delayed calls of the component itself.
    void ChangeMessage();
    void StartLoadingProject();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SplashScript"; }

private:
    Engine::Routine LoadMainMenu();
    static SavedState PrepareSavedState();

    SavedState savedState_ = SavedState::Loaded;
    bool loadStarted_ = false;
    float waited_ = 0.0f;    // real seconds before the load
    float loadFrom_ = 0.0f;  // the bar's value when the load started
    static inline bool saveResetNotice_ = false;
};
