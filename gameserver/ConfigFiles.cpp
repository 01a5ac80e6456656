#include "gameserver/ConfigFiles.h"

#include "platform/engine/Debug.h"
#include "wire/ConfigDigest.h"

namespace GameServer {

const std::vector<SyncFile>& SyncFiles()
{
    static const std::vector<SyncFile> files{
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
    };
    return files;
}

ConfigFiles ConfigFiles::Load(const std::filesystem::path& dataFolder)
{
    ConfigFiles files;
    for (const SyncFile& f : SyncFiles()) {
        const auto path = dataFolder / (std::string(f.file) + ".json");
        auto parsed = Engine::JsonIO::ParseFile(path);
        const Engine::Json* data = nullptr;
        if (parsed && parsed.value->is_object()) {
            if (auto it = parsed.value->find(f.key); it != parsed.value->end()) {
                data = &*it;
            }
        }
        if (!data) {
            files.missing_.emplace_back(f.key);
            Engine::Debug::LogWarning("[GameServer] not serving " + std::string(f.key) + ": " +
                                      (parsed ? "no member named after the key" : parsed.error));
            continue;
        }
        std::string name(f.key);
        if (!f.version.empty()) {
            name += ":" + std::string(f.version);
        }
        files.status_[name] = Orvel::Wire::ConfigDigest(*data);
        files.documents_.emplace(std::string(f.key), std::move(*parsed.value));
    }
    return files;
}

const Engine::Json* ConfigFiles::Document(std::string_view key) const
{
    auto it = documents_.find(key);
    return it == documents_.end() ? nullptr : &it->second;
}

}  // namespace GameServer
