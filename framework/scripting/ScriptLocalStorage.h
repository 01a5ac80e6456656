#pragma once
// What scripts see as localStorage: every read of the save store, but writes
// only under the mission and challenge data keys scripts keep there, and no
// value over MAX_VALUE_BYTES. A refused write changes nothing, answers false
// and is logged with the script's id and the key, never the value. It forwards
// to LocalStorage::Instance() at each call, so a store made again later is the
// one scripts reach. Main thread, like the scripts; the store locks itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptLocalStorage {
public:
    static constexpr std::size_t MAX_VALUE_BYTES = 64 * 1024;
    // Data that mission and challenge scripts keep between runs. Everything
    // else in the store (wallet, unlocks, first-run flags, ids, the digest) is
    // the game's: a configuration document must not be able to change it.
    static constexpr std::array<std::string_view, 5> WRITABLE_KEYS = {
        "curr_miss_data", "curr_scrmiss_data", "word_data", "curr_miss_ut", "curr_miss_comp"};

    static ScriptLocalStorage& Instance();
    // Registers the type under "LocalStorage", the name scripts know.
    static void RegisterScriptType();

    static bool IsWritable(std::string_view key);
    // True when a script may store a value of that many bytes under key;
    // otherwise logs the refusal (who, which key, how large) and answers false.
    static bool AcceptWrite(std::string_view key, std::size_t bytes);
    // Logs a write the running script may not make, to the engine and the
    // script log: "[GameScriptManager] script '<id>' " followed by what.
    static void LogRefusal(std::string_view what);

    std::int32_t GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<std::vector<std::string>> GetStringArray(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::int32_t GetIntOrDefault(std::string_view key) const;
    std::int64_t GetLongOrDefault(std::string_view key) const;
    float GetFloatOrDefault(std::string_view key, float defValue) const;
    std::string GetStringOrDefault(std::string_view key) const;
    bool GetBoolOrDefault(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::string GetSerializedDataJSON() const;

    // Each true when the value was stored.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetLong(std::string_view key, std::int64_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool SetStringArray(std::string_view key, const std::vector<std::string>& values);
    bool SetBool(std::string_view key, bool value);
    bool Increment(std::string_view key);
    bool Decrement(std::string_view key);
    bool DeleteKey(std::string_view key);
    // Writes the store as it stands; changes nothing in it.
    void Save();
};
