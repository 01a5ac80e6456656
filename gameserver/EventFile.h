#pragma once
// Live events come from an operator's file, {"events": [event, ...]}, in the
// shape the game stores as its events document; each needs a text "_id"
// and integer "st" and "et" (Unix seconds). Loading puts every event into
// the store, replacing one of the same id. Fails as a value: the number
// stored, or an error naming the first bad event (nothing stored then).

#include <filesystem>
#include <string>

#include "gameserver/Storage.h"

namespace GameServer {

struct EventLoad {
    int stored = 0;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

EventLoad LoadEventFile(Storage& storage, const std::filesystem::path& file);

}  // namespace GameServer
