#pragma once
// The special offers of "jsons/offer" (the server's cached copy when there
// is one) and the current offer: the visible one with the highest priority
// above 0, the first in the document among equals. The offer scripts run at
// most once per frame, however often the current offer is read; a reload of
// the configuration makes new offers and drops that answer.
// Main thread only. Failure: none; a missing document has no offers.

#include "economy/offers/SpecialOfferItem.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class SpecialOfferManager : public Orvel::Core::BaseConfig<SpecialOfferManager, SpecialOfferItem> {
public:
    static constexpr std::string_view FILE_NAME = "jsons/offer";
    static constexpr std::string_view ROOT_FIELD_NAME = "offer";

    SpecialOfferManager() = default;
    std::string_view ResourceName() const override { return FILE_NAME; }
    std::string_view RootKey() const override { return ROOT_FIELD_NAME; }
    void Refresh() override;

    static std::vector<std::shared_ptr<SpecialOfferItem>> SpecialOfferItems();
    static std::vector<std::shared_ptr<SpecialOfferItem>> AllOffers() { return SpecialOfferItems(); }
    static std::shared_ptr<SpecialOfferItem> SpecialOfferItemWithId(std::string_view id);
    // Runs every offer's script once.
    static std::vector<std::shared_ptr<SpecialOfferItem>> VisibleSpecialOfferItems();
    static std::shared_ptr<SpecialOfferItem> CurrentOffer();
    static bool CurrentOfferContainsId(std::string_view id);
    // The next read runs the scripts again (after a purchase changed what they see).
    static void ForgetCurrentOffer();

private:
    bool cached_ = false;
    int cachedFrame_ = 0;
    std::shared_ptr<SpecialOfferItem> current_;
};
