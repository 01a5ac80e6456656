#pragma once
// Until the economy's mystery-box popup is in the game, the run's end opens
// this: a one-button notice through the popup registry that the player won a
// box (one box in stock is opened and counted), whose button leads on as the
// real popup's continue does: the result in endless mode, else home. It also
// marks the partner app's popups shown once the save is read, as the splash
// does on every launch. Registers as the interface's mystery-box link. Main
// thread. Failure: without a popup registry or a run interface nothing shows
// and nothing is opened.

#include "ui/run/RunUILinks.h"

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

class MysteryBoxStandIn : public Engine::Component, public IRunMysteryBox {
public:
    static constexpr std::string_view kWonText = "You won a mystery box!";

    bool IsShowing() const override { return showing_; }
    void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) override;
    // The notice's button.
    void Continue();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MysteryBoxStandIn"; }

private:
    bool showing_ = false;
};
