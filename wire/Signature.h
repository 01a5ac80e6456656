#pragma once
// The request signature: SHA-1 of the escaped payload, "&" and the salt the
// two sides share, as 40 lower-case hex digits. The salt is a secret: no
// function here logs, and a caller never logs it either. Checking compares in
// constant time, so a forger learns nothing from how long a refusal takes.
// Pure functions, any thread; nothing fails.

#include <string>
#include <string_view>

namespace Orvel::Wire {

// SHA-1 of the bytes exactly as given, 40 lower-case hex digits.
std::string Sha1Hex(std::string_view bytes);

std::string SignPayload(std::string_view escapedPayload, std::string_view salt);

// Equal length and equal bytes; the time taken depends on the lengths only.
// The one comparison for anything secret on either side.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

bool VerifySignature(std::string_view escapedPayload, std::string_view salt, std::string_view signature);

}  // namespace Orvel::Wire
