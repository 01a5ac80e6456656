/*
 * Builds the document of an owned item and tests its expiry against the current UTC time.
 */
#include "server/ItemOwned.h"

#include "framework/util/Util.h"

namespace Orvel::Api {

Core::Json ItemOwned::GetItemOwnedDoc(std::string_view id, std::string_view type, std::int64_t expiry)
{
    Core::Json doc = Core::Json::object();
    doc[Fields::Id] = std::string(id);
    doc[Fields::Type] = std::string(type);
    doc[Fields::ExpiryTimeStamp] = expiry;
    return doc;
}

bool ItemOwned::IsExpired() const
{
    const std::int64_t ets = ExpiryTimeStamp();
    // Strictly earlier: an expiry of 1000 still holds at 1000 and has passed at 1001.
    return ets > 0 && ets < Util::CurrentUTCTimestamp();
}

}  // namespace Orvel::Api
