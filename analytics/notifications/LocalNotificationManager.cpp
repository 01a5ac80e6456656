/*
 * Works out from the profile, the settings and the remote texts which notifications are due, and
 * schedules them with the device's library. SetupBasicNotifications clears whatever is scheduled
 * before it adds its reminders, so SetUpGameNotifications has to run after it or the reward
 * reminders are lost. What was scheduled is not remembered here; a set-up works it out afresh.
 */
#include "analytics/notifications/LocalNotificationManager.h"

#include "framework/util/Util.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"

#include "platform/sdk/notifications/LocalNotificationLibrary.h"

#include <chrono>
#include <random>

namespace {

std::int64_t Now() { return LocalNotificationManager::utcNow ? LocalNotificationManager::utcNow() : Orvel::Util::CurrentUTCTimestamp(); }

// One generator serves the whole process, seeded from the steady clock on first use so that runs
// do not repeat the same picks.
std::mt19937& Draws()
{
    static std::mt19937 draws(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return draws;
}

}  // namespace

const std::vector<std::string>& LocalNotificationManager::ENGLISH_MESSAGES()
{
    static const std::vector<std::string> messages = {
        "I'm waiting for you. Let's play", "I miss you", "Where are you?", "Have you forgotten me?",
        "Complete missions and increase your multiplier!"};
    return messages;
}

const std::vector<std::string>& LocalNotificationManager::HINGLISH_MESSAGE()
{
    static const std::vector<std::string> messages = {
        "Kodran tumhara intzaar kar rahe hain.",
        "Kya tum Kodran ko haraan sakte ho?",
        "Sarnavi mein sab tumhe miss karte hei. Chalo race karey",
        "Grubo sabko pareshaan kar rahaa hain. Aao race karey",
        "Aaj kal Pessko bahut jeet rahaa hain. Chalo usei milke haraaye",
        "Aaj Raja ne khaas inaam ghoshit kiya hain. Jaanna Chahoge?",
        "Dekho aaj humare sath daudne kon aaya hain",
        "Sarnavi mein aaj party he. Chalo chalte hain",
        "Aaj sab race ke mood mein hain. Chalo Bhaagte hain",
        "Mission pure karo aur paao inaam",
        "Kya aapne apne missions poore kiye?",
        "Naye missions, zaada inaam"};
    return messages;
}

void LocalNotificationManager::CancelAllNotification() { Sdk::LocalNotificationLibrary::Instance().ClearAllNotifications(); }

std::string LocalNotificationManager::RandomMessage(const std::vector<std::string>& messageList)
{
    if (messageList.empty()) {
        return {};
    }
    // Both ends are inclusive: five messages draw 0 to 4. With an empty list the upper end would
    // wrap round to a huge number, hence the return above.
    std::uniform_int_distribution<std::size_t> pick(0, messageList.size() - 1);
    return messageList[pick(Draws())];
}

std::vector<std::string> LocalNotificationManager::BasicTexts()
{
    std::vector<std::string> texts;
    const auto doc = Orvel::Util::DeSerializeJsonDocFromCacheOrResource(kConfigName);
    if (!doc || !doc->contains("localnotifications") || !(*doc)["localnotifications"].is_array()) {
        return texts;
    }
    for (const auto& item : (*doc)["localnotifications"]) {
        if (!item.is_object() || item.value("tp", "") != "basic") {
            continue;
        }
        if (const auto it = item.find("tx"); it != item.end() && it->is_array()) {
            // The limit of 200 counts bytes, so text outside ASCII reaches it with fewer letters.
            for (const auto& text : *it) {
                // A notification is a line or two: longer texts are not the game's.
                if (text.is_string() && !text.get<std::string>().empty() && text.get<std::string>().size() <= 200) {
                    texts.push_back(text.get<std::string>());
                }
            }
        }
        // The first basic item ends the search even when it gave no usable text; the caller then
        // falls back to the built-in list.
        break;
    }
    return texts;
}

void LocalNotificationManager::ScheduleNotification(std::string_view body, std::int64_t delayInSeconds)
{
    // The moment of asking has moved on by the time the library is called:
    // the device's library is given one second less, as it always was.
    Sdk::LocalNotificationLibrary::Instance().CreateNotification(kTitle, body, "", delayInSeconds - SECOND);
}

void LocalNotificationManager::SetupBasicNotifications()
{
    // Cleared before the settings are looked at, so switching the reminders off also removes those
    // already scheduled.
    CancelAllNotification();
    const std::vector<std::string>& builtIn = PlayerProfile::IsLanguageEnglish() ? ENGLISH_MESSAGES() : HINGLISH_MESSAGE();
    // Without settings the reminders are still scheduled; it takes an explicit off to stop here.
    if (const auto settings = GameSettingsManager::ConfigDetails(); settings && !settings->ShowLocalNotif()) {
        return;
    }
    const std::vector<std::string> basic = BasicTexts();
    for (const std::int64_t days : kComeBackDays) {
        // Drawn anew for each day, so two reminders may carry the same text. Day 3 asks for 259200
        // seconds, and the library is given 259199.
        ScheduleNotification(RandomMessage(basic.empty() ? builtIn : basic), days * DAY);
    }
}

void LocalNotificationManager::SetUpGameNotifications()
{
    const std::int64_t now = Now();
    const auto settings = GameSettingsManager::ConfigDetails();
    const std::int64_t duration = settings ? settings->DailyRewardDuration() : 0;
    // Zero stands for no recorded time, so the wait then counts from now.
    const std::int64_t given = PlayerProfile::DailyRewardTime() != 0 ? PlayerProfile::DailyRewardTime() : now;
    // With a duration of 3600, a reward given at 1000 and now at 2000, 2600 seconds are left. A
    // reward already due gives zero or less and is not announced.
    if (const std::int64_t delay = duration + given - now; delay > 0) {
        ScheduleNotification(kFreeReward, delay);
    }
    const std::int64_t claimed = PlayerProfile::LastClaimedTimeStamp() != 0 ? PlayerProfile::LastClaimedTimeStamp() : now;
    // One day after the last claim, measured against the profile's adjusted time and not the clock
    // used above: a claim 1000 seconds old leaves 85400.
    const std::int64_t calendar = claimed - PlayerProfile::AdjustedTime() + DAY;
    // A last claimed day of 11 still gets the reminder, 12 does not.
    if (calendar > 0 && PlayerProfile::LastClaimedDay() <= kLastCalendarDayNoticed) {
        ScheduleNotification(kDailyReward, calendar);
    }
}
