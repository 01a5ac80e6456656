#pragma once
// One owned item ("io" element): game-element id, catalogue type and expiry
// in Unix seconds, where 0 or less means it never expires. Made over an
// object of the document, or as a new three-member object.
// Main thread. Failure: none; missing members read empty or 0.

#include "framework/core/BaseModel.h"
#include "server/PlayerSchema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

class ItemOwned : public Core::BaseModel {
public:
    using Fields = Schema::Player::ItemsOwnedFields;
    ItemOwned() = default;
    explicit ItemOwned(Core::DocRef doc) : BaseModel(std::move(doc)) {}
    ItemOwned(std::string_view id, std::string_view type, std::int64_t expiry)
        : BaseModel(Core::DocRef::Make(GetItemOwnedDoc(id, type, expiry)))
    {
    }

    // {"id", "tp", "ets"} in that order.
    static Core::Json GetItemOwnedDoc(std::string_view id, std::string_view type, std::int64_t expiry);

    std::optional<std::string> Id() const override { return GetString(Fields::Id); }
    void SetId(std::string_view v) { Set(Fields::Id, std::string(v)); }
    std::optional<std::string> Type() const { return GetString(Fields::Type); }
    void SetType(std::string_view v) { Set(Fields::Type, std::string(v)); }
    std::int64_t ExpiryTimeStamp() const { return GetLong(Fields::ExpiryTimeStamp); }
    void SetExpiryTimeStamp(std::int64_t v) { Set(Fields::ExpiryTimeStamp, v); }

    // An expiry in the past; "never" (0 or less) is not expired.
    bool IsExpired() const;
};

}  // namespace Orvel::Api
