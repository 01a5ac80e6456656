/*
 * Reads and writes the counter in one main-thread job, so two events cannot both add to the same
 * old value.
 */
#include "ads/providers/ProfileCounter.h"

#include "framework/util/Dispatcher.h"

namespace Orvel::Ads {

void ProfileCounter::Add(Getter get, Setter set)
{
    Dispatcher::ToMainThread([get, set] { set(get() + 1); });
}

}  // namespace Orvel::Ads
