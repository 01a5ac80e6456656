#pragma once
// The settings' sign-in button for the game service: "Login" signs in,
// "Logout" signs out, and the achievements button beside it is enabled
// exactly while somebody is signed in. A successful sign-in marks the player
// as connected, so the home signs in again at the next start. Main thread
// only. Failure: no network is an alert; a failed sign-in only refreshes.

#include "ui/frontend/lists/ListEvent.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine

class AchievementConnectScript;

class GameHUBConnectScript : public Engine::Component {
public:
    static constexpr std::string_view kLogin = "Login";
    static constexpr std::string_view kLogout = "Logout";

    Engine::ObjectRef<Engine::GameObject> ConnectButton;
    Engine::ObjectRef<Engine::UISprite> ConnectIcon;
    Engine::ObjectRef<AchievementConnectScript> AchievementPanel;
    ListEvent<bool> OnGameHubConnected;

    void ConnectButtonTapped();
    void HandleGCOnLogin(bool success, const std::string& error);
    void HandleGCOnLogout() { UpdateGameCenterButtonInSettings(); }
    void UpdateGameCenterButtonInSettings();

    void Awake() override;
    void OnEnable() override { UpdateGameCenterButtonInSettings(); }
    void OnDestroy() override;
    std::string TypeName() const override { return "GameHUBConnectScript"; }

private:
    Engine::UILabel* Caption() const;
    int loginSubscription_ = 0;
    int logoutSubscription_ = 0;
};
