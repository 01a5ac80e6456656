#pragma once
// The mystery-box popup, where every box is opened: showing it puts a closed
// box of the spin type on the card; the first tap lifts the lid, and only
// then is the reward drawn and granted and the box taken from the held count
// in the same step (never a challenge box, which the challenge panel takes).
// So a box hidden or shown again unopened stays held and unpaid, and none is
// paid twice. The reward counts up (with the event's bonus), a video may
// double it, and continue leads on to the next held box or out.
// Main thread. Failure: a box shown with none held, or a draw with nothing to
// grant, shows kNoRewardText, grants and takes nothing, and continue leads
// out; every scene reference and run singleton is optional.
//
// Callers: a box the caller did not take from the held count (a bought box, a
// calendar or gift box, a video's box) is opened through OpenGiftBox, which
// adds it to the count first; the run's end and the result screen open boxes
// already held with ShowMysterybox through RunUILinks::mysteryBox.

#include "ui/run/RunUILinks.h"

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace Engine
class GameElement;
class MysteryBoxScript;
class SpinRewardItem;
class TweenLabelCounter;

class MysteryBoxPanelScript : public Engine::Component, public IRunMysteryBox {
public:
    static constexpr std::string_view kDoubleUpPlacement = "DOUBLEUP";
    static constexpr std::string_view kSpinTap = "//spin/spin_tap";
    static constexpr std::string_view kMysteryboxOpened = "//myb/myb_open";
    static constexpr std::string_view kDoubleUpDone = "//myb/doubleup";
    static constexpr std::string_view kCloseChallenge = "//challenge/close";
    static constexpr std::string_view kClaimText = "Claim";
    static constexpr std::string_view kContinueText = "Continue";
    static constexpr std::string_view kNoRewardText = "Try again later";
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kEffectDelay = 1.0f;
    static constexpr float kDescriptionDelay = 0.3f;
    static constexpr float kVideoFlagSeconds = 0.5f;
    static constexpr float kShortCount = 0.3f;  // for amounts of 49 or less
    static constexpr float kLongCount = 1.0f;
    static constexpr int kPictureFrame = 256;

    static inline MysteryBoxPanelScript* instance = nullptr;

    // Opens one box the caller has not taken from the held count: adds it,
    // then shows it once. False when no popup is in the scene; the box then
    // stays held for the next run's end.
    static bool OpenGiftBox(std::string_view spinType);

    // The draw; unset draws from SpinRewardsManager. Tests set it.
    static inline std::function<std::shared_ptr<SpinRewardItem>(std::string_view spinType)> drawReward;

    // ---- scene references (each may be absent) ----
    // What shows and hides; unset, this component's own object, which must
    // then be awake (active once) for the link to be set.
    Engine::ObjectRef<Engine::GameObject> Panel;
    Engine::ObjectRef<Engine::GameObject> RewardParent;
    Engine::ObjectRef<TweenLabelCounter> RewardLabel;
    Engine::ObjectRef<Engine::UISprite> RewardItemSprite;
    Engine::ObjectRef<Engine::UILabel> InstructionLabel;
    Engine::ObjectRef<Engine::GameObject> ContinueButton;
    Engine::ObjectRef<Engine::TweenAlpha> ButtonAlphaTween;
    Engine::ObjectRef<Engine::GameObject> DoubleUpButton;
    Engine::ObjectRef<Engine::TweenAlpha> Bonus;
    Engine::ObjectRef<Engine::GameObject> BonusFX;
    Engine::ObjectRef<Engine::GameObject> DoubleUpFX;
    Engine::ObjectRef<Engine::GameObject> DoublePrize;
    Engine::ObjectRef<Engine::GameObject> MysteryboxParticleEffect;
    Engine::ObjectRef<MysteryBoxScript> MysteryBoxObject;
    // The box's look by type ("rare", "epic", "legendary"; common for any other).
    Engine::Color CommonTexture{0.25f, 0.55f, 0.95f, 1.0f};
    Engine::Color RareTexture{0.2f, 0.75f, 0.35f, 1.0f};
    Engine::Color EpicTexture{0.62f, 0.3f, 0.85f, 1.0f};
    Engine::Color LegendaryTexture{0.95f, 0.65f, 0.1f, 1.0f};

    // ---- the current box ----
    std::string configType = "free";
    bool isChallengeBox = false;
    bool ShouldOpenOnce = false;
    std::shared_ptr<SpinRewardItem> RewardItem;
    bool showBonus = false;
    bool didDoubleUp = false;
    bool isPlayingVideo = false;
    float scalingFactor = 0.001f;

    // IRunMysteryBox
    bool IsShowing() const override;
    void ShowMysterybox(std::string_view config, bool isChallenge, bool openOnce) override;

    // Buttons and the scene's tween ends.
    void ContinueButtonOnTap();
    void DoubleUpButtonTapped();
    void ScaleAnimationDone();
    void RewardCountDone();

    // The reward picture's scale so it fills the frame, at least 0.7 x scalingFactor.
    static float FitScale(float padding, float frameHeight, float frameWidth, float w, float h, float scalingFactor);

    // The reward as granted: nothing when the draw named no element.
    std::shared_ptr<GameElement> RewardElement() const;
    std::int32_t RewardTotal() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MysteryBoxPanelScript"; }

    // Hides the card, as the last continue does.
    void Hide();

private:
    Engine::GameObject* PanelObject() const;
    void Initialize();
    void BeginShowing();
    void ResetAnimations();
    void PrepareBox();
    // Draws and grants the box on the card; false when the draw gave nothing.
    bool GetRewardItem();
    void UpdateMysterybox();
    void OpenBox();
    void ShowRewardAnimation();
    void ShowEffect();
    void ShowRewardDescription();
    void ShowBonus();
    void BonusShown();
    void ShowDoubleUp();
    void ResetFlagForVideo();
    void DoubleUpFinished(bool watched);
    void Resize(float padding, int frameHeight, int frameWidth);
    void Close();
    void SetInstruction(std::string_view text);
    void StartCount(int from, int to);

    std::string CountFormat() const;
    bool HasReward() const { return RewardElement() != nullptr; }

    Engine::Coroutine After(float seconds, void (MysteryBoxPanelScript::*step)());

    bool m_IsInitialized = false;
    // A held box waits on the card, its lid down.
    bool boxHeld_ = false;
    Engine::Coroutine videoFlagReset_;
    Engine::ObjectRef<Engine::TweenScale> rewardScale_;
    Engine::ObjectRef<Engine::TweenRotation> rewardRotation_;
    Engine::ObjectRef<Engine::TweenPosition> rewardPosition_;
};
