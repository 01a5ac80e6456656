#pragma once
// Settings of the save store. The salt of the save's digest is a secret held
// by the client: it is never logged, and changing it makes every existing
// save fail its integrity check. Configuration may replace it at start-up,
// before the store is first used. Thread-safe.

#include <string>
#include <string_view>

struct StorageSettings {
    static constexpr std::string_view kDefaultSaveSalt = "vK3q8ZtR1mXw6NbP0sLd4YhC7eJu9Ga";
    static_assert(kDefaultSaveSalt.size() == 31);

    // The file name of the save in the persistent data folder.
    static constexpr std::string_view kSaveFileName = "5c082d87-b568-4b67-8b87-bd4b8c039f01";

    static std::string SaveSalt();
    // An empty text restores the default.
    static void SetSaveSalt(std::string salt);
};
