#pragma once
// The save store over one JSON document and one file. Every write replaces
// the file atomically (the whole document goes to a temporary file in the
// same folder, is flushed to the disk and renamed over the save) and keeps
// the previous good file as "<save>.bak". A save that exists but cannot be
// read (torn, empty, not a JSON object) is restored from that backup; only a
// missing or unrecoverable save starts an empty store.
// Invariant: the file at the save's path is rotated into the backup only
// when it is known to be good (read back or written by this store).

#include "framework/storage/LocalStorage.h"
#include "framework/storage/SaveFileIO.h"

#include <filesystem>
#include <mutex>

class JSONLocalStorage : public LocalStorage {
public:
    explicit JSONLocalStorage(std::filesystem::path filePath,
                              std::shared_ptr<SaveFileIO> io = SaveFileIO::Default());

    Orvel::Checked<std::int32_t> TryGetInt(std::string_view key) const override;
    Orvel::Checked<std::int64_t> TryGetLong(std::string_view key) const override;
    Orvel::Checked<float> TryGetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Increment(std::string_view key) override;
    void Decrement(std::string_view key) override;

    void Initialize() override;
    void Save() override;
    void SaveWithHash() override;
    void DeleteFiles() override;
    bool ValidateStorage() override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    Engine::Json GetSerializedData() const override;
    Engine::Json GetSerializedDataForHash() const override;

    // The stored value, or nothing.
    virtual std::optional<Engine::Json> Get(std::string_view key) const;
    // Puts the value and writes the file.
    void Set(std::string_view key, Engine::Json value);

    const std::filesystem::path& FilePath() const { return filePath_; }
    std::filesystem::path BackupPath() const;

protected:
    // Subclasses that change Deserialize run Initialize from their own
    // constructor, once their override exists.
    JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io, bool initialize);

    enum class ReadOutcome { Missing, Loaded, Unreadable };
    virtual ReadOutcome ReadDataFromFile();
    // The document in a file's text; nothing when it is not a JSON object.
    // An absent or empty text is a new empty document.
    virtual std::optional<Engine::Json> Deserialize(const std::optional<std::string>& text) const;
    // False when the file could not be replaced (logged).
    virtual bool WriteDataToFile();
    virtual std::string Serialize(const Engine::Json& document) const;

    // Puts the value without writing. Callers hold the lock.
    void Put(std::string_view key, Engine::Json value);
    // The key already holds this value and the file was last written
    // successfully since: a write would lay down the same bytes again (a run
    // start sets many counters to what they are). Callers hold the lock.
    bool Holds(std::string_view key, const Engine::Json& value) const;
    bool Erase(std::string_view key);
    const Engine::Json* Find(std::string_view key) const;

    mutable std::recursive_mutex lock_;
    Engine::Json data_ = Engine::Json::object();
    // The file holds data_ as it stands.
    bool fileCurrent_ = false;

private:
    std::optional<Engine::Json> ReadDocument(const std::filesystem::path& path, bool& existed,
                                             bool& readable);

    std::filesystem::path filePath_;
    std::shared_ptr<SaveFileIO> io_;
    bool fileTrusted_ = false;
};
