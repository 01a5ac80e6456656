#pragma once
// The sixteen configuration and level-pattern files the server hands out,
// read once from the game's data folder at start-up and then only read, so
// any thread may ask. A file that is missing, not JSON, or lacks its data
// member is left out (logged): it is neither listed nor served, and a
// client asking for it gets a failure rather than a broken copy.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "wire/SyncFiles.h"

namespace GameServer {

// The synced files, the same table the game walks; the server lists each
// under the key, or "key:version" when the entry has a version.
using SyncFile = Orvel::Wire::SyncFile;

class ConfigFiles {
public:
    static ConfigFiles Load(const std::filesystem::path& dataFolder);

    // The Data/Status result: one member per file served, its digest as text.
    const Engine::Json& Status() const { return status_; }
    // The whole document of the file with this key, or null.
    const Engine::Json* Document(std::string_view key) const;
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    Engine::Json status_ = Engine::Json::object();
    std::map<std::string, Engine::Json, std::less<>> documents_;
    std::vector<std::string> missing_;
};

}  // namespace GameServer
