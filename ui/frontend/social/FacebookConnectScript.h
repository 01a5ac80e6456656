#pragma once
// The connect widget the settings, free-gift and leaderboard panels carry:
// connect, logout and share buttons over the one Facebook wrapper, the
// "Connecting..." message under a 60-second time-out, and the connect reward,
// given once per player however often they connect again after a logout.
// The owner hears the outcome through its events. The buttons always end up
// showing the real login state, a time-out included. Main thread only;
// failures are alerts to the player and false to the events.

#include "ui/frontend/lists/ListEvent.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

class FacebookConnectScript : public Engine::Component {
public:
    static constexpr float kTimeOut = 60.0f;
    static constexpr std::string_view kConnecting = "Connecting...";
    static constexpr std::string_view kConnectTap = "//facebook/connect_tap";
    static constexpr std::string_view kConnected = "//facebook/connected";
    // Marks a player who has had the connect reward.
    static constexpr std::string_view kRewardedKey = "fb_connect_rewarded";
    static constexpr int kRewardCoins = 1000;
    static constexpr int kRewardHeadStarts = 2;
    static constexpr int kRewardBoards = 5;
    static constexpr int kRewardMirsels = 1;

    // --- set by the scene; each may be absent
    Engine::ObjectRef<Engine::GameObject> m_ConnectButton, m_LogOutButton, m_ShareButton;

    ListEvent<> OnConnectStarted;
    ListEvent<bool> OnConnectEnded;
    ListEvent<> OnFbTimedOut;
    ListEvent<> OnLoggedOut;
    ListEvent<bool> OnSharedComplete;

    // The outfit a connection unlocks that the player lacks; empty when
    // none. Unset: none (the game's wardrobe fills it).
    static inline std::function<std::string()> outfitUnlockableWithFacebook;
    // Unset: the framework's reachability flag.
    static inline std::function<bool()> reachable;

    void ConnectButtonOnTap();
    void LogoutButtonOnTap();
    void ShareButtonOnTap();
    void Hide();
    void ShowLogoutButton(bool value);
    void TimeoutFacebook();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "FacebookConnectScript"; }

private:
    void ScheduleTimeOut();
    void CancelTimeOut();
    Engine::Routine TimeOut();
    void OpenShareDialog();
    static bool Online();
    static void NoInternet();
    void GrantConnectReward();

    Engine::Coroutine timeOut_;
};
