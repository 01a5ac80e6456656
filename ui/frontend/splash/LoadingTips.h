#pragma once
// The loading tips the splash rotates through: the configuration document
// "jsons/tips" (built in, replaced by a same-named copy in the persistent
// data folder), whose "tips" array becomes Tip records in document order.
// Loading is the configuration's: any thread, created on first use. A
// missing or broken document leaves an empty list, never an error.

#include "ui/frontend/splash/Tip.h"

#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class LoadingTips : public Orvel::Core::BaseConfig<LoadingTips, Tip> {
public:
    static constexpr std::string_view ResourceNameText = "jsons/tips";
    static constexpr std::string_view RootKeyText = "tips";

    std::string_view ResourceName() const override { return ResourceNameText; }
    std::string_view RootKey() const override { return RootKeyText; }

    // Every tip; empty when the document has none.
    static std::vector<std::shared_ptr<Tip>> AllTips();
};
