/*
 * Remembers claimed ids as one string list per key in the local store, oldest first and cut to the
 * caller's limit.
 */
#include "framework/storage/ClaimedIds.h"

#include "framework/storage/LocalStorage.h"

#include <algorithm>
#include <vector>

namespace ClaimedIds {

namespace {

std::vector<std::string> Read(std::string_view key)
{
    // A key with no list reads as nothing claimed.
    return LocalStorage::Instance().GetStringArray(key).value_or(std::vector<std::string>{});
}

}  // namespace

bool IsClaimed(std::string_view key, const std::string& id)
{
    const std::vector<std::string> claimed = Read(key);
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

bool Claim(std::string_view key, const std::string& id, std::size_t limit)
{
    std::vector<std::string> claimed = Read(key);
    if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) {
        return false;
    }
    claimed.push_back(id);
    if (claimed.size() > limit) {
        // Drops the oldest: with limit 3, adding d to a, b, c leaves b, c, d, and a can be claimed
        // again.
        claimed.erase(claimed.begin(), claimed.end() - static_cast<std::ptrdiff_t>(limit));
    }
    LocalStorage::Instance().SetStringArray(key, claimed);
    return true;
}

}  // namespace ClaimedIds
