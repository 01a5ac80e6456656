#pragma once
// The Facebook free-gift popup: offers the next outfit a Facebook connection
// unlocks, starts the connect, and on success wears the outfit and says so.
// `connect` starts the Facebook login and answers whether it succeeded; the
// game sets it at start-up, and unset, every connect fails.
// Main thread. Failure: a failed connect shows the alert and keeps the worn
// outfit.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine
class Outfit;

class FreeGiftPanelScript : public Engine::Component {
public:
    static constexpr std::string_view kPopupShown = "//facebook/popupshown";
    static constexpr std::string_view kConnectComplete = "//facebook/facebook_connect_complete";
    static constexpr std::string_view kConnectFailed = "//facebook/facebook_connect_failed";
    static constexpr std::string_view kGetForFree = "Get {0} for free";
    static constexpr std::string_view kUnlocked = "{0} Unlocked";
    static constexpr std::string_view kAlertTitle = "Facebook";
    static constexpr std::string_view kAlertText = "You need to connect to facebook to get your free gift.";

    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::GameObject> AwesomeButton;
    Engine::ObjectRef<Engine::GameObject> ConnectButton;
    Engine::ObjectRef<Engine::UISprite> AvatarSprite;
    Engine::ObjectRef<Engine::UILabel> MessageLabel;
    std::shared_ptr<Outfit> FBOutfit;
    std::function<void()> CloseCallBack;
    // The login: calls back with whether it connected.
    static inline std::function<void(std::function<void(bool)>)> connect;

    void Show(std::function<void()> callback);
    void CloseButtonTapped();
    void ConnectButtonTapped();
    void HandleFacebookConnection(bool isConnected);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override { *alive_ = false; }
    std::string TypeName() const override { return "FreeGiftPanelScript"; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
