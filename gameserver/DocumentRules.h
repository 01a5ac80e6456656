#pragma once
// What the server takes into a player document and shows on its boards:
// every wallet, game-data, owned-item and equipped member with the type and
// range the game gives it (unknown members refused), ids, e-mail addresses
// and Facebook ids in their own shapes, and names that show as what they
// are. Each check answers empty when the value may be stored, else why not,
// naming the member ("gd.pts: ..."). Pure functions, any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace GameServer {

// A JSON integer that fits 64 signed bits; nothing for any other value
// (texts, fractions, and integers past 64 bits, which the parser reads as
// fractions).
std::optional<std::int64_t> IntegerOf(const Engine::Json& value);

// `maxScore` bounds the best distance ("pts"), as the day statistics' score.
std::string WalletProblem(const Engine::Json& wallet);
std::string GameDataProblem(const Engine::Json& gameData, std::int64_t maxScore, std::string_view where = "gd");
std::string OwnedItemsProblem(const Engine::Json& items);
std::string EquippedProblem(const Engine::Json& equipped);

// Names are shown to every board reader: 1 to 32 bytes of valid UTF-8, no
// '#', no leading or trailing space, and nothing invisible, no control and
// no direction-changing character. The text is said to the player as it is.
std::string NameProblem(std::string_view name);

// Empty, or the shape of each (the member is named in the answer).
std::string EmailProblem(std::string_view email);
std::string FacebookIdProblem(std::string_view facebookId);
std::string DeviceIdProblem(std::string_view deviceId);
std::string DeviceTypeProblem(std::string_view deviceType);

}  // namespace GameServer
