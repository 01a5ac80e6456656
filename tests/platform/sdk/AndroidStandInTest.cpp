#include "platform/sdk/android/AndroidStandIn.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/sdk/android/DeviceServices.h"
#include "platform/sdk/android/JavaBridge.h"
#include "platform/sdk/android/SafeUrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace Sdk;

namespace {

class AndroidStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The thread running the test becomes the main thread, which the later IsMainThread checks
        // rely on. Draining next clears work an earlier test may have left queued, before this
        // test has listeners to receive it.
        Engine::MainThread::Adopt();
        Engine::MainThread::Drain();
        Engine::Application::SetHeadless(true);
        AndroidStandIn::Reset();
    }
    void TearDown() override
    {
        // The error code version does not throw when the file is missing, which is normal for
        // tests that never write one.
        std::error_code ec;
        std::filesystem::remove(SettingsPath(), ec);
        AndroidStandIn::Reset();
    }
    static std::filesystem::path SettingsPath()
    {
        return Engine::Application::persistentDataPath() / std::string(AndroidStandIn::kSettingsFile);
    }
    static void WriteSettings(const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // Reload reads it.
        std::ofstream(SettingsPath(), std::ios::trunc) << text;
    }
};

}  // namespace

TEST_F(AndroidStandInTest, OffAndroidEveryJavaCallSaysNotAndroid)
{
    EXPECT_FALSE(AndroidBridge::IsAndroid());
    const auto activity = AndroidBridge::CurrentActivity();
    // Stops the test here if there was no exception, since the next line compares its text.
    ASSERT_TRUE(activity.threw());
    EXPECT_EQ(activity.exception, "not Android");
    EXPECT_EQ(AndroidBridge::FindClass("android.os.Build").exception, "not Android");
    EXPECT_FALSE(AndroidBridge::OpenUrl("https://example.org/"));
    EXPECT_FALSE(DeviceServices::IsSMSAvailable());

    int pressed = 0;
    const int id = DeviceServices::AddAlertButtonClickedListener([&](const std::string&) { ++pressed; });
    DeviceServices::ShowAlert("t", "m", "OK");
    // ShowAlert put up nothing, so there is no button to press. The drain afterwards would deliver
    // a callback if one had been queued all the same.
    EXPECT_FALSE(AndroidStandIn::PressAlertButton(0));
    Engine::MainThread::Drain();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(AndroidStandIn::Record().alerts.empty());
    // The listener holds a reference to the local counter, so it must be removed before this
    // function returns.
    DeviceServices::RemoveAlertButtonClickedListener(id);
}

TEST_F(AndroidStandInTest, TheSettingsFileMakesItADevice)
{
    // The file's sdkLevel is what Java code reads as SDK_INT, so 26 has to come back through the
    // class lookup below.
    WriteSettings(R"({"isAndroid": true, "sdkLevel": 26, "versionName": "3.1", "carrier": "Vodafone IN"})");
    AndroidStandIn::Reload();
    ASSERT_TRUE(AndroidBridge::IsAndroid());
    auto version = AndroidBridge::FindClass("android.os.Build$VERSION");
    ASSERT_FALSE(version.threw());
    EXPECT_EQ(version.value->GetStatic<int>("SDK_INT").value, 26);
    version.value->Dispose();

    // Unreadable settings turn the device off; the values from the earlier good file must not
    // linger.
    WriteSettings("{ not json");
    AndroidStandIn::Reload();
    EXPECT_FALSE(AndroidBridge::IsAndroid());
}

TEST_F(AndroidStandInTest, ObjectsAreLocalReferencesUntilReleased)
{
    AndroidStandIn::Configure({{"isAndroid", true}});
    auto activity = AndroidBridge::CurrentActivity();
    ASSERT_FALSE(activity.threw());
    auto pm = activity.value->Call<JavaObject>("getPackageManager");
    ASSERT_FALSE(pm.threw());
    // One reference for the activity and one for the package manager. Each is counted until its
    // Dispose, and a second Dispose must not lower the count again.
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 2u);
    pm.value->Dispose();
    pm.value->Dispose();  // twice is harmless
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 1u);
    // A released object answers with an exception result and takes no new reference, so the count
    // can still reach 0 below.
    const auto late = pm.value->Call<JavaObject>("getPackageInfo", {std::string("com.orvel.kodranrun"), 0});
    EXPECT_TRUE(late.threw());
    activity.value->Dispose();
    EXPECT_EQ(AndroidStandIn::LiveReferences(), 0u);

    // An empty object behaves like a Java null: the call returns a NullPointerException instead of
    // crashing the test.
    const auto onNone = JavaObject{}.Call<JavaObject>("getIntent");
    ASSERT_TRUE(onNone.threw());
    EXPECT_NE(onNone.exception.find("NullPointerException"), std::string::npos);
}

TEST_F(AndroidStandInTest, AValueOfTheWrongTypeIsAClassCast)
{
    // The version code is deliberately text, so reading it as an int must fail while fetching the
    // package info still succeeds.
    AndroidStandIn::Configure({{"isAndroid", true}, {"versionCode", "fourteen"}});
    auto activity = AndroidBridge::CurrentActivity();
    auto pm = activity.value->Call<JavaObject>("getPackageManager");
    auto info = pm.value->Call<JavaObject>("getPackageInfo", {std::string("com.orvel.kodranrun"), 0});
    ASSERT_FALSE(info.threw());
    const auto code = info.value->Get<int>("versionCode");
    ASSERT_TRUE(code.threw());
    EXPECT_NE(code.exception.find("ClassCastException"), std::string::npos);
    // A bad field spoils just its own read. The version name was not configured and comes back as
    // 1.0.
    EXPECT_EQ(info.value->Get<std::optional<std::string>>("versionName").value, std::optional<std::string>("1.0"));

    // Asking about a package other than the app's own fails at the lookup, before any field is
    // read.
    const auto other = pm.value->Call<JavaObject>("getPackageInfo", {std::string("com.other.app"), 0});
    ASSERT_TRUE(other.threw());
    EXPECT_NE(other.exception.find("NameNotFoundException"), std::string::npos);
}

TEST_F(AndroidStandInTest, ThrowsSettingRaisesThatCall)
{
    // The key joins class and method name, and the value is returned word for word as the
    // exception text.
    AndroidStandIn::Configure(
        {{"isAndroid", true}, {"throws", {{"TelephonyManager.getNetworkOperatorName", "java.lang.SecurityException: no"}}}});
    auto activity = AndroidBridge::CurrentActivity();
    auto phone = activity.value->Call<JavaObject>("getSystemService", {std::string("phone")});
    const auto carrier = phone.value->Call<std::optional<std::string>>("getNetworkOperatorName");
    ASSERT_TRUE(carrier.threw());
    EXPECT_EQ(carrier.exception, "java.lang.SecurityException: no");
    // Another method on the same object still works, so the setting hits one call and not the
    // whole class. The refused call is counted as a query too.
    EXPECT_FALSE(phone.value->Call<std::optional<std::string>>("getNetworkCountryIso").threw());
    EXPECT_EQ(AndroidStandIn::Queries("TelephonyManager.getNetworkOperatorName"), 1);
}

TEST_F(AndroidStandInTest, APermissionRequestTakesTheUsersAnswersAndReportsThemOnTheMainThread)
{
    // Three situations in one request: VIBRATE is not held and the user agrees, INTERNET is held
    // but the user says no, and CAMERA has no answer set.
    AndroidStandIn::Configure({{"isAndroid", true},
                               {"granted", {"android.permission.INTERNET"}},
                               {"answers", {{"android.permission.VIBRATE", true}, {"android.permission.INTERNET", false}}}});
    std::vector<int> results;
    bool onMain = false;
    AndroidBridge::SetPermissionResultHandler(
        [&](int code, const JavaStringArray& perms, const std::vector<int>& r) {
            EXPECT_EQ(code, 7);
            EXPECT_EQ(perms.size(), 3u);
            onMain = Engine::MainThread::IsMainThread();
            results = r;
        });
    auto activity = AndroidBridge::CurrentActivity();
    auto compat = AndroidBridge::FindClass("android.support.v4.app.ActivityCompat");
    // Requesting from a second thread shows that the answer does not run on the caller's thread.
    // The locals captured by reference stay alive because the worker is joined below.
    std::thread worker([&] {
        const auto r = compat.value->CallStatic<JavaValueBox>(
            "requestPermissions",
            {*activity.value,
             JavaStringArray{"android.permission.VIBRATE", "android.permission.INTERNET", "android.permission.CAMERA"},
             7});
        EXPECT_FALSE(r.threw());
    });
    worker.join();
    // The request has finished, yet the handler has not run, because its call is still queued for
    // the main thread.
    EXPECT_TRUE(results.empty());
    Engine::MainThread::Drain();
    EXPECT_TRUE(onMain);
    // Results follow the order of the request, with 0 for granted and -1 for denied. A missing
    // answer counts as denied, and a refusal takes away INTERNET although it was held before.
    EXPECT_EQ(results, (std::vector<int>{0, -1, -1}));
    EXPECT_TRUE(AndroidStandIn::HoldsPermission("android.permission.VIBRATE"));
    EXPECT_FALSE(AndroidStandIn::HoldsPermission("android.permission.INTERNET"));
    // Replaced with an empty handler because the old one refers to locals of this test.
    AndroidBridge::SetPermissionResultHandler({});
}

TEST_F(AndroidStandInTest, APressedButtonArrivesOnceOnTheMainThread)
{
    AndroidStandIn::Configure({{"isAndroid", true}});
    std::vector<std::string> got;
    bool onMain = false;
    const int id = DeviceServices::AddAlertButtonClickedListener([&](const std::string& b) {
        got.push_back(b);
        onMain = Engine::MainThread::IsMainThread();
    });
    DeviceServices::ShowAlert("Quit?", "Really?", "Yes", "No");
    // Buttons count from 0 in the order given to ShowAlert, so 1 is "No". Pressing from another
    // thread imitates the system's own interface thread.
    std::thread ui([] { EXPECT_TRUE(AndroidStandIn::PressAlertButton(1)); });
    ui.join();
    EXPECT_FALSE(AndroidStandIn::PressAlertButton(0));  // the alert is gone
    // The press was accepted and the alert closed, but the listener has yet to hear of it until
    // the drain.
    EXPECT_TRUE(got.empty());
    Engine::MainThread::Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"No"}));
    EXPECT_TRUE(onMain);
    DeviceServices::RemoveAlertButtonClickedListener(id);
}

TEST_F(AndroidStandInTest, TheWebViewAndTheComposerOpenOnlySafeAddresses)
{
    AndroidStandIn::Configure({{"isAndroid", true}});
    // The space is escaped before the address is opened. The refused script address after it must
    // leave the last opened address unchanged.
    DeviceServices::ShowWebView("https://example.org/a page");
    EXPECT_EQ(Engine::Application::lastOpenedURL(), "https://example.org/a%20page");
    DeviceServices::ShowWebView("javascript:alert(1)");
    EXPECT_EQ(Engine::Application::lastOpenedURL(), "https://example.org/a%20page");

    // Subject and body are escaped so that their own & and ; cannot split the address, and a line
    // break becomes %0D%0A. The recorded mail keeps the body as it was passed in.
    DeviceServices::ShowEmailComposer("help@example.org", "Hi & bye", "line 1\nline 2; rm -rf ~", false);
    EXPECT_EQ(Engine::Application::lastOpenedURL(),
              "mailto:help@example.org?subject=Hi%20%26%20bye&body=line%201%0D%0Aline%202%3B%20rm%20-rf%20~");
    ASSERT_EQ(AndroidStandIn::Record().mails.size(), 1u);
    EXPECT_EQ(AndroidStandIn::Record().mails[0].body, "line 1\nline 2; rm -rf ~");

    EXPECT_TRUE(AndroidBridge::OpenUrl("market://details?id=com.orvel.kodranrun"));
    EXPECT_FALSE(AndroidBridge::OpenUrl("intent://evil#Intent;end"));
    // This list holds the accepted OpenUrl call alone: the refused one left no entry, and the web
    // page and mail opened above are not in it.
    EXPECT_EQ(AndroidStandIn::Record().openedUrls, (std::vector<std::string>{"market://details?id=com.orvel.kodranrun"}));
}

TEST(SafeUrlTest, OnlyTheOpenableSchemesPass)
{
    struct Case {
        const char* url;
        const char* expected;  // nullptr: refused
    };
    // Accepted addresses come back with unsuitable characters escaped. An existing %20 is kept,
    // while a lone % becomes %25. The scheme is matched without regard to case but returned as
    // written, and web addresses need a host. A line break causes refusal, not escaping.
    const Case cases[] = {
        {"https://example.org/x?a=1&b=%20c", "https://example.org/x?a=1&b=%20c"},
        {"HTTP://example.org/", "HTTP://example.org/"},
        {"https://example.org/\"<x>\"", "https://example.org/%22%3Cx%3E%22"},
        {"https://example.org/100%", "https://example.org/100%25"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"market://details?id=x", "market://details?id=x"},
        {"https:///nohost", nullptr},
        {"https://", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"intent://x#Intent;end", nullptr},
        {"https://example.org/\nSet-Cookie", nullptr},
        {"no scheme at all", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = SafeUrl::Checked(c.url);
        if (c.expected) {
            EXPECT_EQ(got, std::optional<std::string>(c.expected)) << c.url;
        } else {
            EXPECT_FALSE(got.has_value()) << c.url;
        }
    }
    // A component is escaped more strictly than a whole address: the slash is encoded too, and ü
    // becomes its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(SafeUrl::EscapeComponent("a b/ü"), "a%20b%2F%C3%BC");
}

TEST_F(AndroidStandInTest, ASecondAlertStacksOverTheFirstAndEachPressAnswersTheTopOne)
{
    AndroidStandIn::Configure({{"isAndroid", true}});
    std::vector<std::string> got;
    const int id = DeviceServices::AddAlertButtonClickedListener([&](const std::string& b) { got.push_back(b); });
    DeviceServices::ShowAlert("Quit?", "Really?", "Yes", "No");
    DeviceServices::ShowAlert("Note", "Saved", "OK");
    // The index is checked against the top alert, not the one beneath, which does have a second
    // button. A failed press leaves both alerts in place.
    EXPECT_FALSE(AndroidStandIn::PressAlertButton(1));  // the note on top has one button
    EXPECT_TRUE(AndroidStandIn::PressAlertButton(0));
    EXPECT_TRUE(AndroidStandIn::Record().alertShowing);  // the question is back on screen
    EXPECT_TRUE(AndroidStandIn::PressAlertButton(1));
    EXPECT_FALSE(AndroidStandIn::Record().alertShowing);
    EXPECT_FALSE(AndroidStandIn::PressAlertButton(0));
    Engine::MainThread::Drain();
    // Answers arrive in the order of the presses, the reverse of the order in which the alerts
    // were shown.
    EXPECT_EQ(got, (std::vector<std::string>{"OK", "No"}));
    DeviceServices::RemoveAlertButtonClickedListener(id);
}
