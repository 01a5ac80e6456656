#pragma once
// One analytics service's remote settings: its provider type, whether it is
// on, the events it never gets, and per player group the only events it
// gets. Lists are read once and kept. Main thread. Failure: missing keys
// read as off and empty.

#include "framework/core/BaseModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel::Analytics {

class AnalyticsGroup : public Core::BaseModel {
public:
    using BaseModel::BaseModel;
    std::string GroupId() const { return GetString("id").value_or(""); }
    const std::vector<std::string>& IncludeEvents();

private:
    std::optional<std::vector<std::string>> include_;
};

class AnalyticsSetting : public Core::BaseModel {
public:
    using BaseModel::BaseModel;
    std::optional<std::string> ProviderType() const { return GetString("prov"); }
    bool IsActive() const { return GetBool("isact"); }
    const std::vector<std::string>& ExcludeEvents();
    const std::vector<std::shared_ptr<AnalyticsGroup>>& GroupList();

private:
    std::optional<std::vector<std::string>> exclude_;
    std::optional<std::vector<std::shared_ptr<AnalyticsGroup>>> groups_;
};

}  // namespace Orvel::Analytics
