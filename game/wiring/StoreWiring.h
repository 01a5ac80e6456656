#pragma once
// Puts the store catalogue behind the profile's store look-up, and the level
// missions behind the store's mission-skip services. Call once at start-up,
// main thread. Failure: without missions the skip finds nothing to skip.

namespace StoreWiring {

void Wire();

}  // namespace StoreWiring
