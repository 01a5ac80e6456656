#include "platform/sdk/notifications/LocalNotificationLibrary.h"

namespace Sdk {

namespace {
// A device keeps a few dozen per application; more is a fault upstream.
constexpr std::size_t kMaxPending = 64;
}  // namespace

LocalNotificationLibrary& LocalNotificationLibrary::Instance()
{
    static auto* library = new LocalNotificationLibrary();
    return *library;
}

void LocalNotificationLibrary::ResetForTests() { Instance() = LocalNotificationLibrary{}; }

bool LocalNotificationLibrary::CreateNotification(std::string_view title, std::string_view text, std::string_view data,
                                                  std::int64_t delaySeconds)
{
    if (delaySeconds <= 0 || pending_.size() >= kMaxPending) {
        return false;
    }
    pending_.push_back({std::string(title), std::string(text), std::string(data), delaySeconds});
    return true;
}

}  // namespace Sdk
