#pragma once
// One network item of an application's ad settings: its ad type, network,
// priority, tier, switch and identifiers. The identifiers keep in-memory
// overrides (the ad tester edits them; an empty one falls back to the
// document), so the document and its cached copy are never written.
// Main thread. Failure: missing keys read as the defaults of each getter.

#include "framework/core/BaseModel.h"

#include <string>

namespace Orvel::Ads {

class AdConfig : public Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::string AdType() const { return GetString("adt").value_or(""); }
    std::string ProviderName() const { return GetString("prov").value_or(""); }
    int Priority() const { return GetInt("pr"); }
    // 0 when missing: such an item is never shown or refreshed.
    int Group() const { return GetInt("grp"); }
    bool IsActive() const { return GetBool("isact"); }

    // "aid", with no default: an item without it has an empty identifier.
    std::string AdId();
    // "ak", "nokey" when empty or missing.
    std::string AdKey();
    // "as", "noscreen" when empty or missing.
    std::string AdScreen();
    void SetAdId(std::string value) { adId_ = std::move(value); }
    void SetAdKey(std::string value) { adKey_ = std::move(value); }
    void SetAdScreen(std::string value) { adScreen_ = std::move(value); }

    std::string ToString();

private:
    std::string adId_;
    std::string adKey_;
    std::string adScreen_;
};

}  // namespace Orvel::Ads
