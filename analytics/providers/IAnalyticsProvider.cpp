/*
 * Describes a provider through its virtual name and initialized flag, so a subclass's overrides
 * show in the text.
 */
#include "analytics/providers/IAnalyticsProvider.h"

namespace Orvel::Analytics::Providers {

std::string IAnalyticsProvider::ToString() const
{
    return "[IAnalyticsProvider: ProviderName=" + ProviderName() + ", IsInitialized=" +
           (IsInitialized() ? "True" : "False") + "]";
}

}  // namespace Orvel::Analytics::Providers
