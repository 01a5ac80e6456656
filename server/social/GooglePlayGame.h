#pragma once
// The game service's hub over its device plugin. A sign-in in flight is not
// started again; its end is told to the stored callback once and then to the
// login event. A successful sign-in leaves the hub signed in (Success),
// holding the game server's player of this device, so it is linked.
// Main thread only. Failure: the plugin's failed event, as (false, error).

#include "server/social/IGameHub.h"

#include <optional>
#include <string>

namespace GameHub {

class GooglePlayGame : public IGameHub {
public:
    GooglePlayGame();
    ~GooglePlayGame() override;
    GooglePlayGame(const GooglePlayGame&) = delete;
    GooglePlayGame& operator=(const GooglePlayGame&) = delete;

    GameHubType Type() const override { return GameHubType::GooglePlayGames; }
    std::optional<std::string> Id() override;
    std::optional<std::string> Alias() override;
    bool IsLoggedIn() const override;
    bool IsLoginViewPresent() const override { return !IsLoggedIn(); }
    void Login(LoginCallback callback) override;
    void ShowLoginView() override;
    void Logout() override;
    void ShowAchievementsView() override;
    // Whole steps, halves to the even one: 2.5 is 2, 3.5 is 4.
    void UpdateAchievement(std::string_view achievementId, double value) override;
    void UnlockAchievement(std::string_view achievementId) override;
    void RevealAchievement(std::string_view achievementId) override;

private:
    void SignedIn();
    void SignInFailed(const std::string& error);
    void SignedOut();
    void AnswerOnce(bool success, const std::string& error);

    int listener_ = 0;
    LoginCallback loginCallback_;
    struct Info {
        std::string id;
        std::string name;
    };
    std::optional<Info> info_;
};

}  // namespace GameHub
