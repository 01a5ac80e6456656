#pragma once
// The rate-us popup: asks the player to rate the game, with the registry's
// UI character beside it giving a thumbs-up every 7 real seconds. Rate opens
// the game's store page and remembers that the game was rated; either button
// closes it and runs the close action. Main thread. Failure: none; missing
// labels or buttons are skipped, a store page that cannot open is logged.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UILabel.h"

#include <functional>
#include <string>
#include <string_view>

class RateUsPopupScript : public Engine::Component {
public:
    static constexpr float kThumbsUpEverySeconds = 7.0f;
    static constexpr std::string_view kBubbleText = "Love {0}?";
    static constexpr std::string_view kBubbleName = "Kodran 3d Run";
    static constexpr std::string_view kDescText = "Like our game?\n\n {0} want to know what you think?";
    static constexpr std::string_view kDescName = "Kodran and the Grakkles";

    Engine::ObjectRef<Engine::GameObject> RateButton;
    Engine::ObjectRef<Engine::GameObject> NotNowButton;
    std::function<void()> CloseCallback;
    Engine::ObjectRef<Engine::UILabel> BubbleLabel;
    Engine::ObjectRef<Engine::UILabel> DescLabel;
    // The character's thumbs-up; unset: nothing plays.
    std::function<void()> thumbsUp;

    void Show(std::function<void()> close);
    void RateButtonTapped(Engine::GameObject* button);
    void NotNowButtonTapped(Engine::GameObject* button);
    void AnimateCharacter();
    void ClosePopup();
    bool isOpen() const { return gameObject()->activeInHierarchy(); }

    // The store page of the game's own application.
    static std::string StorePageUrl();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "RateUsPopupScript"; }

private:
    void BindButtons();
    Engine::Routine ThumbsUpEvery();
    bool bound_ = false;
};
