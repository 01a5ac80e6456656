#pragma once
// The key-value save store: all persistent player state in one JSON document
// kept in memory and written to one save file after every change. `Instance`
// is the game's store (scrambled, with an integrity digest).
//
// Thread: any; every operation holds the store's one lock, so a change, its
// file rewrite and its digest form one unit. Failure: file errors are logged
// and the document in memory keeps the change; a value that cannot convert
// (a word read as an integer) is a value error from the Try getters, and the
// plain getters log it and give the default.

#include "framework/util/Checked.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalStorage {
public:
    static constexpr char SEPARATOR = ',';
    static constexpr std::int32_t DEFAULT_INT = 0;
    static constexpr float DEFAULT_FLOAT = 0.0f;
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr std::int64_t DEFAULT_LONG = 0;
    static constexpr std::string_view TYPE_INT = "int";
    static constexpr std::string_view TYPE_FLOAT = "float";
    static constexpr std::string_view TYPE_STRING = "string";

    // The game's store, created on first use over the save file in the
    // persistent data folder.
    static LocalStorage& Instance();
    // Drops the store so the next Instance reads the file again. Only for
    // tests and tools: nothing may still hold the old reference.
    static void ResetInstance();

    virtual ~LocalStorage() = default;

    // Reads. A missing key gives the type's default.
    virtual Orvel::Checked<std::int32_t> TryGetInt(std::string_view key) const = 0;
    virtual Orvel::Checked<std::int64_t> TryGetLong(std::string_view key) const = 0;
    virtual Orvel::Checked<float> TryGetFloat(std::string_view key) const = 0;
    std::int32_t GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    // The value's text form; nothing for a missing key.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    // Nothing for a missing or empty text, else the parts between commas.
    virtual std::optional<std::vector<std::string>> GetStringArray(std::string_view key) const;
    virtual bool GetBool(std::string_view key) const;
    virtual std::int32_t GetIntOrDefault(std::string_view key) const;
    virtual std::int64_t GetLongOrDefault(std::string_view key) const;
    virtual float GetFloatOrDefault(std::string_view key, float defValue) const;
    virtual std::string GetStringOrDefault(std::string_view key) const;
    virtual bool GetBoolOrDefault(std::string_view key) const;
    virtual bool HasKey(std::string_view key) const = 0;

    // Writes: each one rewrites the save file.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetStringArray(std::string_view key, const std::vector<std::string>& values);
    virtual void SetBool(std::string_view key, bool value);
    virtual void Increment(std::string_view key);
    virtual void Decrement(std::string_view key);

    virtual void Initialize() = 0;
    virtual void Save() = 0;
    virtual void SaveWithHash() = 0;
    virtual void DeleteFiles() = 0;
    virtual bool ValidateStorage() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Copies of the whole document.
    virtual Engine::Json GetSerializedData() const = 0;
    virtual Engine::Json GetSerializedDataForHash() const = 0;
    // Imports every entry but the migration keys to ignore: a whole number
    // as an integer, else a number as a float, else as text.
    virtual bool DeserializeData(const Engine::Json& map);

    // "{ "key":value, ... }" with numbers bare and everything else quoted.
    std::string GetSerializedDataJSON() const;
    static std::string GetSerializedDataJSON(const Engine::Json& map);
    std::string GetSerializeDataForHashJSON() const;

protected:
    LocalStorage() = default;
    void ReportFailure(std::string_view getter, std::string_view key, Orvel::ValueError error) const;
};
