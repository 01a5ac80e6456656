#pragma once
// The settings panel: the player's name with its change, the language, the
// music and sound switches, the version line, contact, rate and the credits
// page with its automatic scroll. Pages: main, the language chooser or the
// credits over a hidden main page; the close button (and so the back key)
// returns to the main page first and closes the panel only from there.
// Main thread. Failure: a refused name, a failed check or update is an alert
// to the player and leaves the panel in edit mode; missing scene references
// are skipped; no reply from the server within 30 s only hides the loading.

#include "framework/messaging/MessageBroker.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SettingsScript : public Engine::Component {
public:
    // Captions of the name button, which are also its mode.
    static constexpr std::string_view kChangeCaption = "Change";
    static constexpr std::string_view kOkCaption = "Ok";
    static constexpr std::string_view kNameChangeTitle = "Name Change";
    static constexpr std::string_view kVersionPattern = "V {0}#{1}";
    // The automatic scroll: a first wait, then one unit up per tick until
    // the text has gone this far or the player takes hold of it.
    static constexpr float kCreditsFirstWait = 1.0f;
    static constexpr float kCreditsTick = 0.01f;
    static constexpr float kCreditsEndY = 1080.0f;
    static constexpr float kLoadingTimeout = 30.0f;

    Engine::ObjectRef<Engine::GameObject> m_MainSettingsPanel;
    Engine::ObjectRef<Engine::GameObject> m_CloseButton;
    Engine::ObjectRef<Engine::UILabel> m_PlayerName;
    Engine::ObjectRef<Engine::UIInput> m_PlayerInput;
    Engine::ObjectRef<Engine::GameObject> m_NameChangeButton;
    Engine::ObjectRef<Engine::UILabel> m_NameChangeButtonLabel;
    Engine::ObjectRef<Engine::UILabel> m_Language;
    Engine::ObjectRef<Engine::GameObject> m_LanguageButton;
    Engine::ObjectRef<Engine::GameObject> m_LanguagePopup;
    // Each carries a UIToggle; a toggle that is on means muted.
    Engine::ObjectRef<Engine::GameObject> m_BGMusicButton;
    Engine::ObjectRef<Engine::GameObject> m_SoundFXButton;
    Engine::ObjectRef<Engine::UILabel> m_Version;
    Engine::ObjectRef<Engine::GameObject> m_ContactUsButton;
    Engine::ObjectRef<Engine::GameObject> m_RateUsButton;
    Engine::ObjectRef<Engine::GameObject> m_CreditsButton;
    // The Facebook connect widget (FacebookConnectScript); may be absent.
    Engine::ObjectRef<Engine::GameObject> FacebookConnectObject;
    Engine::ObjectRef<Engine::GameObject> m_CreditsPanel;
    Engine::ObjectRef<Engine::UILabel> m_CreditsLabel;
    Engine::ObjectRef<Engine::UIScrollView> m_CreditsScroll;
    // Optional: the credits page's own close and the chooser's close.
    Engine::ObjectRef<Engine::GameObject> m_CreditsCloseButton;
    Engine::ObjectRef<Engine::GameObject> m_LanguageCloseButton;

    // ---- seams ----
    // The ad tester's entry, run when the credits open. Left unset in a
    // player's build: only a developer build fills it.
    std::function<void()> ShowVideoTest;
    // Alerts to the player; the answer is true for the positive caption.
    // Unset: the popup registry's alert, else the device's native alert.
    using AlertFn = std::function<void(std::string_view title, std::string_view message, std::string_view positive,
                                       std::string_view negative, std::function<void(bool)> answer)>;
    AlertFn showAlert;
    // The server's name check: available, the suggested name, an error text
    // (not empty for a banned name). Unset: every name is available.
    using CheckReply = std::function<void(bool available, std::string suggested, std::string error)>;
    std::function<void(const std::string& name, CheckReply reply)> checkName;
    // The server's rename, which stores the name and the full name before
    // replying. Unset: the name is stored on this device as both.
    using UpdateReply = std::function<void(bool updated, std::string error)>;
    std::function<void(const std::string& name, UpdateReply reply)> updateName;
    // Whether the player has a server id. Unset: the profile's answer.
    std::function<bool()> isRegistered;
    // Whether the name may be sent. Unset: true while no server check is
    // set (a rename on the device needs no network), else reachability.
    std::function<bool()> isOnline;
    // The version line's parts. Unset: the application's version name read
    // as a number, and its version code.
    std::function<float()> appVersion;
    std::function<int()> buildVersion;

    SettingsScript();

    // ---- handlers ----
    void NameChangeButtonOnTap();
    void LanguageButtonOnTap();
    void HideLanguagePopup();
    void CloseButtonOnTap();
    void SoundButtonOnTap();
    void MusicButtonOnTap();
    void ContactUsButtonOnTap();
    void RateUsButtonOnTap();
    void CreditsButtonOnTap();
    void CreditsCloseButtonOnTap() { HideCredits(); }
    void HideCredits();
    // One tick of the automatic scroll.
    void ScrollCredits();
    void TimeoutLoading();
    // true: view mode (caption "Change"); false: edit mode (caption "Ok").
    void ToggleChangeButton(bool isChange);
    void UpdateName(const std::string& name);
    // The name check could not be answered (no network, no server): the
    // loading indicator goes and the player sees the network alert, never a
    // verdict on the name.
    void OnCheckUnanswered();

    bool isEditingName() const;
    bool isCreditsScrolling() const { return creditsTicking_; }
    bool isLoadingTimerRunning() const { return loadingTimerRunning_; }
    // "V {0}#{1}": the version name in its shortest form, then the code.
    static std::string VersionLine(float appVersion, int buildVersion);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "SettingsScript"; }

private:
    void Bind();
    void Unbind();
    void Alert(std::string_view title, std::string_view message, std::string_view positive = "Ok",
               std::string_view negative = {}, std::function<void(bool)> answer = {});
    void OnCheckReply(bool available, const std::string& suggested, const std::string& error);
    void OnUpdateReply(bool updated, const std::string& error);
    void ShowLoading();
    void HideLoading();
    void StopLoadingTimer();
    void StopCreditsTicks();
    void RefreshLanguage();
    bool Online() const;
    Engine::Routine LoadingTimeout();
    Engine::Routine CreditsTicks();

    // The requested name, kept until its replies have been handled.
    std::string name_;
    bool bound_ = false;
    bool creditsTicking_ = false;
    bool loadingTimerRunning_ = false;
    Engine::Coroutine loadingTimer_;
    Engine::Coroutine creditsRoutine_;
    Orvel::Subscription registered_;
    struct ClickBinding {
        Engine::ObjectRef<Engine::GameObject> object;
    };
    std::vector<ClickBinding> clicks_;
    struct ToggleBinding {
        Engine::ObjectRef<Engine::GameObject> object;
        int id = 0;
    };
    std::vector<ToggleBinding> toggles_;
};
