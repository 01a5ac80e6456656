/*
 * Routes requests for popups, the end-of-run toast and the loading label to the screen object,
 * interface link or hook the scene has supplied. A typical call checks that its target is present
 * and hands it the texts together with the caller's callback, so the answer comes straight from
 * the popup and not back through the registry. Native alerts differ: their callbacks wait in
 * pendingAlerts_ until NativeAlertPopupCallback pairs an answer with one. Awake claims Instance
 * and the run link, Start chains onto the toast, and OnDestroy undoes the claim.
 */
#include "ui/frontend/PopupManager.h"

#include "ui/frontend/GameMessages.h"

#include "ads/AdManager.h"
#include "ads/local/QuietShow.h"
#include "framework/startup/Etcetera.h"
#include "platform/engine/Debug.h"
#include "run/RunServices.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"

#include <memory>
#include <string>

namespace {

// Tests the whole hierarchy, not just the popup's own flag: a popup under a hidden parent counts
// as closed, and so does a null one.
bool IsOpen(const Engine::Component* popup)
{
    return popup && popup->gameObject()->activeInHierarchy();
}

}  // namespace

void PopupManager::LogSkipped(std::string_view operation)
{
    Engine::Debug::Log("[PopupManager] " + std::string(operation) + ": nothing to show yet");
}

void PopupManager::Awake()
{
    // A registry that wakes while Instance is set changes nothing, not even the state of its own
    // popups.
    if (!Instance) {
        Instance = this;
        RunUILinks::popups.Set(this, this);
        if (PopupAlert) {
            PopupAlert->gameObject()->SetActive(false);
        }
        if (RateUsPopup) {
            RateUsPopup->gameObject()->SetActive(false);
        }
    }
}

void PopupManager::Start()
{
    if (!GameEndStatusToast) {
        return;
    }
    // The handler stored in the toast can fire after this component is gone, so it holds a checked
    // reference instead of a bare this.
    Engine::ObjectRef<PopupManager> self(this);
    // Added to whatever the scene hooked there already, so both hear of it.
    auto before = std::move(GameEndStatusToast->OnToastHidden);
    // The earlier handler was moved out first because this assignment replaces OnToastHidden. It
    // runs before this registry's part.
    GameEndStatusToast->OnToastHidden = [self, before = std::move(before)] {
        if (before) {
            before();
        }
        if (self) {
            self->HandleGameEndStatusHidden();
        }
    };
}

void PopupManager::OnDestroy()
{
    // The link goes with the component; Instance is dropped too, so a later
    // scene's registry can take over rather than calls reaching a dead one.
    RunUILinks::popups.Clear(this);
    // A registry that never became Instance must not clear the one that did.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PopupManager::HandleGameEndStatusHidden()
{
    // The hook is read when the toast hides, so it may be set or changed after Start. Unset, the
    // toast simply ends.
    if (playGameOverTimeLine) {
        playGameOverTimeLine();
    }
}

// ---- generic alerts ----------------------------------------------------------------

void PopupManager::ShowCustomPopup(std::string_view, std::string_view title, std::string_view message,
                                   std::string_view positiveButtonText, std::string_view negativeButtonText,
                                   std::function<void(bool)> callback)
{
    if (!PopupAlert) {
        LogSkipped("ShowCustomPopup");
        return;
    }
    // There is no check for an alert already up: a second call puts its texts and callback in
    // place of the first one's, whose callback then never runs.
    PopupAlert->gameObject()->SetActive(true);
    PopupAlert->Show(title, "", message, positiveButtonText, negativeButtonText, std::move(callback));
}

void PopupManager::ShowPopup(std::string_view icon, std::string_view title, std::string_view message,
                             std::string_view positiveButtonText, std::string_view negativeButtonText,
                             std::function<void(bool)> callback)
{
    // Goes through Instance even when called on another registry, so the alert that opens is the
    // one belonging to the first registry to wake. Before any has woken, this object serves
    // itself.
    PopupManager* target = Instance ? Instance : this;
    target->ShowCustomPopup(icon, title, message, positiveButtonText, negativeButtonText, std::move(callback));
}

void PopupManager::ShowNativePopup(std::string_view, std::string_view title, std::string_view message,
                                   std::string_view positiveButtonText, std::string_view negativeButtonText,
                                   std::function<void(bool)> callback)
{
    // Pushed before the alert opens, so an answer that arrives at once already finds its entry.
    // The captions are copied because the views may not outlive this call, while the answer can
    // come much later.
    pendingAlerts_.push_back({std::move(callback), std::string(positiveButtonText), std::string(negativeButtonText)});
    Etcetera::m_IsShowingNativePopup = true;
    Engine::ObjectRef<PopupManager> self(this);
    auto answer = [self](const std::string& pressed) {
        if (self) {
            self->NativeAlertPopupCallback(pressed);
        }
    };
    // One missing caption makes a one-button alert: the positive caption is preferred, then the
    // negative, then the stock OK text. With "" and "LATER" the single button reads "LATER".
    if (positiveButtonText.empty() || negativeButtonText.empty()) {
        std::string only = !positiveButtonText.empty()   ? std::string(positiveButtonText)
                           : !negativeButtonText.empty() ? std::string(negativeButtonText)
                                                         : GameMessages::OK();
        Etcetera::ShowAlert(title, message, only, std::move(answer));
    } else {
        Etcetera::ShowAlert(title, message, positiveButtonText, negativeButtonText, std::move(answer));
    }
}

void PopupManager::NativeAlertPopupCallback(const std::string& pressedButton)
{
    // An answer with no entry left has nobody to go to and is dropped.
    if (pendingAlerts_.empty()) {
        return;
    }
    // Taken from the back: if alert A opens and then B over it, the first answer goes to B and
    // leaves one entry, and the second goes to A.
    PendingAlert alert = std::move(pendingAlerts_.back());
    pendingAlerts_.pop_back();
    // In that example the flag stays true after B's answer and turns false after A's. Entry and
    // flag are settled before the callback runs, so a callback that opens another native alert
    // adds its own entry and its true flag is not overwritten.
    Etcetera::m_IsShowingNativePopup = !pendingAlerts_.empty();
    // The answer is judged by exact caption text: with "YES" and "NO", pressing "YES" reports true
    // and "NO" false. The two captions must differ, since equal ones both report true.
    if (alert.callback) {
        // An empty positive caption never matches: a one-button alert opened
        // with only a negative caption, or none, always reports false.
        alert.callback(!alert.positive.empty() && pressedButton == alert.positive);
    }
}

// ---- popups of this registry -----------------------------------------------------------

void PopupManager::ShowRateUs(std::function<void()> closeCallback)
{
    if (!RateUsPopup) {
        LogSkipped("ShowRateUs");
        return;
    }
    // This registry's own hook wins when it is set; otherwise the run services are asked, and with
    // neither hook the story counts as not showing.
    const bool storyShows = isStoryPanelActive ? isStoryPanelActive()
                                               : (RunServices::Get().isStoryPanelActive &&
                                                  RunServices::Get().isStoryPanelActive());
    const bool characterShows = UICharacter && UICharacter->activeSelf();
    // The popup brings the character on screen itself, so it stays away while the character is
    // already in use. A refused call does not run closeCallback, so a caller must not wait on it.
    if (IsOpen(RateUsPopup.get()) || storyShows || characterShows) {
        return;
    }
    RateUsPopup->Show(std::move(closeCallback));
}

void PopupManager::ShowSingleButtonPopup(std::string_view text, std::string_view btnText,
                                         std::function<void(bool)> callback)
{
    if (!SingleButtonPopup) {
        LogSkipped("ShowSingleButtonPopup");
        return;
    }
    SingleButtonPopup->ShowPopup("", text, btnText, std::move(callback));
}

void PopupManager::ShowNoInternetPopup(bool value)
{
    if (!NoInternetPopup) {
        LogSkipped("ShowNoInternetPopup");
        return;
    }
    if (value) {
        // No callback is passed: tapping the button has nothing to report to. The popup is also
        // taken down from code, through the false branch.
        NoInternetPopup->ShowPopup(kNoInternetHeader, kNoInternetText, GameMessages::Ok(), nullptr);
    } else {
        NoInternetPopup->ClosePopup();
    }
}

bool PopupManager::ShowFreeRevive(std::function<void(bool)> callback)
{
    if (!FreeRevivePopup) {
        LogSkipped("ShowFreeRevive");
        return false;
    }
    // True means an offer is on screen, not that this one was opened: while the popup is up, the
    // new callback is discarded and the first caller's stays in force.
    if (IsOpen(FreeRevivePopup.get())) {
        return true;
    }
    FreeRevivePopup->ShowPopup("", kFreeReviveText, kFreeReviveButton, std::move(callback));
    return true;
}

bool PopupManager::ShowGameEndStatus(bool isWin, std::string_view desc)
{
    // False tells the caller that no toast will hide, so the follow-up in
    // HandleGameEndStatusHidden will not come from this call.
    if (!GameEndStatusToast) {
        LogSkipped("ShowGameEndStatus");
        return false;
    }
    GameEndStatusToast->SetToast(isWin ? kWinStatus : kLoseStatus, desc);
    GameEndStatusToast->ShowToast(true);
    return true;
}

void PopupManager::ShowChallenges()
{
    if (!StationPanel) {
        LogSkipped("ShowChallenges");
        return;
    }
    if (!StationPanel->activeInHierarchy()) {
        StationPanel->SetActive(true);
    }
}

void PopupManager::ShowCharacter(bool value)
{
    if (!UICharacter) {
        return;
    }
    if (value) {
        // Dressing it in the hero's outfit needs the wardrobe; the model the
        // scene gave stands as it is.
        UICharacter->SetActive(true);
        return;
    }
    if ((RateUsPopup && IsOpen(RateUsPopup.get())) || (ForceUpdatePanel && IsOpen(ForceUpdatePanel.get()))) {
        return;
    }
    UICharacter->SetActive(false);
}

// ---- popups whose screens come later ----------------------------------------------------

bool PopupManager::ShowResumePopup(std::function<void(bool)> callback)
{
    if (!ResumePanel) {
        LogSkipped("ShowResumePopup");
        return false;
    }
    // Same rule as ShowFreeRevive: an open offer yields true and keeps its first callback.
    if (IsOpen(ResumePanel.get())) {
        return true;
    }
    ResumePanel->ShowPopup(std::move(callback));
    return true;
}

void PopupManager::ShowVelvoTvPopup(std::function<void()> callback)
{
    LogSkipped("ShowVelvoTvPopup");
    // Runs before this method returns, so the caller must have its state ready for the callback
    // when it makes the call.
    if (callback) {
        callback();
    }
}

void PopupManager::ShowVelvoCPIPopup(std::function<void()> callback)
{
    LogSkipped("ShowVelvoCPIPopup");
    if (callback) {
        callback();
    }
}

namespace {

constexpr std::string_view kGiftHeader = "Daily Reward";

void OpenGift(IFreeGiftPopup* popup, std::string_view operation, std::string_view itemId, int value, bool isDaily)
{
    // The id is checked before the popup, so an unknown id returns without a log line whether or
    // not a gift popup exists.
    const auto element = GameElementManager::GetGameElementById(itemId);
    if (!element) {
        return;
    }
    if (!popup) {
        Engine::Debug::Log("[PopupManager] " + std::string(operation) + ": no gift popup in the scene");
        return;
    }
    // The value counts units of the element: 3 of an element worth 50 gives 150, and the message
    // starts with "150 ". The product must fit an int. The same amount goes to the popup, so the
    // text and the number passed agree.
    const int amount = value * element->Value();
    popup->Show(element, std::to_string(amount) + " " + element->CurrencyName(), kGiftHeader, amount, isDaily);
}

}  // namespace

void PopupManager::ShowDailyReward(std::string_view itemId, int value, bool isDaily)
{
    OpenGift(DailyRewardPanel.get(), "ShowDailyReward", itemId, value, isDaily);
}

void PopupManager::ShowOnesignalReward(std::string_view itemId, int value, bool isDaily)
{
    OpenGift(OnesignalRewardPanel.get(), "ShowOnesignalReward", itemId, value, isDaily);
}

void PopupManager::ShowFBGiftPopup(std::function<void()> closeCallback)
{
    // With the hook unset, closeCallback is dropped without being called.
    if (facebookGiftPopup) {
        facebookGiftPopup(std::move(closeCallback));
        return;
    }
    LogSkipped("ShowFBGiftPopup");
}

void PopupManager::ShowNotificationPopup(bool isNew)
{
    if (NotificationPopupScript* notice = PermissionPopup.get()) {
        notice->Show(isNew);
        return;
    }
    LogSkipped("ShowNotificationPopup");
}

void PopupManager::ShowCharacterUnlock(std::string_view outfitId)
{
    if (characterUnlockPopup) {
        characterUnlockPopup(outfitId);
        return;
    }
    LogSkipped("ShowCharacterUnlock");
}

void PopupManager::ShowWatchAd(std::string_view via, std::function<void(bool)> callback)
{
    if (Orvel::Ads::WatchAdScript* prompt = watchAdPopup.get()) {
        prompt->Show(via, std::move(callback));
        return;
    }
    // The view may be gone by the time the player answers, so the lambda keeps its own copy of the
    // text.
    const std::string tag(via);
    ShowCustomPopup("", kWatchAdHeader, kWatchAdText, kWatchAdButton, kWatchAdClose,
                    [tag, callback = std::move(callback)](bool yes) {
                        // Closed: the opener still hears, so it never waits on a prompt that went.
                        if (!yes || !Orvel::Ads::AdManager::IsReady()) {
                            if (callback) {
                                callback(false);
                            }
                            return;
                        }
                        Orvel::Ads::ShowAdQuietly(callback, tag);
                    });
}

void PopupManager::ShowCalendar()
{
    if (!CalendarPanel) {
        LogSkipped("ShowCalendar");
        return;
    }
    CalendarPanel->SetActive(true);
}

void PopupManager::ShowAnimatedMissions(std::vector<AnimatedMissionEntry> missions, std::string multiplierText,
                                        bool levelUp, std::function<void()> onClose)
{
    IAnimatedMissionsPopup* panel = AnimatedMissionsPanel.get();
    if (!panel) {
        LogSkipped("ShowAnimatedMissions");
        return;
    }
    // A refused call discards its missions and its onClose; the list being played is left
    // untouched.
    if (panel->IsShowing()) {
        return;
    }
    panel->SetMissionList(std::move(missions), std::move(multiplierText), levelUp, std::move(onClose));
}

void PopupManager::ShowForceUpdate(std::string_view buttonText, std::string_view descText, std::string_view imgURL,
                                   bool isForce)
{
    if (!ForceUpdatePanel) {
        LogSkipped("ShowForceUpdate");
        return;
    }
    ForceUpdatePanel->Show(buttonText, descText, imgURL, isForce);
}

void PopupManager::ShowWhatsNewPopup(std::string_view) {}

void PopupManager::ShowVelvoNativeAd() {}

// ---- loading label ------------------------------------------------------------------------

void PopupManager::ShowLoading(std::string_view message)
{
    // An empty message leaves the label as it is: it neither clears the text nor hides it.
    // HideLoading does the hiding.
    if (message.empty() || !StatusLabel) {
        return;
    }
    StatusLabel->SetText(message);
    StatusLabel->gameObject()->SetActive(true);
}

void PopupManager::HideLoading()
{
    if (StatusLabel) {
        StatusLabel->gameObject()->SetActive(false);
    }
}

bool PopupManager::IsShowingLoading() const
{
    // False also when the label itself is active but a parent is hidden.
    return StatusLabel && StatusLabel->gameObject()->activeInHierarchy();
}
