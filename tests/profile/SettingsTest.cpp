/*
 * Checks the settings layer over the same save store the profile uses: defaults on an empty store,
 * values after a first run, switches that survive a reload, and values derived from the server
 * time, device memory and OS version. Platform access is injected as callbacks, so the Android
 * version and the purchase alert are tested without a device. Tests that need first-run values
 * call PlayerProfile::Initialize themselves; the others start from the fixture's emptied store.
 */
#include "profile/Settings.h"

#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class SettingsTest : public TestSupport::ProfileTest {
protected:
    // Reset on both sides of a test because some tests hand Settings lambdas that capture their
    // locals by reference. Those must not be called once the test body has returned, and the tests
    // for a missing reader or alert service need to start with none set.
    SettingsTest() { Settings::ResetStaticState(); }
    ~SettingsTest() override { Settings::ResetStaticState(); }

    // Drops the store and reads the save file again, as the next launch would.
    static void ReloadStore()
    {
        // Both resets are needed: with either the store or the profile's static state left in
        // place, a value could come from memory and hide a setter that never reached the disk.
        LocalStorage::ResetInstance();
        PlayerProfile::ResetStaticState();
    }
};

TEST_F(SettingsTest, AnEmptyStoreReadsTheDefaults)
{
    // Initialize is deliberately not called, so these are the fallbacks for absent keys. Sound and
    // music read as off here and turn on only once the first run has written them.
    EXPECT_FALSE(Settings::IsBackgroundMusicOn());
    EXPECT_FALSE(Settings::IsSoundFxOn());
    EXPECT_EQ(Settings::iVelvoURLClickCount(), 2);
    EXPECT_FALSE(Settings::IsDetailedStatsEnabled());
    EXPECT_EQ(Settings::AdProvider(), "");
    EXPECT_EQ(Settings::AdFrequency(), 0);
    EXPECT_EQ(Settings::AdId(), 0);
    EXPECT_FALSE(Settings::IsRated());
    EXPECT_EQ(Settings::RateUsFrequency(), 0);
    EXPECT_EQ(Settings::ServerTimestamp(), -1);
    EXPECT_EQ(Settings::ServerDateTime(), Orvel::DateTime{});
    EXPECT_FALSE(Settings::m_DisableGoogleAnalytics);
    EXPECT_EQ(Settings::DeviceFullName, "");
}

TEST_F(SettingsTest, TheFirstRunTurnsSoundAndMusicOn)
{
    PlayerProfile::Initialize();
    EXPECT_TRUE(Settings::IsBackgroundMusicOn());
    EXPECT_TRUE(Settings::IsSoundFxOn());
    EXPECT_FALSE(Settings::IsDetailedStatsEnabled());
    EXPECT_EQ(Settings::AdFrequency(), 1);
}

// The settings screen's switches, each through its own key, and on disk when
// the setter returns.
TEST_F(SettingsTest, AppSettingsGoThroughTheirKeysAndSurviveAReload)
{
    struct Case {
        const char* key;
        std::function<void(bool)> set;
        std::function<bool()> get;
        bool storedWhenOn;  // the notification flag is kept inverted
    };
    // The last column gives the raw bool expected under the key while the switch is on. For
    // notif_show, on is stored as false and off as true.
    const Case cases[] = {
        {"IS_BG_MUSIC_ON", Settings::SetIsBackgroundMusicOn, Settings::IsBackgroundMusicOn, true},
        {"IS_SOUND_FX_ON", Settings::SetIsSoundFxOn, Settings::IsSoundFxOn, true},
        {"notif_show", PlayerProfile::SetShowNotificationPopup, PlayerProfile::ShowNotificationPopup, false},
    };
    PlayerProfile::Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts with off because the first run leaves sound and music on, so each step is a real
        // change, and both directions are covered.
        for (const bool on : {false, true, false}) {
            c.set(on);
            ReloadStore();
            EXPECT_EQ(c.get(), on);
            EXPECT_EQ(Store().GetBool(c.key), on == c.storedWhenOn);
        }
    }
    // Each switch leaves the others alone.
    Settings::SetIsBackgroundMusicOn(true);
    // Opposite values, so two switches sharing one key could not both read back correctly.
    Settings::SetIsSoundFxOn(false);
    ReloadStore();
    EXPECT_TRUE(Settings::IsBackgroundMusicOn());
    EXPECT_FALSE(Settings::IsSoundFxOn());
    EXPECT_TRUE(LocalStorage::Instance().ValidateStorage());
}

TEST_F(SettingsTest, ThePartnerLinkCountsDownFromTwo)
{
    // With no key stored the count reads 2, so the two calls write 1 and then 0. A stored 0 has to
    // stay distinct from an absent key, which would read as 2 again.
    Settings::SetiVelvoURLClickCount(Settings::iVelvoURLClickCount() - 1);
    Settings::SetiVelvoURLClickCount(Settings::iVelvoURLClickCount() - 1);
    EXPECT_EQ(Settings::iVelvoURLClickCount(), 0);
    EXPECT_EQ(Store().GetInt("velvo_url_clik_count"), 0);
}

TEST_F(SettingsTest, TheServerTimeComesFromTheProfilesKey)
{
    // Unix seconds: 1'800'000'000 is 2027-01-15 08:00:00 UTC, and the extra 123 seconds make it
    // 08:02:03. A shift to local time would break the hour check in most time zones.
    PlayerProfile::SetServerTime(1'800'000'123);
    EXPECT_EQ(Settings::ServerTimestamp(), 1'800'000'123);
    const Orvel::DateTime t = Settings::ServerDateTime();
    EXPECT_EQ(t.Year(), 2027);
    EXPECT_EQ(t.Month(), 1);
    EXPECT_EQ(t.Day(), 15);
    EXPECT_EQ(t.Hour(), 8);
    EXPECT_EQ(t.Minute(), 2);
    EXPECT_EQ(t.Second(), 3);
}

TEST_F(SettingsTest, ALowEndDeviceHasAtMost512Megabytes)
{
    // The limit is inclusive: 512 still counts as low-end and 513 does not.
    EXPECT_TRUE(Settings::IsLowEndDevice(256));
    EXPECT_TRUE(Settings::IsLowEndDevice(512));
    EXPECT_FALSE(Settings::IsLowEndDevice(513));
}

TEST_F(SettingsTest, TheIosVersionIsTheLeadingDigit)
{
    struct Case {
        const char* os;
        float version;
    };
    // One digit is taken, and only where the version begins: 9.3.5 gives 9, 12.1 gives 1 and a
    // bare 8 gives 8. Text with another prefix, or with nothing after the prefix, gives 0.
    const Case cases[] = {
        {"iPhone OS 9.3.5", 9.0f}, {"iPhone OS 12.1", 1.0f}, {"8", 8.0f},
        {"Linux 6.1.0", 0.0f},     {"", 0.0f},               {"iPhone OS ", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        EXPECT_EQ(Settings::iOSVersion(c.os), c.version);
    }
}

TEST_F(SettingsTest, TheAndroidVersionIsReadOnceAndAFailedReadIsTriedAgain)
{
    const auto none = Settings::AndroidOSVersion();
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.value, -1);

    int asked = 0;
    bool fail = true;
    // The reader counts its calls and fails until the flag is cleared, so one callback covers both
    // the retry and the caching.
    Settings::SetAndroidSdkReader([&] {
        ++asked;
        return fail ? Orvel::Checked<int>::Fail(Orvel::ValueError::Type) : Orvel::Checked<int>::Of(29);
    });
    const auto failed = Settings::AndroidOSVersion();
    EXPECT_EQ(failed.error, Orvel::ValueError::Type);
    EXPECT_EQ(failed.value, -1);
    fail = false;
    EXPECT_EQ(Settings::AndroidOSVersion().value, 29);
    EXPECT_EQ(Settings::AndroidOSVersion().value, 29);
    // Three queries reach the reader twice: the failure is not cached, the retry yields 29, and
    // the last query is answered from the kept value.
    EXPECT_EQ(asked, 2);
}

TEST_F(SettingsTest, TheFirstPurchaseNoticeIsANativeAlert)
{
    Settings::ShowFirstTimeInAppPurchasesPopup();  // no device services: nothing to show it on

    std::vector<std::string> shown;
    // The arguments are views that may not outlive the call, so they are copied into strings
    // before being checked.
    Settings::SetAlertService([&](std::string_view title, std::string_view message, std::string_view button) {
        shown = {std::string(title), std::string(message), std::string(button)};
    });
    Settings::ShowFirstTimeInAppPurchasesPopup();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "In-App Purchases");
    EXPECT_EQ(shown[1],
              "Vorkett Dash is a free game, but some optional items can be purchased and will charge your account.");
    EXPECT_EQ(shown[2], "OK");
}

}  // namespace
