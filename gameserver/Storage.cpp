/*
 * Turns a store outcome into a short fixed phrase; the views point at string literals, so they
 * never dangle.
 */
#include "gameserver/Storage.h"

namespace GameServer {

std::string_view ToString(StoreStatus status)
{
    switch (status) {
    case StoreStatus::Ok: return "ok";
    case StoreStatus::NotFound: return "not found";
    case StoreStatus::WrongDevice: return "wrong device";
    case StoreStatus::Failed: return "failed";
    case StoreStatus::DeviceLimit: return "device over its registrations";
    case StoreStatus::AddressLimit: return "address over its registrations";
    }
    // Reached only by a value outside the enumeration.
    return "failed";
}

}  // namespace GameServer
