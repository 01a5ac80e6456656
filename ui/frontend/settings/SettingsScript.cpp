/*
 * Runs the settings panel: player name, sound, music, language, credits and support links.
 * OnEnable refreshes what is shown, Start binds the widgets once, and OnDestroy releases them. A
 * name change runs from NameChangeButtonOnTap through the check and OnCheckReply to UpdateName and
 * OnUpdateReply, with a timer that hides the loading if no reply comes. Hooks such as checkName,
 * updateName and showAlert take precedence when set; otherwise built-in paths do the work. The
 * credits scroll in a routine of their own, governed by creditsTicking_.
 */
#include "ui/frontend/settings/SettingsScript.h"

#include "ui/frontend/GameMessages.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/settings/PlayerNameRules.h"

#include "framework/messaging/Messages.h"
#include "framework/startup/Etcetera.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "profile/Settings.h"
#include "server/Leaderboard.h"
#include "world/SoundManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIToggle.h"

#include <string>

namespace {

using Orvel::MessageBroker;
using Orvel::Messages;

constexpr std::string_view kBannedTitle = "Banned Name";
constexpr std::string_view kNotRegisteredTitle = "Not registered";
constexpr std::string_view kNotRegisteredText =
    "Your player is not registered. Please check your internet and try again later.";
constexpr std::string_view kUpdateFailedTitle = "Change Name";
constexpr std::string_view kUpdateFailedText = "There was an error while updating. Please check internet connection";
constexpr std::string_view kTakenMiddle = " is already taken. You will be called ";
constexpr std::string_view kTakenEnd = ". Do you wish to continue?";
constexpr float kCreditsColliderMargin = 50.0f;

// Null stands for both an unset object and one without a toggle, so callers need a single test.
Engine::UIToggle* ToggleOf(const Engine::ObjectRef<Engine::GameObject>& object)
{
    Engine::GameObject* o = object.get();
    return o ? o->GetComponent<Engine::UIToggle>() : nullptr;
}

void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* o = object.get()) {
        o->SetActive(active);
    }
}

// Reads the object's own switch, so an inactive parent does not change the answer.
bool IsActive(const Engine::ObjectRef<Engine::GameObject>& object)
{
    return object && object->activeSelf();
}

// The version name as the server facade reads it: a plain number, or, for a
// dotted name such as "1.4.2", its major and minor part.
float VersionNumber(std::string_view name)
{
    if (const auto whole = Orvel::InvariantText::ParseSingle(name); whole.ok()) {
        return whole.value;
    }
    const std::size_t first = name.find('.');
    // Without a first dot the second is npos as well; searching from npos + 1 would wrap round to
    // the start of the text.
    const std::size_t second = first == std::string_view::npos ? first : name.find('.', first + 1);
    if (second != std::string_view::npos) {
        // For "1.4.2" the second dot is at 3, so "1.4" is parsed. A text such as "beta" has no
        // second dot and ends as 0.
        if (const auto part = Orvel::InvariantText::ParseSingle(name.substr(0, second)); part.ok()) {
            return part.value;
        }
    }
    return 0.0f;
}

}  // namespace

SettingsScript::SettingsScript()
{
    // Registers the handlers under their names as well; Bind connects the tap handlers to the
    // widgets directly and does not use these strings.
    RegisterMethod("NameChangeButtonOnTap", [this] { NameChangeButtonOnTap(); });
    RegisterMethod("LanguageButtonOnTap", [this] { LanguageButtonOnTap(); });
    RegisterMethod("HideLanguagePopup", [this] { HideLanguagePopup(); });
    RegisterMethod("CloseButtonOnTap", [this] { CloseButtonOnTap(); });
    RegisterMethod("SoundButtonOnTap", [this] { SoundButtonOnTap(); });
    RegisterMethod("MusicButtonOnTap", [this] { MusicButtonOnTap(); });
    RegisterMethod("ContactUsButtonOnTap", [this] { ContactUsButtonOnTap(); });
    RegisterMethod("RateUsButtonOnTap", [this] { RateUsButtonOnTap(); });
    RegisterMethod("CreditsButtonOnTap", [this] { CreditsButtonOnTap(); });
    RegisterMethod("CreditsCloseButtonOnTap", [this] { CreditsCloseButtonOnTap(); });
    RegisterMethod("TimeoutLoading", [this] { TimeoutLoading(); });
}

// ---- life cycle ---------------------------------------------------------------

void SettingsScript::OnEnable()
{
    Orvel::Api::QuormKodranTarvoApi::LeaderboardUpdateStats();
    if (m_PlayerName) {
        m_PlayerName->SetText(PlayerProfile::FullName());
    }
    if (m_Version) {
        // The number comes from the appVersion hook if set, else from the bundle version, else,
        // when that is missing or empty, from the application's own version.
        const float version =
            appVersion ? appVersion() : VersionNumber([] {
                const auto bundle = Etcetera::GetBundleVersion();
                return bundle && !bundle->empty() ? *bundle : Engine::Application::version();
            }());
        m_Version->SetText(VersionLine(version, buildVersion ? buildVersion() : Etcetera::GetBundleVersionCode()));
    }
    // Showing the stored switches is not a tap: no handlers run, so opening
    // the panel neither rewrites the settings nor restarts the music.
    if (Engine::UIToggle* music = ToggleOf(m_BGMusicButton)) {
        // A checked toggle means off, hence the negation here, for the sound toggle below and in
        // both tap handlers.
        music->Set(!Settings::IsBackgroundMusicOn(), false);
    }
    if (Engine::UIToggle* sound = ToggleOf(m_SoundFXButton)) {
        sound->Set(!Settings::IsSoundFxOn(), false);
    }
    RefreshLanguage();
}

void SettingsScript::Start() { Bind(); }

void SettingsScript::OnDisable()
{
    // The engine stops this component's routines with the object: the flags
    // must follow, or a reopened panel would believe they still run.
    creditsTicking_ = false;
    // The loading is hidden only while this panel's own timer runs, so closing the panel at other
    // times leaves a loading shown elsewhere alone.
    if (loadingTimerRunning_) {
        loadingTimerRunning_ = false;
        HideLoading();
    }
}

// The bindings outlast closing and reopening the panel, since OnDisable leaves them in place.
void SettingsScript::OnDestroy() { Unbind(); }

void SettingsScript::Bind()
{
    // A second round would add another handler to each toggle, and one tap would then run it
    // twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    // The callbacks may be called after this component is gone, so they hold a reference and test
    // it on each call instead of capturing this.
    Engine::ObjectRef<SettingsScript> self(this);
    const auto click = [&](const Engine::ObjectRef<Engine::GameObject>& object, void (SettingsScript::*handler)()) {
        Engine::GameObject* o = object.get();
        if (!o) {
            return;
        }
        Engine::UIEventListener::Get(o)->onClick = [self, handler](Engine::GameObject*) {
            if (SettingsScript* s = self.get()) {
                (s->*handler)();
            }
        };
        clicks_.push_back({object});
    };
    click(m_NameChangeButton, &SettingsScript::NameChangeButtonOnTap);
    click(m_LanguageButton, &SettingsScript::LanguageButtonOnTap);
    click(m_CloseButton, &SettingsScript::CloseButtonOnTap);
    click(m_ContactUsButton, &SettingsScript::ContactUsButtonOnTap);
    click(m_RateUsButton, &SettingsScript::RateUsButtonOnTap);
    click(m_CreditsButton, &SettingsScript::CreditsButtonOnTap);
    click(m_CreditsCloseButton, &SettingsScript::CreditsCloseButtonOnTap);
    click(m_LanguageCloseButton, &SettingsScript::HideLanguagePopup);

    const auto change = [&](const Engine::ObjectRef<Engine::GameObject>& object, void (SettingsScript::*handler)()) {
        Engine::UIToggle* toggle = ToggleOf(object);
        if (!toggle) {
            return;
        }
        // The id lets Unbind remove this one handler and leave others on the same toggle. A click
        // listener holds a single function, which is replaced here and cleared there.
        const int id = Engine::EventDelegate::Add(toggle->onChange, [self, handler] {
            if (SettingsScript* s = self.get()) {
                (s->*handler)();
            }
        });
        toggles_.push_back({object, id});
    };
    change(m_BGMusicButton, &SettingsScript::MusicButtonOnTap);
    change(m_SoundFXButton, &SettingsScript::SoundButtonOnTap);

    // registered_ holds the subscription until Unbind resets it.
    registered_ = MessageBroker::Subscribe(Messages::PlayerRegistered, [self](std::string_view, const auto*) {
        SettingsScript* s = self.get();
        if (s && s->m_PlayerName) {
            s->m_PlayerName->SetText(PlayerProfile::PlayerName());
        }
    });
}

void SettingsScript::Unbind()
{
    for (const ClickBinding& binding : clicks_) {
        // Looked up again because the widget may have been destroyed since it was bound.
        if (Engine::GameObject* o = binding.object.get()) {
            if (auto* listener = o->GetComponent<Engine::UIEventListener>()) {
                listener->onClick = nullptr;
            }
        }
    }
    clicks_.clear();
    for (const ToggleBinding& binding : toggles_) {
        if (Engine::UIToggle* toggle = ToggleOf(binding.object)) {
            Engine::EventDelegate::Remove(toggle->onChange, binding.id);
        }
    }
    toggles_.clear();
    registered_.Reset();
    // Lets Bind run again after a full release.
    bound_ = false;
}

// ---- name -----------------------------------------------------------------------

bool SettingsScript::Online() const
{
    if (isOnline) {
        return isOnline();
    }
    // Without checkName the change stays local and needs no network, so it counts as online; with
    // it, the real connection decides.
    return !checkName || Orvel::Util::IsInternetReachable();
}

void SettingsScript::NameChangeButtonOnTap()
{
    if (!Online()) {
        Alert(GameMessages::No_Internet_Header(), GameMessages::NO_INTERNET_MESSAGE(), GameMessages::Ok());
        return;
    }
    // Published for the tap that opens the field and for the one that submits it, but not for a
    // tap refused as offline.
    MessageBroker::Publish(Messages::SettingsNameChangeTap);
    // One button serves both steps: the first tap opens the input and changes the caption, and the
    // next one, seeing that caption, submits the text.
    if (!isEditingName()) {
        ToggleChangeButton(false);
        return;
    }
    // With no input widget the text is empty, which the rules refuse as a missing name.
    const std::string typed = m_PlayerInput ? m_PlayerInput->value() : std::string();
    if (const auto refusal = PlayerNameRules::Refusal(typed, PlayerProfile::PlayerName())) {
        Alert(kNameChangeTitle, *refusal);
        return;
    }
    // Kept as a member because OnCheckReply needs the name as it was submitted, whatever the field
    // holds by then.
    name_ = typed;
    ShowLoading();
    // An earlier timer left running would hide this new loading too soon.
    StopLoadingTimer();
    loadingTimer_ = StartCoroutine(LoadingTimeout());
    // The flag follows the handle, so an empty handle leaves OnDisable nothing to hide.
    loadingTimerRunning_ = static_cast<bool>(loadingTimer_);
    Engine::ObjectRef<SettingsScript> self(this);
    CheckReply reply = [self](bool available, std::string suggested, std::string error) {
        if (SettingsScript* s = self.get()) {
            s->OnCheckReply(available, suggested, error);
        }
    };
    if (checkName) {
        checkName(name_, std::move(reply));
    } else {
        // Runs OnCheckReply before this method returns, so name_ and the timer must already be set
        // by this point.
        reply(true, name_, {});
    }
}

void SettingsScript::OnCheckReply(bool available, const std::string& suggested, const std::string& error)
{
    // The wait ends before any alert opens, so neither the loading nor its timer lingers behind
    // the message.
    StopLoadingTimer();
    HideLoading();
    // An error wins over the available flag, and the field stays open for another name.
    if (!error.empty()) {
        Alert(kBannedTitle, error);
        return;
    }
    if (available) {
        UpdateName(name_);
        return;
    }
    const bool registered = isRegistered ? isRegistered() : PlayerProfile::IsRegistered();
    Engine::ObjectRef<SettingsScript> self(this);
    if (registered) {
        // For "Max" with the suggestion "Max12" the player reads: Max is already taken. You will
        // be called Max12. Do you wish to continue?
        const std::string question = name_ + std::string(kTakenMiddle) + suggested + std::string(kTakenEnd);
        // The requested name goes to the server, not the suggestion: the
        // server gives it its number itself.
        Alert(kNameChangeTitle, question, "Yes", "No", [self, requested = name_](bool yes) {
            // The name is copied into the callback because name_ may change while the question is
            // open. A No does nothing more, so the panel stays in editing mode.
            if (SettingsScript* s = self.get(); s && yes) {
                s->UpdateName(requested);
            }
        });
        return;
    }
    // There is one button, so the answer's value is ignored: closing the alert restores the stored
    // name and leaves editing mode.
    Alert(kNotRegisteredTitle, kNotRegisteredText, "Ok", {}, [self](bool) {
        if (SettingsScript* s = self.get()) {
            if (s->m_PlayerName) {
                s->m_PlayerName->SetText(PlayerProfile::FullName());
            }
            s->ToggleChangeButton(true);
        }
    });
}

void SettingsScript::OnCheckUnanswered()
{
    // Ends the wait as OnCheckReply does, but keeps the field open so that the player can tap
    // again once connected.
    StopLoadingTimer();
    HideLoading();
    Alert(GameMessages::No_Internet_Header(), GameMessages::NO_INTERNET_MESSAGE(), GameMessages::Ok());
}

void SettingsScript::UpdateName(const std::string& name)
{
    Engine::ObjectRef<SettingsScript> self(this);
    UpdateReply reply = [self](bool updated, std::string error) {
        if (SettingsScript* s = self.get()) {
            s->OnUpdateReply(updated, error);
        }
    };
    if (updateName) {
        updateName(name, std::move(reply));
        return;
    }
    // Without the updateName hook the profile is written directly. Both names are set before the
    // reply, because OnUpdateReply puts FullName on the label.
    PlayerProfile::SetPlayerName(name);
    PlayerProfile::SetFullName(name);
    reply(true, {});
}

void SettingsScript::OnUpdateReply(bool updated, const std::string& error)
{
    StopLoadingTimer();
    HideLoading();
    if (updated) {
        if (m_PlayerName) {
            m_PlayerName->SetText(PlayerProfile::FullName());
        }
        MessageBroker::Publish(Messages::AppPlayerNameHudRefresh);
        ToggleChangeButton(true);
        return;
    }
    // A parse failure's text means nothing to a player.
    const bool usable = !error.empty() && error.find("JSON") == std::string::npos;
    // Editing mode is kept after a failure, so the player can submit again without retyping.
    Alert(kUpdateFailedTitle, usable ? std::string_view(error) : kUpdateFailedText);
}

bool SettingsScript::isEditingName() const
{
    // The caption is the state itself; no separate flag exists. Changing the label's text anywhere
    // else would also change what the next tap does, and without a label the panel never counts as
    // editing.
    return m_NameChangeButtonLabel && m_NameChangeButtonLabel->text() == kOkCaption;
}

void SettingsScript::ToggleChangeButton(bool isChange)
{
    // True shows the name and the change caption; false shows the selected input and the OK
    // caption. The three widgets must switch together, since isEditingName looks at the caption
    // alone.
    if (m_PlayerName) {
        m_PlayerName->gameObject()->SetActive(isChange);
    }
    if (m_PlayerInput) {
        m_PlayerInput->gameObject()->SetActive(!isChange);
        m_PlayerInput->SetSelected(!isChange);
    }
    if (m_NameChangeButtonLabel) {
        m_NameChangeButtonLabel->SetText(isChange ? kChangeCaption : kOkCaption);
    }
}

void SettingsScript::TimeoutLoading()
{
    // Does at once what LoadingTimeout does after its wait.
    StopLoadingTimer();
    HideLoading();
}

Engine::Routine SettingsScript::LoadingTimeout()
{
    // Real time: the panel also opens over a paused run.
    co_await Engine::WaitForSecondsRealtime{kLoadingTimeout};
    // Clears the state directly: StopLoadingTimer would try to stop the routine that is running
    // this very line. The check itself is not cancelled, so a later reply still reaches
    // OnCheckReply.
    loadingTimerRunning_ = false;
    loadingTimer_ = {};
    HideLoading();
}

void SettingsScript::StopLoadingTimer()
{
    if (loadingTimer_) {
        StopCoroutine(loadingTimer_);
        loadingTimer_ = {};
    }
    loadingTimerRunning_ = false;
}

void SettingsScript::ShowLoading()
{
    if (PopupManager::Instance) {
        PopupManager::Instance->ShowLoading(GameMessages::NAME_UPDATING());
    }
}

void SettingsScript::HideLoading()
{
    if (PopupManager::Instance) {
        PopupManager::Instance->HideLoading();
    }
}

void SettingsScript::Alert(std::string_view title, std::string_view message, std::string_view positive,
                           std::string_view negative, std::function<void(bool)> answer)
{
    // The hook comes first, then the popup manager, then the platform's own alert. Each path moves
    // the answer away, so it must return before the next could use it.
    if (showAlert) {
        showAlert(title, message, positive, negative, std::move(answer));
        return;
    }
    if (PopupManager::Instance) {
        PopupManager::Instance->ShowPopup("", title, message, positive, negative, std::move(answer));
        return;
    }
    // An empty negative caption means a single button, and pressing it always answers true.
    if (negative.empty()) {
        Etcetera::ShowAlert(title, message, positive,
                            [answer = std::move(answer)](const std::string&) {
                                if (answer) {
                                    answer(true);
                                }
                            });
    } else {
        // The platform alert reports the pressed caption, which is compared with the positive one.
        // That caption is copied into the callback because the view passed in may no longer be
        // valid when the button is pressed.
        Etcetera::ShowAlert(title, message, positive, negative,
                            [answer = std::move(answer), yes = std::string(positive)](const std::string& pressed) {
                                if (answer) {
                                    answer(pressed == yes);
                                }
                            });
    }
}

// ---- sound, music, language -----------------------------------------------------------

void SettingsScript::SoundButtonOnTap()
{
    const Engine::UIToggle* toggle = ToggleOf(m_SoundFXButton);
    if (!toggle) {
        return;
    }
    // Takes the state from the toggle instead of flipping the stored setting, so a repeated call
    // for the same state stores the same value.
    const bool on = !toggle->value();
    Settings::SetIsSoundFxOn(on);
    // The manager asks the switch before every effect; only a loop that is
    // already sounding would miss the change.
    if (SoundManager* sound = SoundManager::instance) {
        if (Engine::AudioSource* loop = sound->LoopAudioSource.get()) {
            loop->mute = !on;
        }
        if (!on) {
            sound->StopSound();
        }
    }
    MessageBroker::Publish(Messages::SettingsSoundTap);
}

void SettingsScript::MusicButtonOnTap()
{
    const Engine::UIToggle* toggle = ToggleOf(m_BGMusicButton);
    if (!toggle) {
        return;
    }
    const bool on = !toggle->value();
    // Stored before the manager is called, so that anything reading the setting during that call
    // finds the new value.
    Settings::SetIsBackgroundMusicOn(on);
    if (SoundManager* sound = SoundManager::instance) {
        if (on) {
            sound->PlayBGMusic();
        } else {
            sound->StopMenuMusic();
        }
    }
    MessageBroker::Publish(Messages::SettingsMusicTap);
}

void SettingsScript::RefreshLanguage()
{
    if (m_Language) {
        // Two languages are told apart here: whatever is not English shows as Hinglish.
        m_Language->SetText(PlayerProfile::IsLanguageEnglish() ? "English" : "Hinglish");
    }
}

void SettingsScript::LanguageButtonOnTap()
{
    SetActive(m_LanguagePopup, true);
    SetActive(m_MainSettingsPanel, false);
    MessageBroker::Publish(Messages::SettingsLanguageTap);
}

void SettingsScript::HideLanguagePopup()
{
    // The language may have changed while the popup was open, so the label is refreshed before the
    // main panel returns.
    RefreshLanguage();
    SetActive(m_LanguagePopup, false);
    SetActive(m_MainSettingsPanel, true);
}

// ---- credits ------------------------------------------------------------------------

void SettingsScript::CreditsButtonOnTap()
{
    SetActive(m_MainSettingsPanel, false);
    SetActive(m_CreditsPanel, true);
    if (m_CreditsLabel) {
        // The collider covers the whole text and a margin, hanging down from
        // the label's top, so any part of it can be dragged.
        if (auto* box = m_CreditsLabel->GetComponent<Engine::UICollider>()) {
            // A label 600 high gives a height of 650 and a centre at -325, so the box reaches from
            // 0 down to -650.
            const float height = static_cast<float>(m_CreditsLabel->height()) + kCreditsColliderMargin;
            box->fitToWidget = false;
            box->size = {box->size.x, height};
            box->center = {box->center.x, -height / 2.0f};
        }
    }
    // Without this, a second tap would leave two routines scrolling at once, doubling the speed.
    StopCreditsTicks();
    creditsRoutine_ = StartCoroutine(CreditsTicks());
    // Can be set after the start because the routine waits kCreditsFirstWait before it first reads
    // the flag.
    creditsTicking_ = static_cast<bool>(creditsRoutine_);
    MessageBroker::Publish(Messages::SettingsCreditsTap);
    if (ShowVideoTest) {
        ShowVideoTest();
    }
}

Engine::Routine SettingsScript::CreditsTicks()
{
    // Real time, for the same reason as the loading's time-out.
    co_await Engine::WaitForSecondsRealtime{kCreditsFirstWait};
    while (creditsTicking_) {
        ScrollCredits();
        // ScrollCredits may have just cleared the flag; testing it here ends the routine without
        // another wait.
        if (!creditsTicking_) {
            break;
        }
        co_await Engine::WaitForSecondsRealtime{kCreditsTick};
    }
}

void SettingsScript::ScrollCredits()
{
    Engine::UIScrollView* view = m_CreditsScroll.get();
    if (!view) {
        creditsTicking_ = false;
        return;
    }
    // A press, a drag or reaching the end stops the automatic scroll for good: the flag is not set
    // again until the credits are opened anew.
    if (view->isPressed() || view->isDragging() || view->transform().localPosition().y >= kCreditsEndY) {
        creditsTicking_ = false;
    }
    // The cancelling tick still moves, as every tick does.
    view->MoveRelative({0.0f, 1.0f, 0.0f});
}

void SettingsScript::StopCreditsTicks()
{
    if (creditsRoutine_) {
        StopCoroutine(creditsRoutine_);
        creditsRoutine_ = {};
    }
    // Cleared even without a handle, so that the flag never outlasts the routine.
    creditsTicking_ = false;
}

void SettingsScript::HideCredits()
{
    SetActive(m_CreditsPanel, false);
    SetActive(m_MainSettingsPanel, true);
    StopCreditsTicks();
}

// ---- close, contact, rate ---------------------------------------------------------------

void SettingsScript::CloseButtonOnTap()
{
    // Editing ends whichever layer closes, and the typed text is not submitted.
    ToggleChangeButton(true);
    // One tap closes one layer: the language popup, then the credits, then the panel itself. The
    // close message goes out for the last of these alone.
    if (IsActive(m_LanguagePopup)) {
        HideLanguagePopup();
        return;
    }
    if (IsActive(m_CreditsPanel)) {
        HideCredits();
        return;
    }
    MessageBroker::Publish(Messages::SettingsCloseTap);
    // Switching the object off leads to OnDisable, which resets the flags of the routines the
    // engine stops.
    gameObject()->SetActive(false);
}

void SettingsScript::ContactUsButtonOnTap()
{
    Etcetera::SendSupportRequest();
    MessageBroker::Publish(Messages::SettingsContactUsTap);
}

void SettingsScript::RateUsButtonOnTap()
{
    if (PopupManager::Instance) {
        PopupManager::Instance->ShowRateUs(nullptr);
    } else {
        // Without the popup manager there is no rating window to show, yet the tap is still
        // published below.
        Engine::Debug::Log("[SettingsScript] RateUsButtonOnTap: no popup registry");
    }
    MessageBroker::Publish(Messages::SettingsRateUsTap);
}

std::string SettingsScript::VersionLine(float appVersion, int buildVersion)
{
    // Version 1.4 with build 37 reads "V 1.4#37".
    return "V " + Orvel::InvariantText::FromFloat(appVersion) + "#" + std::to_string(buildVersion);
}
