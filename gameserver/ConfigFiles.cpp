/*
 * Reads each synced file, digests the member named by its key and keeps the whole document under
 * that same key. Load fills a local object and returns it complete; a file that fails is noted and
 * the loop goes on to the next.
 */
#include "gameserver/ConfigFiles.h"

#include "platform/engine/Debug.h"
#include "wire/ConfigDigest.h"

namespace GameServer {

ConfigFiles ConfigFiles::Load(const std::filesystem::path& dataFolder)
{
    ConfigFiles files;
    for (const SyncFile& f : Orvel::Wire::kSyncFiles) {
        const auto path = dataFolder / (std::string(f.filename) + ".json");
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
        // The digest must come first, since data points into the document that the next line moves
        // away. Only the keyed member is digested.
        files.status_[f.ServerName()] = Orvel::Wire::ConfigDigest(*data);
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
