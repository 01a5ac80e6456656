#pragma once
// Stands in for the device's local-notification library: a notification is
// made with its texts, data and delay, all the game's are cleared at once,
// and the data of the one that launched the game can be read. The stand-in
// keeps what is pending in memory and lets tests see it. Main thread only.
// Failure: a refused notification returns false; nothing throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

class LocalNotificationLibrary {
public:
    struct Notification {
        std::string title;
        std::string text;
        std::string data;
        std::int64_t delaySeconds = 0;
    };

    static LocalNotificationLibrary& Instance();
    static void ResetForTests();

    bool CreateNotification(std::string_view title, std::string_view text, std::string_view data,
                            std::int64_t delaySeconds);
    void ClearAllNotifications() { pending_.clear(); }
    // The data of the notification that launched the game; nothing when none did.
    std::optional<std::string> GetNotificationData() const { return launchData; }

    const std::vector<Notification>& pending() const { return pending_; }
    std::optional<std::string> launchData;

private:
    std::vector<Notification> pending_;
};

}  // namespace Sdk
