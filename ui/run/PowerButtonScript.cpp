/*
 * Drives a power button: a bar with a blink near the end, a countdown text and, for the board, the
 * stock count and the ride itself. ShowCountDown sets countFrom_, countTotal_ and countFor_;
 * Update then runs countFor_ down to 0 and redraws the text from the three. A ride goes through
 * BoardRefusal first, whose empty answer lets UseBoard take a board from the stock and start the
 * player on it.
 */
#include "ui/run/PowerButtonScript.h"

#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISlider.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"

#include <cmath>
#include <string>

void PowerButtonScript::OnEnable()
{
    // A button switched off in mid-blink would otherwise come back faded and still blinking.
    StopBlink();
    if (itemType == TrackItem::ItemType::Board) {
        ShowCount();
    }
}

void PowerButtonScript::Blink()
{
    if (Engine::TweenAlpha* blink = tweenAlpha.get()) {
        blink->ignoreTimeScale = true;
        blink->SetEnabled(true);
    }
}

void PowerButtonScript::StopBlink()
{
    if (Engine::TweenAlpha* blink = tweenAlpha.get()) {
        if (auto* widget = blink->gameObject()->GetComponent<Engine::UIWidget>()) {
            // The tween may stop at any alpha, so full opacity is put back by hand.
            widget->SetAlpha(1.0f);
        }
        blink->SetEnabled(false);
    }
}

bool PowerButtonScript::isBlinking() const
{
    const Engine::TweenAlpha* blink = tweenAlpha.get();
    return blink && blink->enabled();
}

void PowerButtonScript::UpdateProgress(float Percentage)
{
    if (Engine::UISlider* bar = ProgressBar.get()) {
        // With 0.2 left the bar stands at 0.8 and the blink starts; with 0.5 left it stands at 0.5
        // without one.
        bar->SetValue(1.0f - Percentage);
    }
    if (Percentage <= kBlinkFraction) {
        if (!isBlinking()) {
            Blink();
        }
    } else if (isBlinking()) {
        // A second pickup of the power tops it up: it no longer runs out.
        StopBlink();
    }
}

void PowerButtonScript::ShowCountDown(float duration)
{
    if (!LabelCounter) {
        return;
    }
    if (Engine::GameObject* holder = CountDownLabel.get()) {
        holder->SetActive(true);
    }
    // A duration of 4.5 starts the text at "5s", while the real length stays 4.5.
    countFrom_ = std::ceil(duration);
    countTotal_ = duration;
    countFor_ = duration;
    SetCounterText(static_cast<int>(countFrom_));
}

void PowerButtonScript::HideCounter()
{
    Engine::GameObject* holder = CountDownLabel.get();
    if (!holder) {
        return;
    }
    holder->SetActive(false);
    countFor_ = 0;
    if (Engine::UISlider* bar = ProgressBar.get()) {
        bar->SetValue(0.0f);
    }
}

void PowerButtonScript::Update()
{
    // The desktop's board key: the button is up only while a ride may be asked for.
    if (itemType == TrackItem::ItemType::Board && Engine::Input::GetKeyDown(kBoardKey)) {
        // Through the interface when there is one, as the button's tap goes.
        if (RunUIManager* ui = RunUIManager::instance; ui && ui->BoardPower.get() == this) {
            ui->UseBoard();
        } else {
            UseBoard(this);
        }
    }
    if (countFor_ <= 0.0f) {
        return;
    }
    // Real time: the cool-down keeps counting under a paused time scale.
    countFor_ = std::max(countFor_ - Engine::Time::unscaledDeltaTime, 0.0f);
    const float elapsed = countTotal_ - countFor_;
    // The text is scaled from the rounded start so that it reaches 0 together with the real time:
    // 2.25 s into 4.5 s, 5 * 0.5 = 2.5 shows "3s".
    const float shown = countTotal_ > 0.0f ? countFrom_ * (1.0f - elapsed / countTotal_) : 0.0f;
    // The small step down keeps float noise just above a whole number, such as 3.00001, from
    // showing as 4.
    SetCounterText(static_cast<int>(std::ceil(shown - 1e-4f)));
}

void PowerButtonScript::SetCounterText(int seconds)
{
    if (Engine::UILabel* label = LabelCounter.get()) {
        label->SetText(std::to_string(std::max(seconds, 0)) + "s");
    }
}

void PowerButtonScript::ShowCount()
{
    if (Engine::UILabel* label = PowerCountLabel.get()) {
        label->SetText(std::to_string(PlayerProfile::Frisbees()));
    }
}

// The checks run in order and the first that applies is the answer, so an empty stock is reported
// before a missing run.
std::string PowerButtonScript::BoardRefusal()
{
    if (!PlayerProfile::CanUseFrisbee()) {
        return "no board in stock";
    }
    const GameAttribute* run = GameAttribute::instance;
    if (!run || !PlayerControllerScript::instance) {
        return "no run";
    }
    if (run->isBoardStarted || run->isBoardOn) {
        return "riding";
    }
    // The lane lessons come first; the board waits for the tutorial's own lesson.
    if (PlayerProfile::ShouldShowTutorial() && !RunUIManager::LaneTutorialFinished()) {
        return "tutorial";
    }
    if (run->isJetPackOn) {
        return "jetpack";
    }
    if (run->isPaused) {
        return "paused";
    }
    return {};
}

bool PowerButtonScript::UseBoard(PowerButtonScript* boardPower)
{
    if (!BoardRefusal().empty()) {
        return false;
    }
    PlayerProfile::UpdateBoards(-1);
    if (boardPower) {
        boardPower->ShowCount();
    }
    RunServices::BoardSpeed board;
    if (const auto& figures = RunServices::Get().boardSpeed) {
        board = figures(PlayerProfile::CurrentBoard());
    }
    // BoardRefusal has already made sure that the player instance exists. Without a speed service
    // the default BoardSpeed values set the ride's length.
    PlayerControllerScript::instance->StartBoard(board.baseDuration + board.durationIncreaseFactor);
    return true;
}
