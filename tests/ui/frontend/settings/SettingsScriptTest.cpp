// The settings panel's behaviour on a bare panel (no layout): the name
// change through its local rules and the server's replies, the switches the
// sound manager obeys at once and that outlive the store, the credits'
// automatic scroll, the version line and the page order of the close button.

#include "ui/frontend/settings/SettingsScript.h"

#include "ui/frontend/PopupManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Audio.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIToggle.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "profile/Settings.h"
#include "profile/support/ProfileFixture.h"
#include "support/EngineFixture.h"
#include "support/RecordingMixer.h"
#include "world/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;

// Builds the panel from bare widgets and replaces the script's ways out, alerts and version
// numbers, with recorders and constants. The server hooks (isOnline, isRegistered, checkName,
// updateName) are left unset; without them a valid name is stored locally at once. A test sets the
// hooks it needs, calls Open, then taps buttons and reads the labels, the profile, `alerts` and
// `topics`.
class SettingsScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        // No popup registry exists in these tests, and a pointer left by an earlier test must not
        // be found.
        PopupManager::Instance = nullptr;
        // The stored values are set before the panel opens, because it reads them then.
        Settings::SetIsSoundFxOn(true);
        Settings::SetIsBackgroundMusicOn(true);
        PlayerProfile::SetPlayerName("Runner");
        PlayerProfile::SetIsLanguageEnglish(true);
        // A subscription to "//" hears the topics below it, such as "//settings/credits_tap". The
        // topic arrives as a view and is copied into a string, so it can be read after the call.
        recording = Orvel::MessageBroker::Subscribe("//", [this](std::string_view topic, const auto*) {
            topics.emplace_back(topic);
        });

        panel = GameObject::Create("SettingsPanel");
        // Stays inactive until Open, so the script added below wakes with all its fields in place.
        panel->SetActive(false);
        main = Child("Main", panel);
        nameLabel = Child("Name", main)->AddComponent<Engine::UILabel>();
        input = Child("Input", main)->AddComponent<Engine::UIInput>();
        nameButton = Child("NameButton", main);
        caption = Child("Caption", nameButton)->AddComponent<Engine::UILabel>();
        // TypeName reads this caption to learn which mode the panel is in, so it must be right
        // from the start.
        caption->SetText(SettingsScript::kChangeCaption);
        input->gameObject()->SetActive(false);
        language = Child("Language", main)->AddComponent<Engine::UILabel>();
        languageButton = Child("LanguageButton", main);
        chooser = Child("Chooser", panel);
        chooser->SetActive(false);
        music = Toggle("Music");
        sound = Toggle("Sound");
        version = Child("Version", main)->AddComponent<Engine::UILabel>();
        credits = Child("Credits", panel);
        GameObject* scrollObject = Child("Scroll", credits);
        auto* clip = scrollObject->AddComponent<Engine::UIPanel>();
        clip->clipping = Engine::UIPanel::Clipping::Clip;
        clip->baseClipRegion = {0, 0, 400, 500};
        scroll = scrollObject->AddComponent<Engine::UIScrollView>();
        scroll->movement = Engine::UIScrollView::Movement::Vertical;
        creditsText = Child("Text", scrollObject)->AddComponent<Engine::UILabel>();
        // The text is 900 high in a window of 500, so there are 400 units out of sight for the
        // credits to scroll through.
        creditsText->SetDimensions(360, 900);
        creditsBox = creditsText->gameObject()->AddComponent<Engine::UICollider>();
        credits->SetActive(false);
        close = Child("Close", panel);

        // Added after the children it refers to, and still on an inactive panel.
        script = panel->AddComponent<SettingsScript>();
        script->m_MainSettingsPanel = main;
        script->m_CloseButton = close;
        script->m_PlayerName = nameLabel;
        script->m_PlayerInput = input;
        script->m_NameChangeButton = nameButton;
        script->m_NameChangeButtonLabel = caption;
        script->m_Language = language;
        script->m_LanguageButton = languageButton;
        script->m_LanguagePopup = chooser;
        script->m_BGMusicButton = music->gameObject();
        script->m_SoundFXButton = sound->gameObject();
        script->m_Version = version;
        script->m_CreditsPanel = credits;
        script->m_CreditsLabel = creditsText;
        script->m_CreditsScroll = scroll;
        // Shows nothing and keeps the alert instead. The answer callback is kept with it, so a
        // test can play the player's choice later by calling it with true or false.
        script->showAlert = [this](std::string_view title, std::string_view message, std::string_view positive,
                                   std::string_view negative, std::function<void(bool)> answer) {
            alerts.push_back({std::string(title), std::string(message), std::string(positive), std::string(negative),
                              std::move(answer)});
        };
        script->appVersion = [] { return 1.5f; };
        script->buildVersion = [] { return 42; };
    }
    void TearDown() override
    {
        // Ends the subscription first, since its lambda writes into this fixture's `topics`.
        recording.Reset();
        // Some tests stop time; the scale is static and would stay at zero for the tests that
        // follow.
        Engine::Time::timeScale = 1.0f;
        EngineFixture::TearDown();
        Engine::Audio::SetMixer(nullptr);
        PopupManager::Instance = nullptr;
        PlayerProfile::ResetStaticState();
    }

    static GameObject* Child(const std::string& name, GameObject* parent)
    {
        return GameObject::Create(name, &parent->transform());
    }
    // The toggle gets a UIWidget on the same object first. On these two switches a value of true
    // means muted.
    Engine::UIToggle* Toggle(const std::string& name)
    {
        GameObject* o = Child(name, main);
        o->AddComponent<Engine::UIWidget>();
        return o->AddComponent<Engine::UIToggle>();
    }
    // Activating the panel wakes the script and loads the stored values; the frame lets it run
    // once before the test looks at it. After a close it opens the same panel again.
    void Open()
    {
        panel->SetActive(true);
        Frames(1);
    }
    // Calls the listener's click directly, without a touch or a hit test, so a button's place or
    // size doesn't matter here.
    static void Tap(GameObject* button) { Engine::UIEventListener::Get(button)->OnClick(); }
    // The one button both starts and confirms the edit. The first tap is made only if the caption
    // still reads "Change"; after a refused name the panel is already in edit mode, and a second
    // tap would confirm too early.
    void TypeName(const std::string& name)
    {
        if (caption->text() == SettingsScript::kChangeCaption) {
            Tap(nameButton);
        }
        input->SetValue(name);
        Tap(nameButton);
    }
    // The list is never cleared within a test, so this means "published at some time since SetUp",
    // and a negative check covers the whole test so far.
    bool Saw(const std::string& topic) const
    {
        return std::find(topics.begin(), topics.end(), topic) != topics.end();
    }

    struct Alert {
        std::string title;
        std::string message;
        std::string positive;
        std::string negative;
        // May be empty when an alert has nothing to decide, so it must be tested before it is
        // called.
        std::function<void(bool)> answer;
    };

    GameObject* panel = nullptr;
    GameObject* main = nullptr;
    GameObject* nameButton = nullptr;
    GameObject* languageButton = nullptr;
    GameObject* chooser = nullptr;
    GameObject* credits = nullptr;
    GameObject* close = nullptr;
    Engine::UILabel* nameLabel = nullptr;
    Engine::UIInput* input = nullptr;
    Engine::UILabel* caption = nullptr;
    Engine::UILabel* language = nullptr;
    Engine::UIToggle* music = nullptr;
    Engine::UIToggle* sound = nullptr;
    Engine::UILabel* version = nullptr;
    Engine::UIScrollView* scroll = nullptr;
    Engine::UILabel* creditsText = nullptr;
    Engine::UICollider* creditsBox = nullptr;
    SettingsScript* script = nullptr;
    std::vector<Alert> alerts;
    std::vector<std::string> topics;
    // Holds the subscription open for the length of the test; TearDown resets it.
    Orvel::Subscription recording;
};

// ---- name ---------------------------------------------------------------------------

TEST_F(SettingsScriptTest, ANewNameIsStoredShownAndAnnouncedAndTheButtonReturnsToChange)
{
    Open();
    EXPECT_EQ(nameLabel->text(), "Runner");
    Tap(nameButton);
    EXPECT_EQ(caption->text(), "Ok");
    EXPECT_TRUE(input->gameObject()->activeSelf());
    EXPECT_FALSE(nameLabel->gameObject()->activeSelf());
    EXPECT_TRUE(input->isSelected());

    // No server hook is set, so the second tap stores the name straight away and needs no reply.
    input->SetValue("Zephyr");
    Tap(nameButton);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(PlayerProfile::PlayerName(), "Zephyr");
    // A name stored locally has no number, so the full name equals the player name. With a server
    // it can differ, as in "Zephyr#4".
    EXPECT_EQ(PlayerProfile::FullName(), "Zephyr");
    EXPECT_EQ(nameLabel->text(), "Zephyr");
    EXPECT_EQ(caption->text(), "Change");
    EXPECT_TRUE(nameLabel->gameObject()->activeSelf());
    EXPECT_FALSE(input->gameObject()->activeSelf());
    EXPECT_TRUE(Saw("//settings/name_change_tap"));
    EXPECT_TRUE(Saw("//app/playername_hud_refresh"));
}

TEST_F(SettingsScriptTest, ARefusedNameIsAnAlertAsksNothingOfTheServerAndStaysInEditMode)
{
    int checks = 0;
    // Online, so that the attempt gets past the internet check and it is the local rules that
    // refuse.
    script->isOnline = [] { return true; };
    // Only counts and never replies: a name that got this far would leave the panel waiting and
    // `checks` above zero.
    script->checkName = [&](const std::string&, SettingsScript::CheckReply) { ++checks; };
    Open();
    TypeName("Runner");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Name Change");
    EXPECT_EQ(alerts[0].message, "Cannot use previously used name!");
    EXPECT_EQ(alerts[0].positive, "Ok");
    // The panel is still in edit mode from the refusal, so TypeName taps only once here.
    TypeName("Ka ri");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].message, "Name cannot contain spaces!");
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(caption->text(), "Ok");
    // The refused text stays in the field for the player to correct.
    EXPECT_EQ(input->value(), "Ka ri");
    EXPECT_EQ(PlayerProfile::PlayerName(), "Runner");
}

TEST_F(SettingsScriptTest, WithoutInternetTheButtonOnlyWarns)
{
    script->isOnline = [] { return false; };
    Open();
    Tap(nameButton);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "No Internet");
    EXPECT_EQ(alerts[0].message, "You are not connected to the internet!");
    // The check comes before edit mode and before the tap is announced, so neither of them
    // happens.
    EXPECT_EQ(caption->text(), "Change");
    EXPECT_FALSE(Saw("//settings/name_change_tap"));
}

TEST_F(SettingsScriptTest, YesToATakenNameSendsTheRequestedNameNotTheSuggestion)
{
    std::vector<std::string> sent;
    script->isOnline = [] { return true; };
    script->isRegistered = [] { return true; };
    script->checkName = [](const std::string& name, SettingsScript::CheckReply reply) {
        // Answers at once, within the call: not available, the suggested name, and no error. An
        // empty error is what sets a taken name apart from a banned one.
        reply(false, name + "#4", "");
    };
    // Stands in for the server's reply by storing both names. The label then shows the full one,
    // number included.
    script->updateName = [&](const std::string& name, SettingsScript::UpdateReply reply) {
        sent.push_back(name);
        PlayerProfile::SetPlayerName(name);
        PlayerProfile::SetFullName(name + "#4");
        reply(true, "");
    };
    Open();
    TypeName("Zephyr");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Name Change");
    EXPECT_EQ(alerts[0].message, "Zephyr is already taken. You will be called Zephyr#4. Do you wish to continue?");
    EXPECT_EQ(alerts[0].positive, "Yes");
    EXPECT_EQ(alerts[0].negative, "No");
    // The question alone must send nothing; the rename waits for the player's Yes.
    EXPECT_TRUE(sent.empty());
    alerts[0].answer(true);
    EXPECT_EQ(sent, std::vector<std::string>{"Zephyr"});
    EXPECT_EQ(nameLabel->text(), "Zephyr#4");
    EXPECT_EQ(caption->text(), "Change");
}

// What the player reads after each unhappy reply, and where the panel is left.
TEST_F(SettingsScriptTest, EachFailedReplyHasItsAlertAndItsMode)
{
    struct Case {
        const char* what;
        // `available` and `checkError` are the reply to the name check. `updateError` counts only
        // for rows that get past the check; in the others the rename is never reached.
        bool available;
        std::string checkError;
        bool registered;
        std::optional<std::string> updateError;  // set: the rename fails with it
        std::string title;
        std::string message;
        const char* captionAfterButton;
    };
    // The first row ends at the check, the second at the missing registration, before the Yes or
    // No question is asked. The other three pass the check and fail in the rename, where the
    // server's reason is shown as it stands unless it is empty or a JSON parse error; those two
    // give the general text. Only the unregistered player is taken out of edit mode.
    const Case cases[] = {
        {"banned", false, "This name is not allowed", true, std::nullopt, "Banned Name", "This name is not allowed",
         "Ok"},
        {"taken, not registered", false, "", false, std::nullopt, "Not registered",
         "Your player is not registered. Please check your internet and try again later.", "Change"},
        {"rename refused with a reason", true, "", true, std::string("Name locked"), "Change Name", "Name locked",
         "Ok"},
        {"rename failed without a reason", true, "", true, std::string(""), "Change Name",
         "There was an error while updating. Please check internet connection", "Ok"},
        {"rename failed on a reply that is not JSON", true, "", true, std::string("JSON parse error at 1"),
         "Change Name", "There was an error while updating. Please check internet connection", "Ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        script->isOnline = [] { return true; };
        // The hooks refer to the current row and are replaced in each round, so no row is answered
        // with another row's replies.
        script->isRegistered = [&c] { return c.registered; };
        script->checkName = [&c](const std::string& name, SettingsScript::CheckReply reply) {
            reply(c.available, name + "#1", c.checkError);
        };
        script->updateName = [&c](const std::string&, SettingsScript::UpdateReply reply) {
            // An unset error means success and an empty string means failure without a reason:
            // std::string("") gives reply(false, "").
            reply(!c.updateError.has_value(), c.updateError.value_or(""));
        };
        Open();
        TypeName("Zephyr");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, c.title);
        EXPECT_EQ(alerts[0].message, c.message);
        // Confirms the alert if it has something to confirm, so the caption is read after the
        // player's answer.
        if (alerts[0].answer) {
            alerts[0].answer(true);
        }
        EXPECT_EQ(caption->text(), c.captionAfterButton);
        EXPECT_EQ(PlayerProfile::PlayerName(), "Runner");
        // Closing puts the caption back to "Change" and hides the panel, so the next row's Open
        // and TypeName start from the same state.
        script->CloseButtonOnTap();
    }
}

TEST_F(SettingsScriptTest, NoReplyWithinThirtySecondsHidesTheLoadingButALateReplyStillCounts)
{
    SettingsScript::CheckReply pending;
    script->isOnline = [] { return true; };
    // Keeps the reply instead of calling it, which leaves the script waiting until the test
    // decides to answer.
    script->checkName = [&](const std::string&, SettingsScript::CheckReply reply) { pending = std::move(reply); };
    Open();
    // The run is paused under the panel: the time-out runs on real time.
    Engine::Time::timeScale = 0.0f;
    TypeName("Zephyr");
    ASSERT_TRUE(script->isLoadingTimerRunning());
    // At 60 frames a second this is 29 seconds, and the next run makes it 31, so the two checks
    // lie on either side of the limit.
    Frames(60 * 29);
    EXPECT_TRUE(script->isLoadingTimerRunning());
    Frames(60 * 2);
    EXPECT_FALSE(script->isLoadingTimerRunning());
    // The time-out ends only the waiting: the panel stays in edit mode and the name isn't given
    // up.
    EXPECT_EQ(caption->text(), "Ok");

    ASSERT_TRUE(pending);
    // The late reply is handled like one in time, so the name typed half a minute ago is stored.
    pending(true, "", "");
    EXPECT_EQ(PlayerProfile::PlayerName(), "Zephyr");
    EXPECT_EQ(caption->text(), "Change");
}

// ---- sound and music ----------------------------------------------------------------------

TEST_F(SettingsScriptTest, TheSwitchesShowTheStoredValuesWithoutWritingThem)
{
    Settings::SetIsBackgroundMusicOn(false);
    Open();
    EXPECT_TRUE(music->value());   // on = muted
    // Sound is on in the store, so its switch is off: the switches show the opposite of the stored
    // values.
    EXPECT_FALSE(sound->value());
    // Setting a switch while the panel opens must not count as a tap, or opening the panel would
    // write the settings back and announce them.
    EXPECT_FALSE(Saw("//settings/music_tap"));
    EXPECT_FALSE(Saw("//settings/sound_tap"));
    EXPECT_FALSE(Settings::IsBackgroundMusicOn());
    EXPECT_TRUE(Settings::IsSoundFxOn());
}

TEST_F(SettingsScriptTest, ASwitchMutesTheSoundManagerAtOnceAndTheNextLaunchReadsIt)
{
    // The log is shared because the mixer itself is handed over to Audio, and the test still has
    // to read what was played.
    auto mix = std::make_shared<MixerLog>();
    Engine::Audio::SetMixer(std::make_unique<RecordingMixer>(mix));
    GameObject* soundRoot = GameObject::Create("SoundManager");
    // Inactive until the sources and the clip list are set, so the manager doesn't wake with null
    // fields.
    soundRoot->SetActive(false);
    // playOnAwake is off on all three sources, so whatever plays was started by the manager's own
    // calls.
    soundRoot->AddComponent<Engine::AudioSource>()->playOnAwake = false;
    auto* fx = Child("FX", soundRoot)->AddComponent<Engine::AudioSource>();
    fx->playOnAwake = false;
    auto* loop = Child("Loop", soundRoot)->AddComponent<Engine::AudioSource>();
    loop->playOnAwake = false;
    auto* manager = soundRoot->AddComponent<SoundManager>();
    manager->FXAudioSource = fx;
    manager->LoopAudioSource = loop;
    // One silent clip of 0.3 seconds serves both as the loop and as the sound effect below.
    manager->AudioClipList = {{SilentClip("Jump", 0.3f), "Jump", "Jump"}};
    soundRoot->SetActive(true);
    Frames(1);
    // A loop and the menu music are both running before the switches are touched; otherwise the
    // silence checked later would prove nothing.
    manager->PlayLoopAudio("Jump");
    manager->PlayBGMusic();
    ASSERT_TRUE(manager->m_bIsMenuMusicPlaying);
    ASSERT_FALSE(loop->mute);

    Open();
    sound->OnClick();
    EXPECT_TRUE(sound->value());
    EXPECT_FALSE(Settings::IsSoundFxOn());
    // The running loop is muted at once, not just kept from starting next time.
    EXPECT_TRUE(loop->mute);
    // Starts are counted before and after, because the same clip was already used for the loop.
    const int before = mix->Started("Jump");
    manager->PlaySound("Jump");
    EXPECT_EQ(mix->Started("Jump"), before);

    music->OnClick();
    EXPECT_FALSE(Settings::IsBackgroundMusicOn());
    // The two switches work apart from each other: the sound switch was off for effects and loops,
    // and only this one stops the music.
    EXPECT_FALSE(manager->m_bIsMenuMusicPlaying);
    EXPECT_FALSE(manager->MusicSource()->isPlaying());
    EXPECT_TRUE(Saw("//settings/sound_tap"));
    EXPECT_TRUE(Saw("//settings/music_tap"));

    // The next launch reads the save file afresh.
    LocalStorage::ResetInstance();
    // The profile's cached state is dropped as well, so the values below must come from the stored
    // file and not from memory.
    PlayerProfile::ResetStaticState();
    EXPECT_FALSE(Settings::IsSoundFxOn());
    EXPECT_FALSE(Settings::IsBackgroundMusicOn());

    music->OnClick();
    EXPECT_TRUE(Settings::IsBackgroundMusicOn());
    // Switching back on starts the menu music again without another call to PlayBGMusic.
    EXPECT_TRUE(manager->m_bIsMenuMusicPlaying);
}

// ---- credits ------------------------------------------------------------------------------

TEST_F(SettingsScriptTest, TheCreditsWaitASecondThenCreepUpUntilHeld)
{
    Open();
    script->CreditsButtonOnTap();
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(credits->activeSelf());
    EXPECT_TRUE(Saw("//settings/credits_tap"));
    // The whole text, with a margin, hangs below the label's top for dragging.
    EXPECT_FALSE(creditsBox->fitToWidget);
    // The text is 900 high and the margin is 50, which makes 950. The centre lies half of that,
    // 475, below the label's top.
    EXPECT_FLOAT_EQ(creditsBox->size.y, 950.0f);
    EXPECT_FLOAT_EQ(creditsBox->center.y, -475.0f);

    Engine::Time::timeScale = 0.0f;  // opened over a paused run
    const float start = scroll->transform().localPosition().y;
    // 55 frames are just under the second of waiting, so nothing may have moved yet.
    Frames(55);
    EXPECT_FLOAT_EQ(scroll->transform().localPosition().y, start);
    // Now 85 frames have passed, about 25 of them after the wait. At one unit a tick the text has
    // risen by some 25 units, within the bounds of 20 and 30.
    Frames(30);
    const float moved = scroll->transform().localPosition().y - start;
    EXPECT_GT(moved, 20.0f);
    EXPECT_LE(moved, 30.0f);  // one unit a tick, at most a tick a frame

    // A finger on the text takes over from the automatic scroll. The position is read one frame
    // later, so a tick already due doesn't count as movement.
    scroll->Press(true);
    Frames(1);
    const float held = scroll->transform().localPosition().y;
    Frames(30);
    EXPECT_FALSE(script->isCreditsScrolling());
    EXPECT_FLOAT_EQ(scroll->transform().localPosition().y, held);
    scroll->Press(false);
}

TEST_F(SettingsScriptTest, TheCreditsStopAtTheirEnd)
{
    Open();
    script->CreditsButtonOnTap();
    // Starts three units short of the end, so that the test needn't run through the whole text.
    scroll->transform().SetLocalPosition({0.0f, SettingsScript::kCreditsEndY - 3.0f, 0.0f});
    // 60 frames for the wait and 20 more for the few ticks that are left.
    Frames(60 + 20);
    EXPECT_FALSE(script->isCreditsScrolling());
    // The tick that finds the end still moves once.
    EXPECT_FLOAT_EQ(scroll->transform().localPosition().y, SettingsScript::kCreditsEndY + 1.0f);
}

TEST_F(SettingsScriptTest, ClosingTheCreditsStopsTheTicksAndReopeningWaitsASecondAgain)
{
    Open();
    script->CreditsButtonOnTap();
    // Long enough to be past the wait and short enough to be nowhere near the end.
    Frames(90);
    ASSERT_TRUE(script->isCreditsScrolling());
    // On the credits page the close button goes back to the main page, and the panel itself stays
    // open.
    Tap(close);
    EXPECT_FALSE(script->isCreditsScrolling());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(panel->activeSelf());

    script->CreditsButtonOnTap();
    // Read after the page is opened again, so the check doesn't depend on where the text was left
    // the last time.
    const float reopened = scroll->transform().localPosition().y;
    Frames(55);
    EXPECT_FLOAT_EQ(scroll->transform().localPosition().y, reopened);
    // 65 frames after reopening the wait is over and the text moves again. The wait starts anew
    // each time and isn't carried over from the first visit.
    Frames(10);
    EXPECT_GT(scroll->transform().localPosition().y, reopened);
}

TEST_F(SettingsScriptTest, TheAdTesterEntryRunsOnlyWhenFilled)
{
    Open();
    script->CreditsButtonOnTap();  // unset: nothing happens
    script->HideCredits();
    int shown = 0;
    // The hook is called from the same tap that opens the credits, once per tap.
    script->ShowVideoTest = [&] { ++shown; };
    script->CreditsButtonOnTap();
    EXPECT_EQ(shown, 1);
}

// ---- version, language, close ----------------------------------------------------------------

TEST_F(SettingsScriptTest, TheVersionLineIsTheShortestNumberAndTheCode)
{
    // The number is written with as few digits as give the same float back: 2.0 becomes "2", and
    // 1.1 doesn't become "1.10000002". The build code follows the # even if it is 0.
    EXPECT_EQ(SettingsScript::VersionLine(1.5f, 42), "V 1.5#42");
    EXPECT_EQ(SettingsScript::VersionLine(2.0f, 7), "V 2#7");
    EXPECT_EQ(SettingsScript::VersionLine(1.1f, 0), "V 1.1#0");
    Open();
    EXPECT_EQ(version->text(), "V 1.5#42");
}

TEST_F(SettingsScriptTest, OffTheDeviceTheVersionComesFromTheApplicationsName)
{
    // Without these two hooks the version comes from the application's own version text, and the
    // build code is 0.
    script->appVersion = nullptr;
    script->buildVersion = nullptr;
    Open();
    // "1.0.0" is no number: its major and minor part stand for it.
    EXPECT_EQ(version->text(), "V 1#0");
}

TEST_F(SettingsScriptTest, TheCloseButtonLeavesPagesFirstAndThenThePanel)
{
    Open();
    EXPECT_EQ(language->text(), "English");
    Tap(languageButton);
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(Saw("//settings/language_tap"));
    PlayerProfile::SetIsLanguageEnglish(false);  // what the chooser does
    // Leaving the chooser returns to the main page and reads the language again, which is how the
    // label gets its new text.
    Tap(close);
    EXPECT_FALSE(chooser->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_EQ(language->text(), "Hinglish");
    EXPECT_TRUE(panel->activeSelf());
    // The topic belongs to the panel's closing; going back from a page doesn't publish it.
    EXPECT_FALSE(Saw("//settings/close_tap"));

    Tap(nameButton);
    ASSERT_EQ(caption->text(), "Ok");
    // Edit mode is no page of its own: one tap closes the whole panel, and the unfinished edit is
    // dropped, so the caption is back at "Change".
    Tap(close);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Saw("//settings/close_tap"));
    EXPECT_EQ(caption->text(), "Change");
}

TEST_F(SettingsScriptTest, ARegistrationShowsThePlayerName)
{
    Open();
    PlayerProfile::SetPlayerName("Server");
    // The open panel takes the name from the profile when this message arrives, so the profile has
    // to be set before publishing.
    Orvel::MessageBroker::Publish("//app/player_registered");
    EXPECT_EQ(nameLabel->text(), "Server");
    // Left with the component: a destroyed panel hears nothing.
    Engine::Destroy(panel);
    // The frame lets the destruction take place before the last message is sent.
    Frames(1);
    // There is nothing to compare here: the test passes if the message reaches no handler of the
    // destroyed panel and nothing crashes.
    Orvel::MessageBroker::Publish("//app/player_registered");
}

}  // namespace
