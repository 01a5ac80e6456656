#pragma once
// The generic alert: a title, a message and up to two buttons, each hidden
// when its caption is empty, with a lone button sliding to its single place.
// Open while its object is active; it answers once per tap through the
// callback given to Show (true for the positive button) and closes itself
// unless shown with closeOnTap false. Main thread. Failure: none; a missing
// label, button or tween is skipped.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <functional>
#include <string_view>

class PopupScript : public Engine::Component {
public:
    // Names callers may pass as the icon; the alert shows no icon.
    static constexpr std::string_view ICON_DISCONNECTED = "DisconnectedIcon";
    static constexpr std::string_view ICON_NO_INTERNET = "NoInternetIcon";
    static constexpr std::string_view ICON_HOST_LEFT = "Host_left";
    static constexpr std::string_view ICON_COIN = "Coin";
    static constexpr std::string_view ICON_MIRSEL = "Mirsel";
    static constexpr std::string_view ICON_NONE = "none";

    Engine::ObjectRef<Engine::UISprite> m_PopupIcon;
    Engine::ObjectRef<Engine::UILabel> m_HeaderText;
    Engine::ObjectRef<Engine::UILabel> m_BodyText;
    Engine::ObjectRef<Engine::UILabel> m_PositiveButtonText;
    Engine::ObjectRef<Engine::UILabel> m_NegativeButtonText;
    // Each button carries a TweenPosition: forward is its single-button
    // place, reverse its two-button place.
    Engine::ObjectRef<Engine::GameObject> m_PositiveButton;
    Engine::ObjectRef<Engine::GameObject> m_NegativeButton;
    std::function<void(bool)> m_Callback;
    bool m_CloseOnTap = true;

    void Show(std::string_view headerText, std::string_view popupIcon, std::string_view bodyText,
              std::string_view positiveButtonText, std::string_view negativeButtonText,
              std::function<void(bool)> callback);
    void Show(std::string_view headerText, std::string_view popupIcon, std::string_view bodyText,
              std::string_view positiveButtonText, std::string_view negativeButtonText,
              std::function<void(bool)> callback, bool closeOnTap);
    void OnPositiveButtonTap(Engine::GameObject* button);
    void OnNegativeButtonTap(Engine::GameObject* button);
    void ClosePopup();

    // Binds the buttons' click listeners; the scene calls it once the
    // references are set (Awake does it when they already are).
    void BindButtons();

    void Awake() override;
    std::string TypeName() const override { return "PopupScript"; }

private:
    void Answer(bool positive);
    bool bound_ = false;
};
