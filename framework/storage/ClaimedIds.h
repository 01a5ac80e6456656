#pragma once
// A list of ids kept in the save under one key, for rewards that may be
// taken once per id (a notification's, a live event's). Claim is true only
// the first time an id is offered; the list keeps the newest `limit` ids, the
// oldest going first, so a long-lived save does not grow without bound.
// Main thread (the save store's rule). Failure: an unreadable list reads as
// empty, so a broken key never blocks a claim forever.

#include <cstddef>
#include <string>
#include <string_view>

namespace ClaimedIds {

bool Claim(std::string_view key, const std::string& id, std::size_t limit);
bool IsClaimed(std::string_view key, const std::string& id);

}  // namespace ClaimedIds
