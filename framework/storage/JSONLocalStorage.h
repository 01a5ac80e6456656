#pragma once
// The save store over one JSON document and one file. The document in memory
// is the truth; the file follows it. A save is only ever replaced by one that
// was written whole, flushed and read back: "<save>.tmp" is renamed over the
// save and the folder flushed, and the previous good save is kept as
// "<save>.bak". Beside them "<save>.sum" holds the checksum of every byte of
// both (SaveChecksum). A save that reads but is bad (torn, wrong types, bad
// digest, or bytes its checksum does not vouch for while the backup's are) is
// set aside as "<save>.bad-<seconds>", never deleted, and the backup takes its
// place; one the file system will not read puts the store in NotSaving and no
// write touches it or its backup. A checksum file that is missing, damaged or
// vouches for neither file never costs a save: the digest alone judges then.
// Thread: any. Without a writer thread each Save writes before returning; with
// one, Save marks the document and Commit hands it to the writer (newest wins).
// Failure: logged once with its reason and reported through Health(); the
// document keeps every change.
// Invariants: the save is rotated into the backup only when it is known good;
// the writer never holds the document lock while it does file work; at every
// moment a crash could stop a write, the checksum file on disk vouches for
// the save and the backup on disk (see saveSum_).

#include "framework/storage/LocalStorage.h"
#include "framework/storage/SaveChecksum.h"
#include "framework/storage/SaveFileIO.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class JSONLocalStorage : public LocalStorage {
public:
    explicit JSONLocalStorage(std::filesystem::path filePath,
                              std::shared_ptr<SaveFileIO> io = SaveFileIO::Default());
    // Flushes what is pending and stops the writer.
    ~JSONLocalStorage() override;
    JSONLocalStorage(const JSONLocalStorage&) = delete;
    JSONLocalStorage& operator=(const JSONLocalStorage&) = delete;

    // Well below what the reader accepts (Engine::DefaultJsonLimits), so a
    // save the store writes always loads again.
    static constexpr std::size_t kMaxSaveBytes = 4u * 1024u * 1024u;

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

    // Off (the default): every Save writes the file before returning. On:
    // writes wait for Commit and happen on one writer thread. Call it from
    // the thread that owns the store, not while others write.
    void UseWriterThread(bool on);
    void Commit() override;
    bool Flush(std::chrono::milliseconds timeout) override;
    SaveHealthStatus Health() const override;
    bool TakeHealthNotice() override;
    bool TakeDiscardedNotice() override;
    std::uint64_t FileWrites() const override;
    // How long after a failed write the next automatic attempt waits (Flush
    // and an explicit Save without the writer thread try at once).
    void SetRetryInterval(std::chrono::milliseconds interval);
    // Replaces kMaxSaveBytes (tests and tools; never above the reader's limit).
    void SetSizeLimit(std::size_t bytes);

    const std::filesystem::path& FilePath() const { return filePath_; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path ChecksumPath() const;

protected:
    // Subclasses that change Deserialize run Initialize from their own
    // constructor, once their override exists, and Close from their
    // destructor, while their Serialize still exists.
    JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io, bool initialize);
    void Close();

    void BeginBatch() override;
    void EndBatch() override;

    // Loaded: the save. Restored: its backup, written back as the save.
    // Unusable: neither, set aside, so the store is empty. Unreadable: the file
    // system refused a read; the store holds what it could read and does not
    // save. Callers hold the document and file locks.
    enum class ReadOutcome { Missing, Loaded, Restored, Unusable, Unreadable };
    virtual ReadOutcome ReadDataFromFile();
    // The document in a file's text; nothing when it is not a JSON object.
    // An absent or empty text is a new empty document.
    virtual std::optional<Engine::Json> Deserialize(const std::optional<std::string>& text) const;
    // Why a document read from a file cannot be trusted; empty when it can.
    // An override may repair it in place and set `resigned`, so it is written
    // back at once.
    virtual std::string CheckDocument(Engine::Json& document, bool& resigned) const;
    // False when the file could not be replaced (logged once).
    virtual bool WriteDataToFile();
    virtual std::string Serialize(const Engine::Json& document) const;

    // Puts the value without writing. Callers hold the lock.
    void Put(std::string_view key, Engine::Json value);
    // Whether the document stays under kMaxSaveBytes with this value put;
    // logs the refusal. Callers hold the lock.
    bool Fits(std::string_view key, const Engine::Json& value) const;
    // The key already holds this value and the file was last written
    // successfully since: a write would lay down the same bytes again (a run
    // start sets many counters to what they are). Callers hold the lock.
    bool Holds(std::string_view key, const Engine::Json& value) const;
    bool Erase(std::string_view key);
    const Engine::Json* Find(std::string_view key) const;

    // The document: data_, the flags beside it and the size estimate.
    mutable std::recursive_mutex lock_;
    Engine::Json data_ = Engine::Json::object();
    // The file (or, with the writer thread, the writer) has data_ as it stands.
    bool fileCurrent_ = false;

private:
    struct LoadedFile {
        enum class Kind { Missing, Good, Bad, Unreadable } kind = Kind::Missing;
        Engine::Json document;
        std::string reason;
        std::string sum;  // of the bytes read, when there were any
        bool resigned = false;
    };
    LoadedFile LoadFile(const std::filesystem::path& path) const;
    // Nothing when the checksum file is missing, unreadable or damaged.
    std::optional<SaveChecksum> LoadChecksum() const;
    // Puts down a checksum file vouching for the save about to be written
    // and for the save and backup now on disk. Callers hold fileLock_.
    std::error_code WriteChecksum(const std::string& newSaveSum);
    bool SetAside(const std::filesystem::path& path, std::string_view what, std::string_view reason);
    // The verified replace. Callers hold fileLock_.
    bool ReplaceFile(std::string_view bytes);
    void NoteWriteFailure(const std::string& reason);
    void NoteWriteSuccess();
    void StopWriting(const std::string& reason);
    std::chrono::steady_clock::time_point RetryAt() const;
    void HandToWriter(std::string bytes);
    void WriterLoop();
    void StopWriter();

    std::filesystem::path filePath_;
    std::shared_ptr<SaveFileIO> io_;

    // Guarded by lock_.
    std::size_t sizeEstimate_ = 2;
    std::size_t sizeLimit_ = kMaxSaveBytes;
    int batchDepth_ = 0;
    bool writerMode_ = false;

    // The files on disk. Lock order: lock_, then fileLock_, then healthLock_
    // or writerLock_ (each held alone by the writer).
    std::mutex fileLock_;
    bool fileTrusted_ = false;
    // The checksums of the save and the backup on disk as this store wrote or
    // judged them (never taken from the disk unjudged); empty when unknown,
    // and then left out of the checksum file. Guarded by fileLock_.
    // A write puts the checksum file down first, renamed in whole, vouching
    // for the new save and for these two; only then does the backup rotate
    // and the new save get renamed in. A crash anywhere in between leaves
    // files the checksum file on disk (old or new) vouches for, so a save
    // written whole is never taken for a damaged one.
    std::string saveSum_;
    std::string backupSum_;
    // Set when a save or backup could not be read: nothing may write them.
    std::atomic<bool> writesLocked_{false};
    // Bumped by Initialize, so bytes handed before it are never written after.
    std::atomic<std::uint64_t> epoch_{0};
    std::atomic<std::uint64_t> fileWrites_{0};
    std::atomic<bool> closed_{false};

    mutable std::mutex healthLock_;
    SaveHealthStatus health_;
    bool healthNotice_ = false;
    // Opening set the save aside and had no backup to fall back on; under lock_.
    bool discardedNotice_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds retryInterval_{1000};

    // The writer's queue: at most one pending text, always the newest.
    std::mutex writerLock_;
    std::condition_variable writerWake_;
    std::condition_variable writerDone_;
    std::optional<std::string> pending_;
    std::uint64_t pendingEpoch_ = 0;
    std::uint64_t pendingGen_ = 0;
    std::uint64_t handedGen_ = 0;
    std::uint64_t writtenGen_ = 0;
    std::uint64_t lastFailedGen_ = 0;
    std::uint64_t failures_ = 0;
    bool attemptNow_ = false;
    bool stopWriter_ = false;
    std::thread writer_;
};
