/*
 * Runs the mystery box popup from the sealed box to the paid reward. ShowMysterybox sets the box
 * type and resets the panel; the first Continue tap draws the reward, takes the box and pays in
 * GetRewardItem, before the reveal is animated. The reveal is then a chain of delays and finish
 * callbacks: scale tween, description, count, a bonus with a second count when a multiplier
 * applies, and last the buttons. Later taps prepare the next held box or close the panel.
 * boxHeld_, showBonus and isPlayingVideo carry the state between these steps.
 */
#include "economy/rewards/MysteryBoxPanelScript.h"

#include "economy/rewards/MysteryBoxScript.h"
#include "economy/rewards/SpinRewardsManager.h"

#include "ui/frontend/TweenLabelCounter.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/run/RunUIManager.h"

#include "ads/AdManager.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/GameElement.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/RunLinks.h"
#include "run/controller/GameManager.h"
#include "world/SpinRewardBucket.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr std::string_view kTag = "[MysteryBox] ";

// Takes references to game objects and to components alike; for a component it switches the object
// that carries it. The choice is made at compile time, so the branch not taken is never
// instantiated for T. An empty reference is skipped.
template <class T>
void SetActive(const Engine::ObjectRef<T>& ref, bool value)
{
    if (T* t = ref.get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            t->SetActive(value);
        } else {
            t->gameObject()->SetActive(value);
        }
    }
}

// The limit is inclusive: a count to 49 runs for the short time, a count to 50 for the long one.
float CountSeconds(std::int32_t amount)
{
    return amount <= 49 ? MysteryBoxPanelScript::kShortCount : MysteryBoxPanelScript::kLongCount;
}

}  // namespace

// ---------------------------------------------------------------- entry points

bool MysteryBoxPanelScript::OpenGiftBox(std::string_view spinType)
{
    // The box is counted before it is shown, because PrepareBox refuses a box when none is held.
    // Without a panel it stays in the profile, so false means not shown rather than not given.
    PlayerProfile::UpdateMysteryBoxes(1);
    IRunMysteryBox* box = RunUILinks::mysteryBox.get();
    if (!box) {
        return false;
    }
    // The flags say that this is no challenge box and that only one box is opened, so the popup
    // closes after the gift even if the player holds more.
    box->ShowMysterybox(spinType, false, true);
    return true;
}

Engine::GameObject* MysteryBoxPanelScript::PanelObject() const
{
    Engine::GameObject* panel = Panel.get();
    return panel ? panel : gameObject();
}

bool MysteryBoxPanelScript::IsShowing() const
{
    Engine::GameObject* panel = PanelObject();
    return panel && panel->activeInHierarchy();
}

void MysteryBoxPanelScript::ShowMysterybox(std::string_view config, bool isChallenge, bool openOnce)
{
    // The panel can be shown before its Start has run, so the buttons and tweens are bound here if
    // they are not yet. The type must be stored before UpdateMysterybox, which picks the picture
    // from it.
    Initialize();
    configType = std::string(config);
    isChallengeBox = isChallenge;
    ShouldOpenOnce = openOnce;
    UpdateMysterybox();
    Engine::Time::timeScale = 1.0f;
    // Shown again while up, the new box replaces the one on the card.
    PanelObject()->SetActive(true);
    BeginShowing();
}

// ---------------------------------------------------------------- life cycle

void MysteryBoxPanelScript::Awake()
{
    instance = this;
    RunUILinks::mysteryBox.Set(this, this);
}

void MysteryBoxPanelScript::Start() { Initialize(); }

void MysteryBoxPanelScript::Initialize()
{
    if (m_IsInitialized) {
        return;
    }
    m_IsInitialized = true;
    if (Engine::GameObject* parent = RewardParent.get()) {
        rewardScale_ = parent->GetComponent<Engine::TweenScale>();
        rewardRotation_ = parent->GetComponent<Engine::TweenRotation>();
        rewardPosition_ = parent->GetComponent<Engine::TweenPosition>();
    }
    Engine::ObjectRef<MysteryBoxPanelScript> self(this);
    auto call = [self](void (MysteryBoxPanelScript::*method)()) {
        return [self, method] {
            if (MysteryBoxPanelScript* panel = self.get()) {
                (panel->*method)();
            }
        };
    };
    if (Engine::GameObject* button = ContinueButton.get()) {
        if (auto* b = button->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(b->onClick, call(&MysteryBoxPanelScript::ContinueButtonOnTap));
        }
    }
    if (Engine::GameObject* button = DoubleUpButton.get()) {
        if (auto* b = button->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(b->onClick, call(&MysteryBoxPanelScript::DoubleUpButtonTapped));
        }
    }
    // These three callbacks move the reveal along: the scale tween leads to the description and
    // its count, the end of a count to the bonus or the buttons, and the end of the bonus fade to
    // the second count.
    if (Engine::TweenAlpha* bonus = Bonus.get()) {
        bonus->AddOnFinished(call(&MysteryBoxPanelScript::BonusShown));
    }
    if (rewardScale_) {
        rewardScale_->AddOnFinished(call(&MysteryBoxPanelScript::ScaleAnimationDone));
    }
    if (TweenLabelCounter* counter = RewardLabel.get()) {
        counter->AddOnFinished(call(&MysteryBoxPanelScript::RewardCountDone));
    }
}

void MysteryBoxPanelScript::BeginShowing()
{
    // Cleared per showing, not per box: when several boxes are opened in a row, a double-up on one
    // of them still keeps Close from showing the interstitial.
    didDoubleUp = false;
    ResetAnimations();
    PrepareBox();
    if (LevelMap* map = LevelMap::instance) {
        map->UpdateFog(GameState::Store);
    }
}

void MysteryBoxPanelScript::Hide()
{
    PanelObject()->SetActive(false);
    if (Engine::TweenAlpha* bonus = Bonus.get()) {
        bonus->SetValue(0.0f);
    }
    SetActive(BonusFX, false);
    SetActive(DoubleUpFX, false);
    SetActive(DoublePrize, false);
    // The pending reset belongs to the showing that ends here; left running, it could clear
    // isPlayingVideo in the middle of a video started in the next one.
    if (videoFlagReset_) {
        StopCoroutine(videoFlagReset_);
        videoFlagReset_ = {};
    }
    // BeginShowing set the fog for the store; this puts back the fog of the state the game is
    // really in.
    if (LevelMap* map = LevelMap::instance) {
        if (const GameManager* manager = GameManager::instance) {
            map->UpdateFog(manager->m_GameState);
        }
    }
}

void MysteryBoxPanelScript::OnDestroy()
{
    RunUILinks::mysteryBox.Clear(this);
    // A panel that woke later has taken over the instance and must keep it when this one goes.
    if (instance == this) {
        instance = nullptr;
    }
}

// The popup opens over a stopped run (time scale 0), so its steps wait in real time.
Engine::Coroutine MysteryBoxPanelScript::After(float seconds, void (MysteryBoxPanelScript::*step)())
{
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // its parameters into its frame. Captures would live in the temporary lambda, which is gone by
    // the time the wait ends.
    return StartCoroutine([](MysteryBoxPanelScript* self, float wait, void (MysteryBoxPanelScript::*call)()) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime{wait};
        (self->*call)();
    }(this, seconds, step));
}

// ---------------------------------------------------------------- a showing

void MysteryBoxPanelScript::ResetAnimations()
{
    MysteryBoxScript* box = MysteryBoxObject.get();
    if (box) {
        box->gameObject()->SetActive(false);
        box->ResetBox();
    }
    // The casts give the list a single element type; a tween that was not found enters it as null
    // and is skipped.
    for (Engine::UITweener* tween : {static_cast<Engine::UITweener*>(rewardScale_.get()),
                                     static_cast<Engine::UITweener*>(rewardRotation_.get()),
                                     static_cast<Engine::UITweener*>(rewardPosition_.get())}) {
        if (tween) {
            tween->SetTweenFactor(0.0f);
            tween->ResetToBeginning();
            // Sampling at 0 writes the start pose at once. Disabling alone would leave the reward
            // where the previous reveal ended until ShowRewardAnimation plays the tweens.
            tween->Sample(0.0f, false);
            tween->SetEnabled(false);
        }
    }
    if (TweenLabelCounter* counter = RewardLabel.get()) {
        counter->ResetToBeginning();
        counter->SetEnabled(false);
        counter->gameObject()->SetActive(false);
    }
    if (box) {
        box->gameObject()->SetActive(true);
    }
    SetInstruction(kClaimText);
    SetActive(ContinueButton, true);
    if (Engine::TweenAlpha* fade = ButtonAlphaTween.get()) {
        fade->SetEnabled(false);
        fade->SetValue(1.0f);
    }
    SetActive(DoubleUpButton, false);
    if (Engine::TweenAlpha* bonus = Bonus.get()) {
        bonus->SetEnabled(false);
        bonus->SetValue(0.0f);
    }
    SetActive(BonusFX, false);
    SetActive(DoubleUpFX, false);
    SetActive(DoublePrize, false);
    SetActive(MysteryboxParticleEffect, false);
    isPlayingVideo = false;
    if (GameManager* manager = GameManager::instance) {
        manager->CheckMuliplierEvent();
    }
}

void MysteryBoxPanelScript::PrepareBox()
{
    RewardItem.reset();
    showBonus = false;
    // A box that is not held was never given: there is nothing to open.
    boxHeld_ = isChallengeBox || PlayerProfile::MysteryBox() > 0;
    if (!boxHeld_) {
        Engine::Debug::LogWarning(std::string(kTag) + "a \"" + configType + "\" box was shown with none held");
        SetInstruction(kNoRewardText);
    }
}

bool MysteryBoxPanelScript::GetRewardItem()
{
    // Cleared before anything can fail, so one prepared box gives at most one draw. After a
    // failure the next Continue tap passes the opening branch and goes on to Close.
    boxHeld_ = false;
    // Held when shown, the box may have been opened elsewhere since.
    if (!isChallengeBox && PlayerProfile::MysteryBox() <= 0) {
        Engine::Debug::LogWarning(std::string(kTag) + "a \"" + configType + "\" box was opened with none held");
        SetInstruction(kNoRewardText);
        return false;
    }
    // A drawReward that is set answers in place of SpinRewardsManager, for the same box type.
    RewardItem = drawReward ? drawReward(configType) : SpinRewardsManager::CalculateRewardForSpinType(configType);
    const std::int32_t multiplier = PlayerProfile::RewardMultiplier();
    if (multiplier > 1) {
        PlayerProfile::SetRewMulEvtCount(PlayerProfile::RewMulEvtCount() + 1);
    }
    const std::shared_ptr<GameElement> element = RewardElement();
    // The element is empty both without a reward and with a reward that names none. Past this
    // check RewardItem is set, which the messages below rely on when they dereference it.
    if (!element) {
        Engine::Debug::LogWarning(std::string(kTag) + "the \"" + configType + "\" draw gave nothing to grant");
        RewardItem.reset();
        SetInstruction(kNoRewardText);
        return false;
    }
    const std::int32_t total = RewardTotal();
    // The box goes before its reward comes, so no later step can grant it again.
    if (!isChallengeBox) {
        PlayerProfile::UpdateMysteryBoxes(-1);
    }
    // The whole amount is paid here in one grant, the multiplier included: a total of 20 with a
    // multiplier of 3 pays 60. The counts that follow only show it, so closing early loses
    // nothing.
    PlayerProfile::UpdatePlayerDetails(element, total * multiplier);
    if (element->Type().value_or("") == "collectible") {
        if (const GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
            manager->PlayerGameStats->UpdateTokensBy(total);
        }
    }
    Orvel::MessageBroker::Publish(kSpinTap, Engine::Json{{"reward", RewardItem->Name().value_or("")}, {"Type", "free"}});
    Orvel::MessageBroker::Publish(kMysteryboxOpened, "rid", element->Id().value_or(""));

    if (Engine::UISprite* sprite = RewardItemSprite.get()) {
        sprite->SetSpriteName(element->ElementImage());
        // The sprite takes the new picture's own size first, because Resize works out the scale
        // from the sprite's width and height. In the other order it would measure the size left by
        // the previous picture.
        sprite->MakePixelPerfect();
    }
    Resize(0.0f, kPictureFrame, kPictureFrame);
    if (TweenLabelCounter* counter = RewardLabel.get()) {
        counter->formatString = CountFormat();
        counter->from = 1;
        counter->to = total;
        counter->duration = CountSeconds(total);
        counter->SetEnabled(false);
        counter->gameObject()->SetActive(false);
    }
    showBonus = multiplier > 1;
    return true;
}

std::shared_ptr<GameElement> MysteryBoxPanelScript::RewardElement() const
{
    return RewardItem ? RewardItem->Element() : nullptr;
}

std::int32_t MysteryBoxPanelScript::RewardTotal() const { return RewardItem ? RewardItem->TotalValue() : 0; }

std::string MysteryBoxPanelScript::CountFormat() const
{
    return "{0} " + (RewardItem ? RewardItem->CurrencyName() : std::string("Coins"));
}

void MysteryBoxPanelScript::UpdateMysterybox()
{
    MysteryBoxScript* box = MysteryBoxObject.get();
    if (!box) {
        return;
    }
    if (configType == "rare") {
        box->UpdateBox(RareTexture);
    } else if (configType == "epic") {
        box->UpdateBox(EpicTexture);
    } else if (configType == "legendary") {
        box->UpdateBox(LegendaryTexture);
    } else {
        // Any type other than the three above gets the common look, while the draw still uses
        // configType as it was given.
        box->UpdateBox(CommonTexture);
    }
}

float MysteryBoxPanelScript::FitScale(float padding, float frameHeight, float frameWidth, float w, float h,
                                      float factor)
{
    // A sprite without a size would lead to a division by zero below, so it gets the smallest
    // scale directly.
    if (w <= 0.0f || h <= 0.0f) {
        return 0.7f * factor;
    }
    const float ratio = h / w;
    float a = (1.0f - padding) * frameHeight;
    float b = a * ratio;
    if (b > (1.0f - padding) * frameWidth) {
        b = (1.0f - padding) * frameWidth;
        a = b / ratio;
    }
    // 0.7 is the floor before the factor is applied. Without padding, a square picture of 400 in a
    // frame of 200 comes to 0.5 and is raised to 0.7; one of 100 comes to 2.
    const float s = std::max({b / w, a / h, 0.7f});
    return s * factor;
}

void MysteryBoxPanelScript::Resize(float padding, int frameHeight, int frameWidth)
{
    Engine::UISprite* sprite = RewardItemSprite.get();
    if (!sprite) {
        return;
    }
    const float s = FitScale(padding, static_cast<float>(frameHeight), static_cast<float>(frameWidth),
                             static_cast<float>(sprite->width()), static_cast<float>(sprite->height()), scalingFactor);
    sprite->transform().SetLocalScale({s, s, s});
}

// ---------------------------------------------------------------- taps

void MysteryBoxPanelScript::ContinueButtonOnTap()
{
    Engine::GameObject* button = ContinueButton.get();
    if (!button || !button->activeInHierarchy()) {
        return;
    }
    // The first tap lifts the lid: only then is the box drawn, taken and paid.
    if (boxHeld_) {
        if (!GetRewardItem()) {
            return;
        }
        SetInstruction(kContinueText);
        OpenBox();
        After(kRevealDelay, &MysteryBoxPanelScript::ShowRewardAnimation);
        // Hidden until RewardCountDone brings it back. The check at the top ignores taps on a
        // hidden button, so the popup cannot be closed or moved on to the next box during the
        // reveal.
        button->SetActive(false);
        return;
    }
    // While a double-up video runs, Continue must not reset or close the panel, since the answer
    // still has to find the reward it doubles.
    if (isPlayingVideo) {
        return;
    }
    if (HasReward()) {
        SetInstruction(kContinueText);
    }
    // A failed draw leads out: drawing again at once would fail the same way.
    if (HasReward() && PlayerProfile::MysteryBox() >= 1 && !isChallengeBox && !ShouldOpenOnce) {
        ResetAnimations();
        SetActive(DoubleUpFX, false);
        PrepareBox();
        return;
    }
    Close();
}

void MysteryBoxPanelScript::Close()
{
    GameManager* manager = GameManager::instance;
    const bool playing = manager && manager->m_GameState == GameState::GamePlay;
    // The interstitial is kept out of a running game and is skipped once a double-up video has
    // been answered in this showing.
    if (!didDoubleUp && !playing && manager) {
        manager->ShowInterstitial(true);
    }
    // A box opened during a run ends that run's screen flow: an infinite run goes to the game over
    // screen, any other goes home. Challenge boxes instead announce their closing below, after the
    // panel is hidden.
    if (playing && !isChallengeBox) {
        if (RunUIManager* ui = RunUIManager::instance) {
            if (manager->AllowInfiniteRun) {
                ui->ShowGameOverScreen();
            } else {
                ui->HomeButtonTapped();
            }
        }
    }
    Hide();
    if (isChallengeBox) {
        Orvel::MessageBroker::Publish(kCloseChallenge);
    }
}

void MysteryBoxPanelScript::OpenBox()
{
    if (MysteryBoxScript* box = MysteryBoxObject.get()) {
        box->isBoxOpened = true;
        box->PlayOpening();
    }
}

// ---------------------------------------------------------------- reveal

void MysteryBoxPanelScript::ShowRewardAnimation()
{
    for (Engine::UITweener* tween : {static_cast<Engine::UITweener*>(rewardScale_.get()),
                                     static_cast<Engine::UITweener*>(rewardRotation_.get()),
                                     static_cast<Engine::UITweener*>(rewardPosition_.get())}) {
        if (tween) {
            tween->SetEnabled(true);
        }
    }
    if (rewardRotation_) {
        rewardRotation_->PlayForward();
    }
    if (rewardPosition_) {
        rewardPosition_->PlayForward();
    }
    if (rewardScale_) {
        rewardScale_->PlayForward();
    } else {
        // Without a scale tween nothing would end the reveal.
        ScaleAnimationDone();
    }
    // Runs beside the tweens rather than after them, so the particles and the sound do not wait
    // for the scale tween to finish.
    After(kEffectDelay, &MysteryBoxPanelScript::ShowEffect);
}

void MysteryBoxPanelScript::ShowEffect()
{
    if (Engine::GameObject* fx = MysteryboxParticleEffect.get()) {
        fx->SetActive(true);
    }
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound("Rewards");
    }
}

void MysteryBoxPanelScript::ScaleAnimationDone() { After(kDescriptionDelay, &MysteryBoxPanelScript::ShowRewardDescription); }

void MysteryBoxPanelScript::ShowRewardDescription()
{
    if (rewardRotation_) {
        rewardRotation_->SetEnabled(false);
    }
    StartCount(1, RewardTotal());
}

void MysteryBoxPanelScript::StartCount(int from, int to)
{
    TweenLabelCounter* counter = RewardLabel.get();
    if (!counter) {
        // Without a label no count would ever finish, and the Continue button would stay hidden.
        // The end is reported directly instead.
        RewardCountDone();
        return;
    }
    counter->gameObject()->SetActive(true);
    counter->formatString = CountFormat();
    counter->from = from;
    counter->to = to;
    counter->duration = CountSeconds(to);
    counter->ResetToBeginning();
    counter->SetEnabled(true);
    counter->PlayForward();
}

void MysteryBoxPanelScript::RewardCountDone()
{
    // Reached once or twice per box. With a bonus pending, the first count leads to ShowBonus and
    // the buttons wait for the second count.
    if (showBonus) {
        ShowBonus();
        return;
    }
    SetInstruction(kContinueText);
    if (Engine::GameObject* button = ContinueButton.get()) {
        button->SetActive(true);
    }
    if (Engine::TweenAlpha* fade = ButtonAlphaTween.get()) {
        fade->SetEnabled(true);
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    ShowDoubleUp();
}

void MysteryBoxPanelScript::ShowBonus()
{
    Engine::TweenAlpha* bonus = Bonus.get();
    if (!bonus) {
        BonusShown();
        return;
    }
    bonus->SetEnabled(true);
    bonus->ResetToBeginning();
    bonus->PlayForward();
}

void MysteryBoxPanelScript::BonusShown()
{
    // A fade that ends with no bonus pending must not start another count.
    if (!showBonus) {
        return;
    }
    SetActive(BonusFX, true);
    // Cleared before StartCount, because without a label that calls RewardCountDone at once. With
    // the flag still set it would go back to ShowBonus, and without a bonus widget the calls would
    // never end.
    showBonus = false;
    const std::int32_t total = RewardTotal();
    // Counts on from the first number: a total of 20 with a multiplier of 3 first ran from 1 to 20
    // and now runs from 20 to 60.
    StartCount(total, total * PlayerProfile::RewardMultiplier());
}

// ---------------------------------------------------------------- double-up

void MysteryBoxPanelScript::ShowDoubleUp()
{
    const std::shared_ptr<GameElement> element = RewardElement();
    // The offer needs a connection, a ready video and a reward without a multiplier. Characters
    // are left out, as are elements whose id starts with "IGF".
    const bool show = element && Orvel::Util::IsInternetReachable() && PlayerProfile::RewardMultiplier() <= 1 &&
                      Orvel::Ads::AdManager::IsReady() && element->Type().value_or("") != "character" &&
                      !element->Id().value_or("").starts_with("IGF");
    SetActive(DoubleUpButton, show);
}

void MysteryBoxPanelScript::DoubleUpButtonTapped()
{
    // Hidden before anything else, so a reward can be doubled only once. The video is checked
    // again because it may have gone since the button was shown.
    SetActive(DoubleUpButton, false);
    if (!Orvel::Ads::AdManager::IsReady()) {
        return;
    }
    isPlayingVideo = true;
    // Continue is blocked while isPlayingVideo is set. If the video never answers, this timer
    // frees the button again.
    videoFlagReset_ = After(kVideoFlagSeconds, &MysteryBoxPanelScript::ResetFlagForVideo);
    // Shared rather than a plain local, because the callback may run long after this function has
    // returned.
    auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<MysteryBoxPanelScript> self(this);
    Orvel::Ads::AdManager::ShowAd(
        [self, answered](bool watched) {
            *answered = true;
            // The sound is resumed before the panel is looked up, so it comes back even when the
            // panel is gone.
            Engine::AudioListener::pause = false;
            if (MysteryBoxPanelScript* panel = self.get()) {
                panel->DoubleUpFinished(watched);
            }
        },
        kDoubleUpPlacement);
    // The answer may come inside ShowAd: only a video still running keeps the sound paused.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

void MysteryBoxPanelScript::DoubleUpFinished(bool watched)
{
    isPlayingVideo = false;
    // Set for an unfinished video as well, so Close adds no interstitial after either outcome.
    didDoubleUp = true;
    const std::shared_ptr<GameElement> element = RewardElement();
    if (!watched || !element) {
        return;
    }
    Orvel::MessageBroker::Publish(kDoubleUpDone, "rid", element->Id().value_or(""));
    const std::int32_t total = RewardTotal();
    // The first grant was made when the box opened, so paying the total once more doubles it. With
    // 25 coins, another 25 are granted and the label reads 50.
    PlayerProfile::UpdatePlayerDetails(element, total);
    if (TweenLabelCounter* counter = RewardLabel.get()) {
        // Stopped first, since a counter still running would write its own number over the doubled
        // one.
        counter->SetEnabled(false);
        if (Engine::UILabel* label = counter->label()) {
            label->SetText(std::to_string(2 * total) + " " + RewardItem->CurrencyName() + " ");
        }
    }
    SetActive(DoubleUpFX, true);
    SetActive(DoublePrize, true);
}

void MysteryBoxPanelScript::ResetFlagForVideo() { isPlayingVideo = false; }

void MysteryBoxPanelScript::SetInstruction(std::string_view text)
{
    if (Engine::UILabel* label = InstructionLabel.get()) {
        label->SetText(std::string(text));
    }
}
