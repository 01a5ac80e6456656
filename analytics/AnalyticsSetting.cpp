/*
 * Turns the lists of a setting into vectors on the first call and keeps them in the object's
 * optionals, so later calls hand out references to the same vectors.
 */
#include "analytics/AnalyticsSetting.h"

namespace Orvel::Analytics {

const std::vector<std::string>& AnalyticsGroup::IncludeEvents()
{
    if (!include_) {
        include_ = GetStringList("incl");
    }
    return *include_;
}

const std::vector<std::string>& AnalyticsSetting::ExcludeEvents()
{
    if (!exclude_) {
        exclude_ = GetStringList("excl");
    }
    return *exclude_;
}

const std::vector<std::shared_ptr<AnalyticsGroup>>& AnalyticsSetting::GroupList()
{
    if (!groups_) {
        // A missing array is kept as an empty list.
        groups_ = GetModelListFromArray("grp", [](Core::DocRef item) { return std::make_shared<AnalyticsGroup>(item); })
                      .value_or(std::vector<std::shared_ptr<AnalyticsGroup>>{});
    }
    return *groups_;
}

}  // namespace Orvel::Analytics
