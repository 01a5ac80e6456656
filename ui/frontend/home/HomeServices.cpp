#include "ui/frontend/home/HomeServices.h"

#include "framework/util/DateTime.h"
#include "framework/util/Util.h"

namespace {
HomeServices& Instance()
{
    static HomeServices services;
    return services;
}
}  // namespace

HomeServices& HomeServices::Get() { return Instance(); }

void HomeServices::Reset() { Instance() = HomeServices{}; }

std::int64_t HomeServices::UtcNow() const { return utcNow ? utcNow() : Orvel::Util::CurrentUTCTimestamp(); }

std::int64_t HomeServices::LocalNow() const
{
    // The reading of the local clock, not converted: the offer popup reads
    // the same clock the same way.
    return localNow ? localNow() : Orvel::Util::ToUnixTimestamp(Orvel::DateTime::Now());
}
