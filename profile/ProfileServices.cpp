/*
 * Keeps one callback set, built on first use; Reset assigns over it in place, so references from
 * Get() stay valid but then see empty callbacks.
 */
#include "profile/ProfileServices.h"

#include "framework/util/Util.h"

ProfileServices& ProfileServices::Get()
{
    static ProfileServices services;
    return services;
}

void ProfileServices::Reset() { Get() = ProfileServices{}; }

std::int64_t ProfileServices::Now()
{
    const auto& clock = Get().deviceUtcNow;
    return clock ? clock() : Orvel::Util::CurrentUTCTimestamp();
}

void ProfileServices::UnlockAchievement(std::string_view achievementId)
{
    if (const auto& unlock = Get().unlockAchievement) {
        unlock(achievementId);
    }
}
