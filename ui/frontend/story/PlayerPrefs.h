#pragma once
// A handful of whole-number preferences kept apart from the save: one small
// JSON file in the persistent data folder, replaced whole on every write.
// What the intro conversation's character toggle remembers. Main thread.
// Failure: an unreadable or broken file is logged and read as empty; a
// failed write is logged and the value stays in memory for this launch.

#include <cstdint>
#include <string_view>

namespace PlayerPrefs {

inline constexpr std::string_view kFileName = "prefs.json";

// An absent key reads as `fallback`.
std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
void SetInt(std::string_view key, std::int32_t value);
bool HasKey(std::string_view key);
// Forgets what was read, so the next read goes to the file again (a new
// launch, or a test's fresh home).
void Reload();

}  // namespace PlayerPrefs
