#pragma once
// The settings' achievements button: opens the game service's achievements
// view for a signed-in player, or signs in first and opens it once the
// sign-in succeeds. Taps only while somebody is signed in. Main thread only.
// Failure: no network is an alert; a failed sign-in only refreshes the button.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class GameObject;
}

class AchievementConnectScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> ConnectButton;
    bool ShowView = false;

    void ConnectButtonTapped();
    void HandleGCOnLogin(bool success, const std::string& error);
    void EnableConnectButton(bool value);
    void UpdateGameCenterButtonInSettings();

    void Awake() override;
    void OnEnable() override { UpdateGameCenterButtonInSettings(); }
    void OnDestroy() override;
    std::string TypeName() const override { return "AchievementConnectScript"; }

private:
    int loginSubscription_ = 0;
};
