#include "framework/startup/Etcetera.h"

#include "framework/storage/LocalStorage.h"
#include "platform/sdk/android/AndroidStandIn.h"
#include "support/EngineFixture.h"
#include "framework/support/FrameworkFixtures.h"
#include "platform/engine/DeviceInfo.h"

#include <algorithm>

#include <thread>

using Sdk::AndroidStandIn;
using P = Etcetera::Permissions;

namespace {

class EtceteraTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Application::SetHeadless(true);
        AndroidStandIn::Reset();
        // Etcetera remembers values such as the version name, the SDK level and permission
        // answers. Without this reset a test would get what an earlier one found instead of asking
        // its own device.
        Etcetera::ResetForTests();
        LocalStorage::Instance().DeleteAll();
    }
    void TearDown() override
    {
        Etcetera::ResetForTests();
        AndroidStandIn::Reset();
        EngineFixture::TearDown();
    }
    // Takes the settings by value, so adding isAndroid never changes the caller's JSON. Each call
    // also begins a new device: the recorded requests and the query counters start again from
    // nothing, and later tests count on that when they expect 0 or 2 queries after a second
    // Device(). It does not clear what Etcetera itself has remembered.
    static void Device(Engine::Json settings = Engine::Json::object())
    {
        settings["isAndroid"] = true;
        AndroidStandIn::Configure(settings);
    }
};

// Gives the progress dialog test something to start coroutines on, since the Etcetera functions
// are static and have no component of their own.
class Host : public Engine::Component {};

}  // namespace

TEST_F(EtceteraTest, OffAndroidEveryOperationGivesItsDefault)
{
    TestSupport::LogCapture log;
    // Off Android the text is present but empty. On a device that has no value the same call gives
    // nullopt instead, so callers can tell the two apart.
    EXPECT_EQ(Etcetera::GetBundleVersion(), std::optional<std::string>(""));
    EXPECT_EQ(Etcetera::GetBundleVersionCode(), 0);
    EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), -1);
    // The public static holds the same level as the getter returns, and -1 means that no level has
    // been read yet.
    EXPECT_EQ(Etcetera::ANDROID_DEVICE_SDK_CODE, -1);
    EXPECT_FALSE(Etcetera::IsAppInstalled("com.facebook.katana"));
    EXPECT_FALSE(Etcetera::IsFacebookAppInstalled());
    EXPECT_EQ(Etcetera::GetLaunchNotificationData(), std::optional<std::string>(""));
    EXPECT_EQ(Etcetera::GetDefaultLanguage(), std::optional<std::string>(""));
    EXPECT_EQ(Etcetera::GetDeviceCarrier(), "");
    EXPECT_EQ(Etcetera::GetDeviceCountry(), "");
    EXPECT_EQ(Etcetera::GetOsVersion(), "");
    EXPECT_EQ(Etcetera::GetDeviceName(), "");
    // Even with no referrer to read, the parameters hold a pid of "NA", so a reader can look the
    // key up without checking for it.
    EXPECT_EQ(Etcetera::GetInstallAttributionParams(), (Engine::Json{{"pid", "NA"}}));
    EXPECT_EQ(Etcetera::GetInstallReferrerJson(), R"({"pid":"NA"})");
    EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
    EXPECT_EQ(Etcetera::AccountEmail(), "");
    // E-mail counts as available even without a device, unlike SMS on the next line.
    EXPECT_TRUE(Etcetera::IsEmailAvailable());
    EXPECT_FALSE(Etcetera::IsSMSAvailable());
    EXPECT_EQ(Etcetera::getInfoPlistValue("x"), "");

    // No platform to ask: nothing counts as granted, and the request goes nowhere.
    EXPECT_FALSE(Etcetera::CheckIfPermissionGranted(P::INTERNET));
    EXPECT_TRUE(Etcetera::IsAnyPermissionDenied(P::POPUP_PERMISSIONS));
    Etcetera::RequestBasicPermissions();
    EXPECT_TRUE(AndroidStandIn::Record().permissionRequests.empty());
    EXPECT_TRUE(log.Contains("[Etcetra] ExecuteNative ERROR: not Android"));

    int calls = 0;
    // Off Android the alert is not shown and its callback does not run, even after two frames, so
    // game code must not wait for an answer here. Immersive mode, which is switched on after a
    // press, stays untouched as well.
    Etcetera::ShowAlert("t", "m", "OK", [&](const std::string&) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AndroidStandIn::Record().immersiveOn, 0);
}

// The two version getters differ in what they keep. Two reads of the name cost one query because a
// found name is cached, while two reads of the code cost two. A missing name is not cached, so a
// later call can still find it.
TEST_F(EtceteraTest, VersionNameIsCachedOnceFoundAndAskedAgainWhileMissing)
{
    Device({{"versionName", "2.7"}, {"versionCode", 27}});
    EXPECT_EQ(Etcetera::GetBundleVersion(), std::optional<std::string>("2.7"));
    EXPECT_EQ(Etcetera::GetBundleVersion(), std::optional<std::string>("2.7"));
    EXPECT_EQ(AndroidStandIn::Queries("PackageInfo.versionName"), 1);
    EXPECT_EQ(Etcetera::GetBundleVersionCode(), 27);
    EXPECT_EQ(Etcetera::GetBundleVersionCode(), 27);
    EXPECT_EQ(AndroidStandIn::Queries("PackageInfo.versionCode"), 2);
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    // Needed before the second device, as the cached "2.7" would otherwise answer without asking
    // it.
    Etcetera::ResetForTests();
    // A JSON null plays the part of a Java null, which comes back as nullopt. The count of 2
    // belongs to this device alone.
    Device({{"versionName", nullptr}});
    EXPECT_EQ(Etcetera::GetBundleVersion(), std::nullopt);
    EXPECT_EQ(Etcetera::GetBundleVersion(), std::nullopt);
    EXPECT_EQ(AndroidStandIn::Queries("PackageInfo.versionName"), 2);
}

// The getter does not fall back on its last good answer: after reading 14, a device whose code is
// a text gives 0 and one logged ClassCastException.
TEST_F(EtceteraTest, VersionCodeFallsToZeroAfterAFailedQuery)
{
    Device({{"versionCode", 14}});
    EXPECT_EQ(Etcetera::GetBundleVersionCode(), 14);
    TestSupport::LogCapture log;
    Device({{"versionCode", "fourteen"}});  // not a number
    EXPECT_EQ(Etcetera::GetBundleVersionCode(), 0);
    EXPECT_TRUE(log.Contains("[Etcetra] ExecuteNative ERROR: java.lang.ClassCastException"));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);
}

// A failed read leaves the level at -1 and the next call asks again. Once 26 has been read it
// stays for good: the device with level 30 is not even queried, as its count of 0 shows.
TEST_F(EtceteraTest, SdkLevelIsStoredOnlyOnceItIsANumber)
{
    Device({{"sdkLevel", "twenty-six"}});
    EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), -1);
    EXPECT_EQ(Etcetera::ANDROID_DEVICE_SDK_CODE, -1);
    Device({{"sdkLevel", 26}});
    EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), 26);
    Device({{"sdkLevel", 30}});
    EXPECT_EQ(Etcetera::GetAndroidDeviceSDKCode(), 26);
    EXPECT_EQ(Etcetera::ANDROID_DEVICE_SDK_CODE, 26);
    EXPECT_EQ(AndroidStandIn::Queries("Build$VERSION.SDK_INT"), 0);
}

// The version name has to be a number as a whole. "2.5" prints as 2.5, but "1.4.2" and "beta" both
// print as 0; the leading 1.4 is not used.
TEST_F(EtceteraTest, TheSupportMailCarriesTheVersionNameReadAsANumber)
{
    struct Case {
        const char* versionName;
        const char* line;
    };
    for (const Case c : {Case{"2.5", "\t\tVersion : 2.5"}, Case{"1.4.2", "\t\tVersion : 0"}, Case{"beta", "\t\tVersion : 0"}}) {
        // The version name is cached once found, so without this reset the second and third cases
        // would still print 2.5.
        Etcetera::ResetForTests();
        Device({{"versionName", c.versionName}});
        const auto [subject, body] = Etcetera::SupportRequestMail();
        // The added line break makes the search match up to the end of the line, so an expected
        // "0" cannot be met by a longer number that merely begins with 0.
        EXPECT_NE(body.find(std::string(c.line) + "\n"), std::string::npos) << c.versionName;
    }
}

TEST_F(EtceteraTest, TheSupportMailIsLaidOutLineByLineAndLeavesAsAnEscapedAddress)
{
    Device();
    // The player name carries a line break followed by something that looks like another field.
    // The mail must drop the break, so the text ends up as "AnnUTC TIME : forged" on the name's
    // own line, ahead of the real UTC TIME line.
    Etcetera::SetPlayerNameSource([] { return std::string("Ann\r\nUTC TIME : forged"); });
    // With a version source set, its number is printed; the device above has no version name to
    // offer.
    Etcetera::SetAppVersionSource([] { return 3.5f; });
    Etcetera::SendSupportRequest();
    const auto mails = AndroidStandIn::Record().mails;
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, Etcetera::SUPPORT_EMAIL);
    EXPECT_EQ(mails[0].subject, "[Android] Kodran Run Support");
    EXPECT_FALSE(mails[0].isHTML);
    const std::string& body = mails[0].body;
    ASSERT_TRUE(body.starts_with("\n\n\n\n\n\t\tThe following is some diagnostic information for us to better assist you.\n"));
    // Five breaks open the body and one ends the introduction. The other nine separate the ten
    // lines that follow, the last of which has no break after it. A break let through from the
    // player name would raise the count to 16 or more.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 15);
    EXPECT_FALSE(body.ends_with("\n"));
    EXPECT_NE(body.find("\n\t\tUser Name: AnnUTC TIME : forged\n\t\tUTC TIME : "), std::string::npos);
    EXPECT_NE(body.find("\n\t\tGame : Kodran Run\n\t\tVersion : 3.5\n\t\tISFB : False\n\t\tDevice Model : "),
              std::string::npos);
    EXPECT_NE(body.find("\n\t\tDid : " + Engine::DeviceInfo::deviceUniqueIdentifier() + "\n"), std::string::npos);
    EXPECT_NE(body.find("\n\t\tSystem Memory Size : "), std::string::npos);

    const std::string& url = Engine::Application::lastOpenedURL();
    // Brackets and spaces of the subject have to be percent-encoded, so "[Android] " becomes
    // %5BAndroid%5D%20.
    EXPECT_TRUE(url.starts_with("mailto:support@kodranrun.example?subject=%5BAndroid%5D%20Kodran%20Run%20Support&body="));
    // The body is full of tabs and line breaks, so this shows that it was encoded too and not only
    // the subject.
    EXPECT_EQ(url.find_first_of(" \n\t\r"), std::string::npos);
}

// No name source is set here, so the name comes from "player_name" in LocalStorage. There is no
// Device() call either: the mail can be composed off Android.
TEST_F(EtceteraTest, TheSupportMailTakesThePlayerNameFromTheSaveWhenNoProfileIsWired)
{
    LocalStorage::Instance().SetString("player_name", "Kodran");
    const auto [subject, body] = Etcetera::SupportRequestMail();
    EXPECT_NE(body.find("\t\tUser Name: Kodran\n"), std::string::npos);
}

TEST_F(EtceteraTest, AListRequestAsksOnlyForWhatIsMissingInListOrder)
{
    // Four permissions of the basic list are already granted. Only WAKE_LOCK and
    // ACCESS_NETWORK_STATE are left, and both must travel in a single request.
    Device({{"granted", {P::INTERNET, P::BILLING, P::GET_TASKS, P::VIBRATE}}});
    Etcetera::RequestBasicPermissions();
    const auto requests = AndroidStandIn::Record().permissionRequests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].permissions, (std::vector<std::string>{std::string(P::WAKE_LOCK), std::string(P::ACCESS_NETWORK_STATE)}));
    EXPECT_EQ(requests[0].requestCode, 123);
    // Checking the list also sorts each permission into the allowed or the denied names, in the
    // order in which they were checked.
    EXPECT_EQ(P::ALLOWED_PERMISSIONS(),
              (std::vector<std::string>{std::string(P::INTERNET), std::string(P::BILLING), std::string(P::GET_TASKS),
                                        std::string(P::VIBRATE)}));
    EXPECT_EQ(P::DENIED_PERMISSIONS(),
              (std::vector<std::string>{std::string(P::WAKE_LOCK), std::string(P::ACCESS_NETWORK_STATE)}));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    // When nothing is missing, no request is made at all, rather than one with an empty list.
    Device({{"granted", {P::GET_ACCOUNTS}}});
    Etcetera::RequestAcctPermissions();
    EXPECT_TRUE(AndroidStandIn::Record().permissionRequests.empty());
}

// IsGranted only looks up remembered answers, while CheckIfPermissionGranted asks the platform and
// stores what it hears. A permission that was never checked therefore counts as not granted.
TEST_F(EtceteraTest, AnswersAreRememberedAndTheNextCheckSeesTheUsersChoice)
{
    EXPECT_FALSE(P::IsGranted(P::GET_ACCOUNTS));  // never asked
    // "answers" holds what the user will reply when asked. It has no effect until a request is
    // made, which is why the check before the request still gives false.
    Device({{"answers", {{P::GET_ACCOUNTS, true}}}});
    EXPECT_FALSE(Etcetera::CheckIfPermissionGranted(P::GET_ACCOUNTS));
    EXPECT_FALSE(P::IsGranted(P::GET_ACCOUNTS));
    Etcetera::RequestAcctPermissions();
    EXPECT_TRUE(Etcetera::CheckIfPermissionGranted(P::GET_ACCOUNTS));
    EXPECT_TRUE(P::IsGranted(P::GET_ACCOUNTS));
    // The same permission was checked twice, first false and then true. The newer answer replaces
    // the older one, so there is one entry and not two.
    ASSERT_EQ(P::Status().size(), 1u);
}

// Both cases list the permission as granted, so a false result can only come from the check
// failing to run. The failure must not be taken for a yes.
TEST_F(EtceteraTest, ACheckThatCannotRunCountsAsNotGranted)
{
    struct Case {
        const char* what;
        Engine::Json settings;
    };
    const Case cases[] = {
        {"the check throws",
         {{"granted", {P::READ_PHONE_STATE}},
          {"throws", {{"ContextCompat.checkSelfPermission", "java.lang.RuntimeException: dead"}}}}},
        {"no activity", {{"granted", {P::READ_PHONE_STATE}}, {"activity", false}}},
    };
    for (const auto& c : cases) {
        // Clears the answer remembered from the previous case, so that the Status() comparison
        // sees only this one.
        Etcetera::ResetForTests();
        Device(c.settings);
        TestSupport::LogCapture log;
        EXPECT_FALSE(Etcetera::CheckIfPermissionGranted(P::READ_PHONE_STATE)) << c.what;
        // The failed check is stored as a plain false, so a later IsGranted gives the same answer
        // as the check did.
        EXPECT_EQ(P::Status(), (std::vector<std::pair<std::string, bool>>{{std::string(P::READ_PHONE_STATE), false}}))
            << c.what;
        EXPECT_TRUE(Etcetera::IsAnyPermissionDenied(P::POPUP_PERMISSIONS)) << c.what;
        EXPECT_TRUE(log.Contains("[Etcetra] ExecuteNative ERROR: ")) << c.what;
        EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u) << c.what;
    }
}

// The check walks the list and ends at the first refusal. With only READ_PHONE_STATE granted, it
// passes the first entry, fails on READ_EXTERNAL_STORAGE and leaves two remembered answers.
TEST_F(EtceteraTest, AnyDeniedStopsAtTheFirstDeniedPermission)
{
    Device({{"granted", {P::READ_PHONE_STATE}}});
    EXPECT_TRUE(Etcetera::IsAnyPermissionDenied(P::POPUP_PERMISSIONS));
    EXPECT_EQ(P::Status().size(), 2u);  // READ_PHONE_STATE, READ_EXTERNAL_STORAGE; the rest never asked
    // False because RECORD_AUDIO was never reached, not because the platform refused it.
    EXPECT_FALSE(P::IsGranted(P::RECORD_AUDIO));

    Device({{"granted", {P::READ_PHONE_STATE, P::READ_EXTERNAL_STORAGE, P::WRITE_EXTERNAL_STORAGE, P::RECORD_AUDIO,
                         P::ACCESS_COARSE_LOCATION}}});
    EXPECT_FALSE(Etcetera::IsAnyPermissionDenied(P::POPUP_PERMISSIONS));
    // An empty list has nothing that could be denied, so the answer is false without any check.
    EXPECT_FALSE(Etcetera::IsAnyPermissionDenied({}));
}

// Follows one press from the thread that delivers it to the game's callback. The press is only
// queued where it happens, and a later frame runs the callback on the main thread, so callbacks
// may touch engine objects.
TEST_F(EtceteraTest, AnAlertButtonCallsBackOnceOnTheMainThread)
{
    Device();
    std::vector<std::string> pressed;
    bool onMain = false;
    // Set by hand so that the test can see the press clear it again.
    Etcetera::m_IsShowingNativePopup = true;
    Etcetera::ShowAlert("Quit", "Leave the run?", "Yes", "No", [&](const std::string& button) {
        pressed.push_back(button);
        onMain = Engine::MainThread::IsMainThread();
    });
    const auto alerts = AndroidStandIn::Record().alerts;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(alerts[0].theme, Etcetera::ALERT_THEME);

    // Button positions count from 0, so 1 is "No". The press comes from a second thread, and
    // joining it first makes sure that the press has been delivered before the test checks that
    // nothing ran yet.
    std::thread ui([] { AndroidStandIn::PressAlertButton(1); });
    ui.join();
    EXPECT_TRUE(pressed.empty());
    Frames(3);
    EXPECT_EQ(pressed, (std::vector<std::string>{"No"}));
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(Etcetera::m_IsShowingNativePopup);
    EXPECT_EQ(AndroidStandIn::Record().immersiveOn, 1);

    // The callback stays until another alert with a callback replaces it.
    Etcetera::HandleEtceteraAlertButtonClickedEvent("again");
    EXPECT_EQ(pressed.size(), 2u);
    // This alert has no callback, and its press must not reach the one left from the earlier
    // alert, so the count stays at 2.
    Etcetera::ShowAlert("Note", "Saved", "OK");
    AndroidStandIn::PressAlertButton(0);
    Frames(1);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(EtceteraTest, AProgressDialogTimesOutOnlyWhileStillVisible)
{
    Device();
    auto* host = Engine::GameObject::Create("host")->AddComponent<Host>();
    int timeouts = 0;
    host->StartCoroutine(Etcetera::ShowProgressDialog("Wait", "Loading", 1, [&] { ++timeouts; }));
    // Visible before any frame has run: the coroutine shows the dialog as soon as it is started,
    // and only the wait is spread over frames.
    EXPECT_TRUE(Etcetera::IsProgressDialogVisible());
    EXPECT_TRUE(AndroidStandIn::Record().progressVisible);
    // Enough frames to pass the limit of 1. The timeout hides the dialog itself and calls back
    // once.
    Frames(70);
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(Etcetera::IsProgressDialogVisible());
    EXPECT_FALSE(AndroidStandIn::Record().progressVisible);

    host->StartCoroutine(Etcetera::ShowProgressDialog("Wait", "Loading", 1, [&] { ++timeouts; }));
    Frames(10);
    // Hidden after 10 frames, before the limit. Running well past it afterwards must not call
    // back, so the count stays at 1 from the first dialog.
    Etcetera::HideProgressDialog();
    Frames(70);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(EtceteraTest, LaunchNotificationDataIsReadFromTheLaunchIntent)
{
    Device({{"launchExtras", {{"Notification_Data", R"({"screen":"free"})"}, {"count", 3}}}});
    EXPECT_EQ(Etcetera::GetLaunchNotificationData(), std::optional<std::string>(R"({"screen":"free"})"));
    // Still there: the intent keeps its extras; whoever acts on them keeps its own copy.
    EXPECT_EQ(Etcetera::GetLaunchNotificationData(), std::optional<std::string>(R"({"screen":"free"})"));
    // A missing key and an extra of another type look the same to the caller: both give nullopt,
    // with no exception passed on.
    EXPECT_EQ(Etcetera::GetIntentExtraString("missing"), std::nullopt);
    EXPECT_EQ(Etcetera::GetIntentExtraString("count"), std::nullopt);  // not a text
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    // An empty key is answered with an empty text, not nullopt, and without looking into the
    // extras.
    const int before = AndroidStandIn::Queries("Bundle.getString");
    EXPECT_EQ(Etcetera::GetIntentExtraString(""), std::optional<std::string>(""));
    EXPECT_EQ(AndroidStandIn::Queries("Bundle.getString"), before);
    // Five reads have been made on this device, but the one with the empty key never fetched the
    // intent, which leaves 4.
    EXPECT_EQ(AndroidStandIn::Queries("Activity.getIntent"), 4);

    Device();  // launched from the icon: no extras
    EXPECT_EQ(Etcetera::GetLaunchNotificationData(), std::nullopt);
}

// Account names are personal data, so the log shows "<account>" in their place and gives only the
// type. The capture starts before the first device and is searched for the names at the end, so it
// covers each path, the failing one included.
TEST_F(EtceteraTest, AccountsAreFoundByTypeAndNeverLogged)
{
    TestSupport::LogCapture log;
    // The list mixes an account of another type, a null entry and an account with a null type. The
    // search has to step over all three and report no match.
    Device({{"accounts",
             {{{"name", "ann.private@example.org"}, {"type", "com.whatsapp"}},
              nullptr,
              {{"name", "bob.secret@example.org"}, {"type", nullptr}}}}});
    EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
    EXPECT_TRUE(log.Contains("[Etcetra] CheckIfAccountPresent: <account> | com.whatsapp"));
    EXPECT_TRUE(log.Contains("[Etcetra] CheckIfAccountPresent: <account> | <NULL>"));
    EXPECT_EQ(Etcetera::AccountEmail(), "");

    // The matching account comes second and its type is written in mixed case, so neither the
    // position nor the letter case may decide.
    Device({{"accounts", {{{"name", "bob.secret@example.org"}, {"type", "com.whatsapp"}},
                          {{"name", "ann.private@example.org"}, {"type", "COM.Google"}}}}});
    EXPECT_TRUE(Etcetera::CheckIfAccountPresent());
    EXPECT_EQ(Etcetera::AccountEmail(), "ann.private@example.org");
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    Device({{"accounts", Engine::Json::array()}});
    EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
    EXPECT_TRUE(log.Contains("[Etcetra] CheckIfAccountPresent, NO ACCOUNTS FOUND."));
    EXPECT_EQ(Etcetera::AccountEmail(), "ann.private@example.org");  // an earlier find stays

    // A refusal by the platform is logged with its exception text and reported as no account, not
    // thrown at the caller.
    Device({{"throws", {{"AccountManager.getAccounts", "java.lang.SecurityException: GET_ACCOUNTS"}}}});
    EXPECT_FALSE(Etcetera::CheckIfAccountPresent());
    EXPECT_TRUE(log.Contains("[Etcetera] CheckIfAccountPresent ERROR: java.lang.SecurityException: GET_ACCOUNTS"));

    EXPECT_FALSE(log.Contains("ann.private"));
    EXPECT_FALSE(log.Contains("bob.secret"));
}

// An empty value cannot be used to clear the address; the earlier one stays.
TEST_F(EtceteraTest, AccountEmailIgnoresAnEmptyValue)
{
    Etcetera::SetAccountEmail("a@example.org");
    Etcetera::SetAccountEmail("");
    EXPECT_EQ(Etcetera::AccountEmail(), "a@example.org");
}

// Only a JSON object is taken over, and a pid it already has is kept. A query string, an array, an
// empty text and a null all end as just the "NA" pid.
TEST_F(EtceteraTest, InstallReferrerAlwaysCarriesAPid)
{
    struct Case {
        Engine::Json referrer;
        Engine::Json expected;
    };
    const Case cases[] = {
        {R"({"utm_source":"ads"})", {{"utm_source", "ads"}, {"pid", "NA"}}},
        {R"({"pid":"partner","c":"x"})", {{"pid", "partner"}, {"c", "x"}}},
        {"utm_source=ads&pid=1", {{"pid", "NA"}}},
        {"[1,2]", {{"pid", "NA"}}},
        {"", {{"pid", "NA"}}},
        {nullptr, {{"pid", "NA"}}},
    };
    for (const auto& c : cases) {
        // Etcetera is not reset between cases, so this also shows that the referrer is read anew
        // on each call.
        Device({{"referrer", c.referrer}});
        EXPECT_EQ(Etcetera::GetInstallAttributionParams(), c.expected) << c.referrer.dump();
    }
    Device({{"referrer", R"({"a":1})"}});
    EXPECT_EQ(Etcetera::GetInstallReferrerJson(), R"({"a":1,"pid":"NA"})");
    // The referrer is valid, but without an activity it cannot be read, so its "a" is missing from
    // the result.
    Device({{"referrer", R"({"a":1})"}, {"activity", false}});
    EXPECT_EQ(Etcetera::GetInstallAttributionParams(), (Engine::Json{{"pid", "NA"}}));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);
}

TEST_F(EtceteraTest, DeviceFactsAndTheirFailures)
{
    Device({{"carrier", "Jio"}, {"networkCountry", "in"}, {"language", "hi"}, {"release", "10"},
            {"manufacturer", "Acme"}, {"model", "A1"}, {"device", "a1"}, {"installedPackages", {"com.facebook.katana"}}});
    EXPECT_EQ(Etcetera::GetDeviceCarrier(), "Jio");
    EXPECT_EQ(Etcetera::GetDeviceCountry(), "in");
    EXPECT_EQ(Etcetera::GetDefaultLanguage(), std::optional<std::string>("hi"));
    EXPECT_EQ(Etcetera::GetOsVersion(), "10");
    // The device name is made of manufacturer, model and device, in that order, joined by commas
    // without spaces.
    EXPECT_EQ(Etcetera::GetDeviceName(), "Acme,A1,a1");
    EXPECT_TRUE(Etcetera::IsFacebookAppInstalled());
    EXPECT_FALSE(Etcetera::IsAppInstalled("com.partner.tv"));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    TestSupport::LogCapture log;
    // Each getter handles its own failure by logging it and returning an empty text. For the
    // device name one failing part is enough: the other parts are not returned on their own.
    Device({{"throws", {{"TelephonyManager.getNetworkOperatorName", "java.lang.SecurityException: phone"},
                        {"TelephonyManager.getNetworkCountryIso", "java.lang.SecurityException: iso"},
                        {"Build.MODEL", "java.lang.Error: model"}}}});
    EXPECT_EQ(Etcetera::GetDeviceCarrier(), "");
    EXPECT_TRUE(log.Contains("[Etcetera] GetDeviceCarrier ERROR: java.lang.SecurityException: phone"));
    EXPECT_EQ(Etcetera::GetDeviceCountry(), "");
    EXPECT_TRUE(log.Contains("[Etcetera] GetDeviceCountry ERROR: java.lang.SecurityException: iso"));
    EXPECT_EQ(Etcetera::GetDeviceName(), "");
    EXPECT_TRUE(log.Contains("[Etcetera] GetDeviceName ERROR: java.lang.Error: model"));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);
}

// ExecuteNative hands the result of each step to the next and the last object to the selector. An
// empty result ends the chain quietly, while a failed call ends it with a log line; both give the
// default value, 0 for int.
TEST_F(EtceteraTest, TheNativeChainStopsAtAMissingLinkAndReleasesWhatItGathered)
{
    Device();
    TestSupport::LogCapture log;
    auto activity = Sdk::AndroidBridge::CurrentActivity();
    bool selected = false;
    // The second step succeeds but yields no object. Neither the "never" call nor the selector may
    // run after it, or the result would be 5 or an error would be logged.
    const int none = Etcetera::ExecuteNative<int>(
        *activity.value,
        {[](const Sdk::JavaObject& a) { return a.Call<Sdk::JavaObject>("getPackageManager"); },
         [](const Sdk::JavaObject&) { return Sdk::JavaResult<Sdk::JavaObject>::Ok({}); },
         [](const Sdk::JavaObject& o) { return o.Call<Sdk::JavaObject>("never"); }},
        [&](const Sdk::JavaObject&) {
            selected = true;
            return Sdk::JavaResult<int>::Ok(5);
        });
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(selected);
    // Zero even though the activity variable is still in scope, so the starting object no longer
    // counts as live either. The later chain fetches a new activity for this reason.
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);
    EXPECT_EQ(log.Count(), 0u);

    // With no object to start from, the selector is not called, even when there are no steps
    // before it.
    EXPECT_EQ(Etcetera::ExecuteNative<int>({}, {}, [](const Sdk::JavaObject&) { return Sdk::JavaResult<int>::Ok(5); }), 0);

    auto again = Sdk::AndroidBridge::CurrentActivity();
    EXPECT_EQ(Etcetera::ExecuteNative<int>(
                  *again.value, {[](const Sdk::JavaObject& a) { return a.Call<Sdk::JavaObject>("noSuchMethod"); }},
                  [](const Sdk::JavaObject&) { return Sdk::JavaResult<int>::Ok(5); }),
              0);
    EXPECT_TRUE(log.Contains("[Etcetra] ExecuteNative ERROR: java.lang.NoSuchMethodError"));
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);
}

TEST_F(EtceteraTest, OnlySafeAddressesLeaveTheGame)
{
    Device();
    TestSupport::LogCapture log;
    Etcetera::ShowWebView("https://partner.example/tv?c=a b");
    Etcetera::ShowWebView("javascript:alert(document.cookie)");
    Etcetera::ShowWebView("file:///data/data/com.orvel.kodranrun/save");
    // One entry for three calls: the javascript: and file: addresses were refused with a log line
    // before reaching the plug-in. The accepted one had its space turned into %20.
    EXPECT_EQ(AndroidStandIn::Record().webViews, (std::vector<std::string>{"https://partner.example/tv?c=a%20b"}));
    EXPECT_TRUE(log.Contains("[Etcetera] ShowWebView ERROR: "));

    Etcetera::ShowRateUs();
    // The store page takes another route than the web view, so its market: address is opened.
    EXPECT_EQ(AndroidStandIn::Record().openedUrls, (std::vector<std::string>{"market://details?id=com.orvel.kodranrun"}));
}

TEST_F(EtceteraTest, PlugInCallsPassTheirValuesOn)
{
    Device({{"sms", false}});
    Etcetera::playMovie("intro.mp4", 0xFF000000u, true, true, false, true);
    const auto movies = AndroidStandIn::Record().movies;
    ASSERT_EQ(movies.size(), 1u);
    // The movie flags arrive partly as a scaling mode number, so this value and closeOnTouch pin
    // down how the arguments are mapped.
    EXPECT_EQ(movies[0].scalingMode, 2);
    EXPECT_TRUE(movies[0].closeOnTouch);
    EXPECT_FALSE(Etcetera::IsSMSAvailable());
    // The composer passes its text on although SMS was just reported as unavailable. It makes no
    // check of its own, so callers that care must ask IsSMSAvailable first.
    Etcetera::ShowSMSComposer("Run with me");
    EXPECT_EQ(AndroidStandIn::Record().smsBodies, (std::vector<std::string>{"Run with me"}));
    Etcetera::EnableImmersiveMode();
    EXPECT_EQ(AndroidStandIn::Record().immersiveOn, 1);
}
