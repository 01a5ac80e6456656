/*
 * Runs a timed revive offer with two ways to accept, paying from the wallet or watching an ad.
 * SetButtonCost arms the offer and starts the bar; a granted revive goes through SaveKodran, a
 * lapse, refusal or close through EndOffer, and both finish by hiding the panel. The two flags
 * steer this: isInputDone blocks a second grant, while isSaveMeButtonTapped tells
 * ProgressBarAnimationDone to leave the panel open. OnEnable clears only the first flag and
 * SetButtonCost only the second, so showing the panel without SetButtonCost neither restarts the
 * bar nor restores the full layout.
 */
#include "ui/run/SaveMeScript.h"

#include "ui/run/RunUIManager.h"

#include "ads/AdManager.h"
#include "framework/messaging/MessageBroker.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/Util.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UITweener.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"

#include <memory>

namespace {

// Accepts null, so the layout methods can pass optional scene references straight through.
void Show(Engine::GameObject* go, bool value)
{
    if (go) {
        go->SetActive(value);
    }
}

// Changes one axis and keeps the other two, which lets a part be moved across without losing its
// scene height or depth.
void PlaceX(Engine::GameObject* go, float x)
{
    if (go) {
        Engine::Vector3 p = go->transform().localPosition();
        p.x = x;
        go->transform().SetLocalPosition(p);
    }
}

void PlaceY(Engine::GameObject* go, float y)
{
    if (go) {
        Engine::Vector3 p = go->transform().localPosition();
        p.y = y;
        go->transform().SetLocalPosition(p);
    }
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void SaveMeScript::Start()
{
    // The handlers hold an object reference instead of a bare this, so a tap or a bar finish that
    // arrives after the script is destroyed is dropped.
    Engine::ObjectRef<SaveMeScript> self(this);
    auto bind = [&](Engine::GameObject* button, void (SaveMeScript::*tapped)()) {
        if (button) {
            Engine::UIEventListener::Get(button)->onClick = [self, tapped](Engine::GameObject*) {
                if (self) {
                    (self.get()->*tapped)();
                }
            };
        }
    };
    bind(SaveMeButton.get(), &SaveMeScript::SaveMeButtonTapped);
    bind(VideoAdButton.get(), &SaveMeScript::VideoButtonTapped);
    bind(CloseButton.get(), &SaveMeScript::CloseButtonOnTap);
    if (Engine::UITweener* bar = ProgressBar.get()) {
        bar->AddOnFinished([self] {
            if (self) {
                self->ProgressBarAnimationDone();
            }
        });
    }
}

void SaveMeScript::OnEnable()
{
    // Reopens the panel for input; the flag stays set after a grant, so without this reset a later
    // offer would ignore both revive buttons.
    isInputDone = false;
    UpdateWallet();
    EnableVideoButton(Orvel::Util::IsInternetReachable() && Orvel::Ads::AdManager::IsReady());
}

void SaveMeScript::OnDisable() { CancelInvoke(); }

// The bar's parent object is what gets shown or hidden, not the tween's own object. Null when
// there is no bar or the bar has no parent, which Show tolerates.
Engine::GameObject* SaveMeScript::BarHolder() const
{
    const Engine::UITweener* bar = ProgressBar.get();
    const Engine::Transform* parent = bar ? bar->transform().parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void SaveMeScript::UpdateWallet()
{
    if (Engine::UILabel* wallet = MirselHUD.get()) {
        wallet->SetText(std::to_string(PlayerProfile::Mirsels()));
    }
}

// Derived from the close button, which ShowFullLayout hides and ShowVideoOnlyLayout shows. With no
// close button in the scene this stays false even in the video-only layout.
bool SaveMeScript::isVideoOnly() const { return CloseButton && CloseButton->activeSelf(); }

// ---------------------------------------------------------------- the offer

void SaveMeScript::SetButtonCost(int numMirselsToSave)
{
    numMirselsNeeded = numMirselsToSave;
    // Cleared before the bar starts, since a flag left over from an earlier offer would stop this
    // one from lapsing.
    isSaveMeButtonTapped = false;
    if (Engine::UITweener* bar = ProgressBar.get()) {
        // Rewinds first, so PlayForward runs the whole countdown and does not go on from where the
        // last offer stopped.
        bar->ResetToBeginning();
    }
    if (Engine::UILabel* caption = ButtonCostLabel.get()) {
        caption->SetText(std::to_string(numMirselsToSave));
    }
    StartProgressBar();
    ShowFullLayout();
}

// Puts back every position and visibility that ShowVideoOnlyLayout changes, because the same
// objects are reused from one offer to the next. A part newly moved or hidden there needs its
// restore here.
void SaveMeScript::ShowFullLayout()
{
    PlaceX(OrLabel.get(), fOrLablePos);
    PlaceX(VideoAdButton.get(), fVideoPosX);
    PlaceY(VideoAdButton.get(), fVideoPosY);
    PlaceX(SaveMeButton.get(), fSaveMePos);
    PlaceY(DescriptionLabel.get(), fDescriptionLabelPos);
    Show(MirselHUD ? MirselHUD->gameObject() : nullptr, true);
    Show(BarHolder(), true);
    Show(SaveMeButton.get(), true);
    Show(OrLabel.get(), true);
    Show(CloseButton.get(), false);
}

// Hiding the bar does not by itself cancel its finish; the caller leaves isSaveMeButtonTapped set
// so that a finish cannot end the offer in this layout.
void SaveMeScript::ShowVideoOnlyLayout()
{
    Show(MirselHUD ? MirselHUD->gameObject() : nullptr, false);
    Show(BarHolder(), false);
    PlaceX(VideoAdButton.get(), kVideoOnlyX);
    PlaceY(VideoAdButton.get(), kVideoOnlyY);
    PlaceY(DescriptionLabel.get(), kVideoOnlyDescriptionY);
    Show(SaveMeButton.get(), false);
    Show(OrLabel.get(), false);
    Show(CloseButton.get(), true);
}

void SaveMeScript::StartProgressBar()
{
    if (Engine::UITweener* bar = ProgressBar.get()) {
        // The tween is disabled when a bar finishes or a video starts, so it has to be enabled
        // again before it can play.
        bar->SetEnabled(true);
        bar->PlayForward();
    }
}

void SaveMeScript::EnableVideoButton(bool value)
{
    Engine::GameObject* video = VideoAdButton.get();
    Engine::UIButton* button = video ? video->GetComponent<Engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    button->SetIsEnabled(value);
    // Captions grey out with the button here, so an offer it cannot serve reads as off.
    const Engine::Color tint = value ? button->defaultColor() : button->disabledColor;
    // The true argument takes in inactive children too, so a caption that is hidden now has the
    // right tint once it is shown.
    for (Engine::UIWidget* w : video->GetComponentsInChildren<Engine::UIWidget>(true)) {
        w->SetColor(tint);
    }
}

// Reached from the bar's finish, from the close button and from a pay tap with no way to pay. The
// last two clear isSaveMeButtonTapped first, as otherwise the check below would keep the panel
// open.
void SaveMeScript::ProgressBarAnimationDone()
{
    if (Engine::UITweener* bar = ProgressBar.get()) {
        bar->SetEnabled(false);
    }
    if (isSaveMeButtonTapped) {
        return;
    }
    EndOffer();
}

void SaveMeScript::EndOffer()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->ShowSaveMe = false;
        ui->ShowGameOver();
    }
    Hide();
}

// ---------------------------------------------------------------- the buttons

void SaveMeScript::SaveMeButtonTapped()
{
    if (isInputDone) {
        return;
    }
    // The payment is tried before isInputDone is set, so a refused one leaves the video button
    // usable. The label is refreshed after it to show the balance that results.
    const bool paid = PlayerProfile::AllowPlayOn(numMirselsNeeded);
    UpdateWallet();
    // Stays true when the video-only layout opens, which is what keeps the bar from closing it;
    // the branch without a ready ad takes it back so the offer can end.
    isSaveMeButtonTapped = true;
    if (!paid) {
        if (Orvel::Ads::AdManager::IsReady()) {
            ShowVideoOnlyLayout();
        } else {
            isSaveMeButtonTapped = false;
            ProgressBarAnimationDone();
        }
        return;
    }
    isInputDone = true;
    Orvel::MessageBroker::Publish(kMirselTopic);
    SaveKodran();
}

// The early returns leave isInputDone unset and the bar running, so the player can tap again until
// the offer lapses.
void SaveMeScript::VideoButtonTapped()
{
    if (isInputDone) {
        return;
    }
    if (!Orvel::Util::IsInternetReachable()) {
        Etcetera::ShowAlert("Purchase", "Please check the internet connection and try again.", "Ok");
        return;
    }
    if (!Orvel::Ads::AdManager::IsReady()) {
        return;
    }
    // Must be set before ShowAd, since the answer may arrive inside that call and a second tap
    // must not start another ad.
    isInputDone = true;
    // The video stops the clock: the offer cannot lapse while it plays.
    if (Engine::UITweener* bar = ProgressBar.get()) {
        bar->SetEnabled(false);
    }
    // The answer may come at once or frames later, after this call is gone.
    auto answered = std::make_shared<bool>(false);
    Engine::ObjectRef<SaveMeScript> self(this);
    Orvel::Ads::AdManager::ShowAd(
        [self, answered](bool watched) {
            *answered = true;
            Engine::AudioListener::pause = false;
            if (self) {
                self->OnVideoAnswered(watched);
            }
        },
        kPlacement);
    // An ad that failed at once has already answered and must not leave the sound off.
    if (!*answered && Orvel::Ads::AdManager::isShowingAd) {
        Engine::AudioListener::pause = true;
    }
}

// An unfinished video calls EndOffer directly, because in the video-only layout
// isSaveMeButtonTapped is still true and ProgressBarAnimationDone would return without closing.
void SaveMeScript::OnVideoAnswered(bool watched)
{
    if (watched) {
        SaveKodran();
        return;
    }
    EndOffer();
}

void SaveMeScript::CloseButtonOnTap()
{
    isSaveMeButtonTapped = false;
    ProgressBarAnimationDone();
}

// No countdown: the run goes on the moment either revive is granted.
void SaveMeScript::SaveKodran()
{
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResumeRunner();
    }
    RunUIManager* ui = RunUIManager::instance;
    if (ui) {
        ui->showSumGUI = false;
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    if (GameAttribute* run = GameAttribute::instance) {
        run->ResumeGame(false);
        // Counts revives, not mirsels spent: a revive that cost 4 and one earned by a video each
        // add 1.
        run->mirselsUsed += 1;
    }
    if (ui) {
        ui->ShowCurrentHighScore();
        ui->ShowSaveMe = false;
    }
    Hide();
}

void SaveMeScript::Hide() { gameObject()->SetActive(false); }
