#pragma once
// One application's ad settings: its package, display name, network items
// (read once from "configs" and kept while the entry lives), whether an
// interstitial may stand in for a missing video ("shwi") and the highest
// tier ("max"). Main thread. Failure: missing keys read as empty, false or 0.

#include "ads/config/AdConfig.h"

#include "framework/core/BaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Ads {

class AdSettingConfig : public Core::BaseModel {
public:
    using BaseModel::BaseModel;
    using ConfigList = std::vector<std::shared_ptr<AdConfig>>;

    std::string Package() const { return GetString("pkg").value_or(""); }
    std::string AppName() const { return GetString("app").value_or(""); }
    bool ShowInterBackup() const { return GetBool("shwi"); }
    int maxTiers() const { return GetInt("max"); }
    const ConfigList& AdConfigList();

    // First item of that network and type in document order, or null.
    std::shared_ptr<AdConfig> GetConfig(std::string_view provider, std::string_view adType);
    ConfigList GetConfigForType(std::string_view adType);
    void UpdateAdConfigByAdTypeAndProv(std::string_view provider, std::string_view adType, std::string adId,
                                       std::string adKey, std::string screen);

private:
    std::optional<ConfigList> configs_;
};

}  // namespace Orvel::Ads
