#pragma once
// Facts about the device. The unique identifier is made once (random bytes)
// and kept durably in the persistent data folder, twice ("device_id" and its
// copy "device_id.bak"), because the save's digest binds to it: a new
// identifier would make the player's own save look tampered with. A missing
// or torn file is repaired from the other; only when both are unusable is a
// new identifier made, and identifierIsNew says so.
// The other facts are read once from the system and kept; where the system
// cannot tell, they fall back to a fixed text ("unknown") or 0, never fail.
// Thread-safe.

#include <string>

namespace Engine {

class DeviceInfo {
public:
    static std::string deviceUniqueIdentifier();
    // True when this process had to make a fresh identifier because neither
    // kept copy was usable.
    static bool identifierIsNew();
    // Forgets the cached identifier and facts so the next read goes back to
    // the file and the system (tests).
    static void ResetCache();

    // The maker and product name of the machine, e.g. "LENOVO 20L5"; the CPU
    // architecture when the firmware does not say.
    static std::string deviceModel();
    // e.g. "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm)) x86_64".
    static std::string operatingSystem();
    // Physical memory in megabytes.
    static int systemMemorySize();
    // The name the user gave the machine (its host name).
    static std::string deviceName();
    static bool isAndroid();

    // The drawing surface in pixels, as the back end set it.
    static int screenWidth();
    static int screenHeight();
    static float screenDpi();
};

}  // namespace Engine
