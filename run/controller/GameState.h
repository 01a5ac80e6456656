#pragma once
// The run controller's state. Stored as an integer; only
// GameManager::ChangeGameState changes it (the first frame sets Menu itself).

#include <string_view>

enum class GameState {
    Menu = 0,
    Store = 1,
    Mission = 2,
    Leaderboard = 3,
    GamePlay = 4,
    Win = 5,
    Lose = 6,
    Pause = 7,
};

// The state's name as screen views report it.
constexpr std::string_view GameStateName(GameState state)
{
    switch (state) {
    case GameState::Menu: return "Menu";
    case GameState::Store: return "Store";
    case GameState::Mission: return "Mission";
    case GameState::Leaderboard: return "Leaderboard";
    case GameState::GamePlay: return "GamePlay";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
    case GameState::Pause: return "Pause";
    }
    return "";
}
