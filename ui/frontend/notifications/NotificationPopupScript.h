#pragma once
// The first-run notice: the game is ad-supported, and the permissions it
// asks for. OK lets the game start push and schedule reminders; No is a
// real answer, kept in the profile, after which the game schedules none and
// starts no push. Leaving the game with a first notice unanswered counts as
// No until it is answered. Main thread only. Failure: none.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

class NotificationPopupScript : public Engine::Component {
public:
    static constexpr std::string_view kNotice =
        "Thank you for Installing!\n\nThis game is Ad Supported and Ad\nrevenue helps us build and sustain\ngood games "
        "for you!\n\nList of Permissions:\n\n* Device Location - to serve you location specific orders/ads.\n\n* Phone "
        "details and External storage - to save data and serve you rewarded ads to earn coins/boosters/life.\n\n* "
        "Record Audio - The app needs microphone access to analyze offline TV viewing habits, to serve fewer but more "
        "relevant advertising.\nFor more information, please read the Play Store Description";

    Engine::ObjectRef<Engine::GameObject> OkButton, NoButton;
    Engine::ObjectRef<Engine::UILabel> NotificationLabel;
    bool IsFirstTime = false;

    // The run interface's next step with the answer; unset: nothing.
    static inline std::function<void(bool accepted)> askNotificationPermissions;

    void Show(bool isNew);
    void OKButtonTapped();
    void NoButtonTapped();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    std::string TypeName() const override { return "NotificationPopupScript"; }

private:
    void Answer(bool accepted);
};
