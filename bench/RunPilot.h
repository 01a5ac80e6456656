#pragma once
// A benchmark's player at the keyboard, so ten minutes of frames are ten
// minutes of runs. Before each frame of a run in play it looks ahead with
// the game's own won-run probes and presses the arrow key they ask for, and
// now and then one on a whim (a seeded draw), each held for one frame and
// fed through the engine's input like a real key. A lost run's result
// replays by itself; on a won one it presses replay, as the result's
// continue would leave the run for the mystery box and the home. Cutscenes
// and the countdown go on by themselves. Main thread; call Before() ahead of
// each Engine::Step. Nothing fails: with no run it presses nothing.

#include "platform/engine/CharacterController.h"
#include "platform/engine/Input.h"
#include "run/controller/GameAttribute.h"
#include "run/player/ObstacleAvoidance.h"
#include "run/player/PlayerControllerScript.h"
#include "ui/run/RunUIManager.h"

#include <cmath>
#include <random>

namespace BenchSupport {

class RunPilot {
public:
    // A player reads a won result for about a second before replaying.
    static constexpr int kWonResultFrames = 60;
    // No whims while a run gets going: a lane left at once may hold a train.
    static constexpr float kSteadySeconds = 3.0f;

    void Before()
    {
        if (held_ != Engine::KeyCode::None) {
            Engine::Input::FeedKey(held_, false);
            held_ = Engine::KeyCode::None;
            return;  // a key needs a frame up before it goes down again
        }
        ReplayAWin();
        const PlayerControllerScript* player = PlayerControllerScript::instance;
        const GameAttribute* run = GameAttribute::instance;
        if (!player || !run || !run->isPlaying || run->isPaused || run->GameResult != GameAttribute::Result::Null) {
            return;
        }
        // Mid-change the probes would take the lane being left for the one stood in.
        const bool changing =
            player->isSwitchingLanes ||
            std::abs(player->transform().position().x - PlayerControllerScript::LaneX(player->PlayerLane)) > 0.01f;
        const ObstacleAvoidance::Step step = ObstacleAvoidance::CheckObstacles(
            player->transform(), player->characterController, changing, static_cast<int>(player->PlayerLane));
        Engine::KeyCode key = Engine::KeyCode::None;
        if (!step.swipes.empty()) {
            key = KeyOf(step.swipes.back());  // the last one stands, as in a won run
        } else if (player->runTime > kSteadySeconds && --untilWhim_ <= 0) {
            // The probes see only a few metres ahead and rarely turn out of
            // the left lane; a whim keeps the runs from all ending alike.
            untilWhim_ = std::uniform_int_distribution<int>(30, 120)(random_);
            key = KeyOf(static_cast<ObstacleAvoidance::Swipe>(std::uniform_int_distribution<int>(0, 3)(random_)));
        }
        if (key != Engine::KeyCode::None) {
            held_ = key;
            Engine::Input::FeedKey(held_, true);
            ++presses_;
        }
    }

    int presses() const { return presses_; }
    int replays() const { return replays_; }

private:
    void ReplayAWin()
    {
        RunUIManager* ui = RunUIManager::instance;
        const bool won = ui && ui->isShowingResult() && ui->lastResult == static_cast<int>(GameAttribute::Result::Win);
        resultFrames_ = won ? resultFrames_ + 1 : 0;
        if (resultFrames_ == kWonResultFrames) {
            ui->RestartButtonTapped();
            ++replays_;
        }
    }

    static Engine::KeyCode KeyOf(ObstacleAvoidance::Swipe swipe)
    {
        switch (swipe) {
        case ObstacleAvoidance::Swipe::Left: return Engine::KeyCode::LeftArrow;
        case ObstacleAvoidance::Swipe::Right: return Engine::KeyCode::RightArrow;
        case ObstacleAvoidance::Swipe::Up: return Engine::KeyCode::UpArrow;
        case ObstacleAvoidance::Swipe::Down: return Engine::KeyCode::DownArrow;
        }
        return Engine::KeyCode::None;
    }

    Engine::KeyCode held_ = Engine::KeyCode::None;
    int presses_ = 0;
    int replays_ = 0;
    int resultFrames_ = 0;
    int untilWhim_ = 60;
    std::mt19937 random_{5};
};

}  // namespace BenchSupport
