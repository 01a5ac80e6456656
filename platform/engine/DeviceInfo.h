#pragma once
// Facts about the device. The unique identifier is made once (random bytes)
// and kept in the persistent data folder, because the save's digest binds to
// it: a new identifier would make the player's own save look tampered with.

#include <string>

namespace Engine {

class DeviceInfo {
public:
    static std::string deviceUniqueIdentifier();
    // Forgets the cached identifier so the next read goes back to the file (tests).
    static void ResetCache();
};

}  // namespace Engine
