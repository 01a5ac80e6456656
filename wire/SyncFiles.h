#pragma once
// The sixteen files the game keeps in step with its server, in the order
// both sides walk them: the game compares and downloads in this order, the
// server lists and serves the same entries. The key names the file's data
// member, the server's entry and the client's copy; nothing the server sends
// ever names a path. Constant data, any thread; nothing here fails.

#include <array>
#include <string>
#include <string_view>

namespace Orvel::Wire {

struct SyncFile {
    std::string_view key;
    std::string_view filename;  // the resource name, below the data folder, no extension
    std::string_view version;   // may be empty

    constexpr bool IsLevelPattern() const { return key.find("itemPatterns") != std::string_view::npos; }
    // "store:1.01", or the key alone without a version.
    std::string ServerName() const
    {
        return version.empty() ? std::string(key) : std::string(key) + ":" + std::string(version);
    }
};

inline constexpr std::array<SyncFile, 16> kSyncFiles{{
    {"gameelement", "jsons/gameelement", ""},
    {"store", "jsons/store", "1.01"},
    {"adconfigsettings", "jsons/adconfigsettings", "1.03"},
    {"spinrewards", "jsons/spinrewards", "1.0"},
    {"luamission", "jsons/luamission", ""},
    {"analytics", "jsons/analytics", "1.01"},
    {"pickups", "jsons/pickups", "1.0"},
    {"upgradeconfig", "jsons/upgradeconfig", "1.0"},
    {"pickuplocs", "jsons/pickuplocs", "1.0"},
    {"itemPatterns_v0", "Levels/itemPatterns_v0", "1.0"},
    {"itemPatterns_v1", "Levels/itemPatterns_v1", "1.0"},
    {"event_script", "jsons/event_script", ""},
    {"itemPatterns_v2", "Levels/itemPatterns_v2", "1.0"},
    {"itemPatterns_v3", "Levels/itemPatterns_v3", "1.0"},
    {"gamesettings", "jsons/gamesettings", "1.01"},
    {"me", "jsons/me", "1.01"},
}};

}  // namespace Orvel::Wire
