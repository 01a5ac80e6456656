#pragma once
// The pre-run boosts panel: for 5 s after a run starts it offers the score
// boosters and head starts the player holds, each up to its use limit per
// showing, and hands them to the run (the first use starts the boost, later
// ones add to it). It registers as RunUILinks::boosts. Main thread. Failure:
// a tap while hidden, past the limit or with none held only slides the
// button out; without a run to boost the spend still happens (nothing to
// give it to).

#include "economy/boards/Booster.h"
#include "ui/run/RunUILinks.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>

class BoosterButtonScript;

class BoostsPanelScript : public Engine::Component, public IRunBoosts {
public:
    // How long a showing lasts, in seconds.
    static constexpr float kShowSeconds = 5.0f;

    // The run the boosts go to. Unset members reach the current run's
    // player controller and statistics; tests record instead.
    struct RunSide {
        std::function<void(float)> startScoreBoost;
        std::function<void(float)> updateScoreBoostBy;
        std::function<void(float)> startHeadStart;
        std::function<void(float)> updateHeadStart;
        std::function<void(int)> headStartsUsed;
    };
    static RunSide& Run();

    BoostsPanelScript();

    Engine::ObjectRef<BoosterButtonScript> ScoreBooster;
    Engine::ObjectRef<BoosterButtonScript> HeadStart;
    std::shared_ptr<Booster> scoreBooster;
    std::shared_ptr<Booster> headStartBooster;
    bool isShowing = false;
    int numScoreBoostUsed = 0;
    int numHeadStartsUsed = 0;

    void ShowBoosters() override;
    void HideBoosters() override { HidePanel(); }
    void HidePanel();
    void BoosterTapped(BoosterButtonScript* button);
    void HighlightBoosters();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "BoostsPanelScript"; }

private:
    void ShowPanel(bool value);
    void ResetPanel();
    void TapScoreBooster(BoosterButtonScript& button);
    void TapHeadStart(BoosterButtonScript& button);

    Orvel::Subscription headStartDone_;
};
