#pragma once
// Stands in for a platform keychain on this platform: everything it keeps
// lives in the save store, and it never reports the keychain as reachable.

#include <optional>
#include <string>
#include <string_view>

class OrvelKeyChain {
public:
    static bool IsKeyChainAccessible() { return false; }
    // Stores the flag under "keychain"; reading it still answers false.
    static void SetKeyChainAccessible(bool value);
    static void SetStringInKeyChain(std::string_view key, std::string_view value);
    static std::optional<std::string> GetStringFromKeyChain(std::string_view key);
};
