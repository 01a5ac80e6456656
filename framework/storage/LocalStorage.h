#pragma once
// The key-value save store: all persistent player state in one JSON document
// kept in memory, which is the truth, and one save file that follows it
// (after every change, or once per Commit with a writer thread). `Instance`
// is the game's store (scrambled, with an integrity digest).
//
// Thread: any; every operation on the document holds the store's one lock,
// so a change and its digest form one unit. Failure: file errors are logged
// once and reported through Health(); the document keeps the change; a value
// that cannot convert (a word read as an integer) is a value error from the
// Try getters, and the plain getters log it and give the default.

#include "framework/util/Checked.h"
#include "platform/json/Json.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the player's progress is reaching the disk. NotSaving carries the
// reason: the save could not be read (and is protected from being
// overwritten), or writes fail (retried, and Saving again once one works).
enum class SaveHealth { Saving, NotSaving };

struct SaveHealthStatus {
    SaveHealth state = SaveHealth::Saving;
    std::string reason;
};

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
    // Makes the Instance created after this call write its file on a writer
    // thread (see Commit). The game sets it before first use.
    static void SetWriterThreadForInstance(bool on);

    // Groups writes: while one is alive (on any thread) no Save writes the
    // file; the end of the outermost one saves once. Nestable.
    class Batch {
    public:
        explicit Batch(LocalStorage& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LocalStorage& store_;
    };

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

    // Hands the changed document to the file once (the game calls it after
    // each frame). Without a writer thread, a retry of a failed write.
    virtual void Commit() {}
    // Commits and waits until the file holds the newest state; false when it
    // does not within the timeout (pause, background and quit call it).
    virtual bool Flush(std::chrono::milliseconds /*timeout*/) { return true; }
    virtual SaveHealthStatus Health() const { return {}; }
    // True once after the store went to NotSaving, so the game can tell the
    // player a single time.
    virtual bool TakeHealthNotice() { return false; }
    // True once after opening found a save it could not trust and no usable
    // backup, so the store started empty: the game can tell the player.
    virtual bool TakeDiscardedNotice() { return false; }
    // How many times the save file was replaced.
    virtual std::uint64_t FileWrites() const { return 0; }

protected:
    LocalStorage() = default;
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    void ReportFailure(std::string_view getter, std::string_view key, Orvel::ValueError error) const;
};
