#pragma once
// The registry of game-service hubs: only the game service's own hub is made
// (on first use), and it lives to the end of the process. A sign-in goes out
// only with a network connection and nobody signed in. Main thread only.
// Failure: a refused call does nothing and calls nothing back.

#include "server/social/GooglePlayGame.h"

#include <functional>
#include <memory>
#include <string_view>

class GameHubManager {
public:
    static constexpr std::string_view kIgnoreGameCenterKey = "game_center_ignore";

    static GameHub::GooglePlayGame& GooglePlay();
    static bool IsLoggedIn();
    static void Login(GameHub::IGameHub::StateCallback callback = {});
    static void UnlockAchievement(std::string_view achievementId);
    static bool IgnoreGameCenter();
    static void SetIgnoreGameCenter(bool value);

    // Unset: the framework's reachability flag.
    static inline std::function<bool()> reachable;
    static bool Online();
    static void ResetForTests();

private:
    static std::unique_ptr<GameHub::GooglePlayGame>& Slot();
};
