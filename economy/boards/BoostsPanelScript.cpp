/*
 * Runs a timed offer of two boosters. ShowBoosters opens it if the player holds either kind, a tap
 * takes one from the profile and passes its strength to the run, and the panel closes by timer, by
 * request or when the head start done message arrives. The isShowing flag guards this: a second
 * show, a second hide and a tap after closing do nothing. The use counts decide whether a tap
 * starts a boost or extends one.
 */
#include "economy/boards/BoostsPanelScript.h"

#include "economy/boards/BoosterButtonScript.h"
#include "economy/boards/BoosterManager.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunLinks.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"

namespace {

PlayerControllerScript* CurrentPlayer()
{
    // Null when no player is linked or the owner is of another type; OnPlayer then drops the call.
    return dynamic_cast<PlayerControllerScript*>(RunLinks::player.owner());
}

void OnPlayer(void (PlayerControllerScript::*step)(float), float value)
{
    if (PlayerControllerScript* player = CurrentPlayer()) {
        (player->*step)(value);
    }
}

void CountHeadStartsUsed(int value)
{
    GameManager* manager = GameManager::instance;
    if (manager && manager->PlayerGameStats) {
        manager->PlayerGameStats->UpdateHeadStartsUsedBy(value);
    }
}

}  // namespace

BoostsPanelScript::RunSide& BoostsPanelScript::Run()
{
    static RunSide side;
    return side;
}

BoostsPanelScript::BoostsPanelScript() { RegisterMethod("HidePanel", [this] { HidePanel(); }); }

void BoostsPanelScript::Awake() { RunUILinks::boosts.Set(this, this); }

void BoostsPanelScript::OnDestroy() { RunUILinks::boosts.Clear(this); }

void BoostsPanelScript::Start()
{
    scoreBooster = BoosterManager::GetScoreBooster();
    headStartBooster = BoosterManager::GetHeadStartBooster();
    for (BoosterButtonScript* button : {ScoreBooster.get(), HeadStart.get()}) {
        if (!button) {
            continue;
        }
        if (auto* clickable = button->gameObject()->GetComponent<Engine::UIButton>()) {
            // The handler keeps a reference and reads it at each tap; BoosterTapped returns if it
            // reads null.
            Engine::ObjectRef<BoosterButtonScript> ref = button;
            Engine::EventDelegate::Add(clickable->onClick, [this, ref] { BoosterTapped(ref.get()); });
        }
    }
    headStartDone_ = Orvel::MessageBroker::Subscribe(Orvel::Messages::InGameHeadStartDone,
                                                     [this](std::string_view, const Orvel::MessageParameters*) {
                                                         HidePanel();
                                                     });
}

void BoostsPanelScript::ShowBoosters()
{
    // One kind in stock is enough to open the panel; ResetPanel then hides the button of the kind
    // that has run out.
    if (isShowing || (PlayerProfile::ScoreBoosters() <= 0 && PlayerProfile::HeadStarts() <= 0)) {
        return;
    }
    ShowPanel(true);
}

void BoostsPanelScript::HidePanel()
{
    if (isShowing) {
        ShowPanel(false);
    }
}

void BoostsPanelScript::ShowPanel(bool value)
{
    if (value) {
        isShowing = true;
        ResetPanel();
        Invoke("HidePanel", kShowSeconds);
        return;
    }
    // Without this, an early close would leave the old timer running and cut the next showing
    // short: opened at 0 s, closed at 2 s and opened again at 3 s, the panel would vanish at 5 s,
    // after two seconds instead of five.
    CancelInvoke("HidePanel");
    for (BoosterButtonScript* button : {ScoreBooster.get(), HeadStart.get()}) {
        if (button) {
            button->HideButton(true);
        }
    }
    isShowing = false;
}

void BoostsPanelScript::ResetPanel()
{
    // Uses are counted per showing: with a limit of 2, a new showing allows two more, stock
    // permitting.
    numScoreBoostUsed = 0;
    numHeadStartsUsed = 0;
    const auto offer = [](BoosterButtonScript* button, int held) {
        if (!button) {
            return;
        }
        if (held <= 0) {
            // Jumps rather than slides, so a button with nothing to offer is not seen leaving as
            // the panel opens.
            button->HideButton(false);
            return;
        }
        button->gameObject()->SetActive(true);
        button->UpdateButton();
        button->Show(true);
    };
    offer(ScoreBooster.get(), PlayerProfile::ScoreBoosters());
    offer(HeadStart.get(), PlayerProfile::HeadStarts());
}

void BoostsPanelScript::BoosterTapped(BoosterButtonScript* button)
{
    if (!isShowing || !button) {
        return;
    }
    if (button == ScoreBooster.get()) {
        TapScoreBooster(*button);
    } else {
        TapHeadStart(*button);
    }
    // Runs after refused taps too, so both labels follow the profile's counts.
    for (BoosterButtonScript* each : {ScoreBooster.get(), HeadStart.get()}) {
        if (each) {
            each->UpdateButton();
        }
    }
}

void BoostsPanelScript::TapScoreBooster(BoosterButtonScript& button)
{
    if (!scoreBooster) {
        scoreBooster = BoosterManager::GetScoreBooster();
    }
    // Without its record the booster has no use limit, so none is spent.
    const int limit = scoreBooster ? scoreBooster->UseLimit() : 0;
    if (numScoreBoostUsed >= limit || PlayerProfile::ScoreBoosters() == 0) {
        button.Hide();
        return;
    }
    PlayerProfile::UpdateScoreBoosts(-1);
    ++numScoreBoostUsed;
    // With a limit of 2 and three held, the second use reaches the limit and the button leaves
    // with one still in stock. With one held, the first use already sends it out.
    if (numScoreBoostUsed >= limit || PlayerProfile::ScoreBoosters() <= 0) {
        button.Hide();
    }
    RunSide& run = Run();
    // The record is non-null from here on: without it the limit is 0 and the method has already
    // returned.
    if (numScoreBoostUsed == 1) {
        // The first use's "duration" is the amount the multiplier rises by.
        const float amount = scoreBooster->Duration();
        run.startScoreBoost ? run.startScoreBoost(amount) : OnPlayer(&PlayerControllerScript::StartScoreBoost, amount);
    } else {
        const auto amount = static_cast<float>(scoreBooster->IncrementValue());
        run.updateScoreBoostBy ? run.updateScoreBoostBy(amount)
                               : OnPlayer(&PlayerControllerScript::UpdateScoreBoostBy, amount);
    }
}

void BoostsPanelScript::TapHeadStart(BoosterButtonScript& button)
{
    // Read at each tap: a synced configuration may have replaced it.
    headStartBooster = BoosterManager::GetHeadStartBooster();
    // A changed limit applies to uses already counted: if it drops from 3 to 1 after one use, the
    // next tap is refused.
    const int limit = headStartBooster ? headStartBooster->UseLimit() : 0;
    if (numHeadStartsUsed >= limit || PlayerProfile::HeadStarts() == 0) {
        button.Hide();
        return;
    }
    ++numHeadStartsUsed;
    PlayerProfile::UpdateHeadStarts(-1);
    RunSide& run = Run();
    // Counted for the run's statistics before the boost is handed over, whether or not a player is
    // there to take it.
    run.headStartsUsed ? run.headStartsUsed(1) : CountHeadStartsUsed(1);
    if (numHeadStartsUsed >= limit || PlayerProfile::HeadStarts() <= 0) {
        button.Hide();
    }
    // With a limit of 3, the first use starts the boost with Duration(), and the second and third
    // each pass IncrementValue() to extend it.
    if (numHeadStartsUsed == 1) {
        const float seconds = headStartBooster->Duration();
        run.startHeadStart ? run.startHeadStart(seconds) : OnPlayer(&PlayerControllerScript::StartHeadStart, seconds);
    } else {
        const auto seconds = static_cast<float>(headStartBooster->IncrementValue());
        run.updateHeadStart ? run.updateHeadStart(seconds) : OnPlayer(&PlayerControllerScript::UpdateHeadStart, seconds);
    }
}

void BoostsPanelScript::HighlightBoosters()
{
    for (BoosterButtonScript* button : {ScoreBooster.get(), HeadStart.get()}) {
        // The hierarchy check also leaves out a button whose parent is inactive, where a blink
        // could not be seen.
        if (button && button->gameObject()->activeInHierarchy()) {
            button->BlinkForDuration(1.5f);
        }
    }
}
