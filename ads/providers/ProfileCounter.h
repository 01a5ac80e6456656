#pragma once
// Adds one to an ad counter of the profile on the main thread, whatever
// thread the SDK event that counts it came on. Any thread. Failure: before
// the dispatcher exists the count is lost and the dispatcher logs why.

#include <cstdint>

namespace Orvel::Ads {

struct ProfileCounter {
    using Getter = std::int32_t (*)();
    using Setter = void (*)(std::int32_t);
    static void Add(Getter get, Setter set);
};

}  // namespace Orvel::Ads
