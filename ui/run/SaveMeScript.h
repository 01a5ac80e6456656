#pragma once
// The older revive panel some scenes still carry: pay mirsels or watch a
// video before a countdown bar runs out, which lapses the offer and lets the
// run's end go on. A pay tap the wallet cannot cover falls back to a layout
// with only the video and a close button, where the bar no longer lapses
// anything. Both revives resume at once (no countdown), and both count
// towards the next price. Nothing opens it; whoever shows it calls
// SetButtonCost. The bar is any tween (the slider's, in the scenes) and the
// wallet a plain label, as the in-run interface builds on the toolkit alone.
// Main thread. Failure: every scene reference is optional; a
// video not watched to its end, or no way to pay, ends the offer.
//
// Invariant: isInputDone is set from a granting tap until the panel is shown
// again, so one tap grants once; isSaveMeButtonTapped holds exactly while the
// bar's end must not close the panel.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
class UITweener;
}  // namespace Engine

class SaveMeScript : public Engine::Component {
public:
    static constexpr std::string_view kPlacement = "SAVEME";
    static constexpr std::string_view kMirselTopic = "//saveme/mirsel";

    // ---- scene references ----
    Engine::ObjectRef<Engine::GameObject> SaveMeButton;
    Engine::ObjectRef<Engine::UILabel> ButtonCostLabel;  // the pay button's caption
    Engine::ObjectRef<Engine::GameObject> VideoAdButton;
    Engine::ObjectRef<Engine::UITweener> ProgressBar;  // its finish lapses the offer
    int numMirselsNeeded = 1;
    bool isSaveMeButtonTapped = false;
    bool isInputDone = false;
    Engine::ObjectRef<Engine::UILabel> MirselHUD;
    Engine::ObjectRef<Engine::GameObject> OrLabel;
    Engine::ObjectRef<Engine::GameObject> DescriptionLabel;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    // Where the full layout puts its parts; the video-only layout moves them.
    float fSaveMePos = -85.0f;
    float fOrLablePos = 2.0f;
    float fVideoPosX = 93.0f;
    float fVideoPosY = 12.0f;
    float fDescriptionLabelPos = 26.0f;

    static constexpr float kVideoOnlyX = 0.0f;
    static constexpr float kVideoOnlyY = -3.0f;
    static constexpr float kVideoOnlyDescriptionY = 46.0f;

    void SetButtonCost(int numMirselsToSave);
    void StartProgressBar();
    void EnableVideoButton(bool value);
    void ProgressBarAnimationDone();
    void SaveMeButtonTapped();
    void VideoButtonTapped();
    void CloseButtonOnTap();
    void SaveKodran();
    // True while only the video and the close button are offered.
    bool isVideoOnly() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "SaveMeScript"; }

private:
    void ShowFullLayout();
    void ShowVideoOnlyLayout();
    void EndOffer();
    void OnVideoAnswered(bool watched);
    void Hide();
    void UpdateWallet();
    Engine::GameObject* BarHolder() const;
};
