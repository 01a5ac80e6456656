#pragma once
// What the game asks of the device while it is away: come-back reminders
// 1, 3, 5, 7, 14 and 28 days on (texts from the "basic" item of
// "jsons/localnotifications", else the built-in lists of the player's
// language), and the moments the free reward and the next calendar reward
// come due. Scheduled on going to the background, all cleared at start and
// on return. Main thread only. Failure: a notification the library refuses
// is simply missing.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LocalNotificationManager {
public:
    static constexpr std::int64_t SECOND = 1;
    static constexpr std::int64_t MINUTE = 60;
    static constexpr std::int64_t HOUR = 3600;
    static constexpr std::int64_t DAY = 86400;
    static constexpr std::string_view kTitle = "Kodran 3d Run";
    static constexpr std::string_view kConfigName = "jsons/localnotifications";
    static constexpr std::string_view kFreeReward = "Your free reward is available!";
    static constexpr std::string_view kDailyReward = "Your daily reward is available! Claim it!";
    static constexpr std::array<std::int64_t, 6> kComeBackDays = {1, 3, 5, 7, 14, 28};
    static constexpr std::int32_t kLastCalendarDayNoticed = 11;

    static const std::vector<std::string>& ENGLISH_MESSAGES();
    static const std::vector<std::string>& HINGLISH_MESSAGE();

    static void CancelAllNotification();
    static void SetupBasicNotifications();
    static void SetUpGameNotifications();
    static void ScheduleNotification(std::string_view body, std::int64_t delayInSeconds);
    // A uniformly drawn element, or "" for an empty list.
    static std::string RandomMessage(const std::vector<std::string>& messageList);
    // The "tx" texts of the configuration's "basic" item; empty when none.
    static std::vector<std::string> BasicTexts();

    // The clocks (UTC seconds); the real ones when unset. Tests set them.
    static inline std::function<std::int64_t()> utcNow;
};
