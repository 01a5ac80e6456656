#pragma once
// The file operations behind the save, in one place so that a test can make
// any step fail (a full disk, a crash before the rename). The default does
// real POSIX file work. Failures are error codes; nothing throws.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

class SaveFileIO {
public:
    virtual ~SaveFileIO() = default;

    // True also when the file system cannot tell (a folder it may not
    // search), so the read that follows reports the reason.
    virtual bool Exists(const std::filesystem::path& path);
    // The whole file; nothing (and `error` set) when it cannot be read.
    virtual std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
    // Creates or truncates, writes everything and flushes it to the disk.
    virtual std::error_code WriteDurably(const std::filesystem::path& path, std::string_view bytes);
    // Atomically puts `from` in the place of `to`.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes `to` a complete copy of `from`, atomically (a hard link when the
    // file system allows it, else a copy).
    virtual std::error_code KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual std::error_code Remove(const std::filesystem::path& path);
    // Flushes the folder's entries to the disk, so a rename in it survives a
    // power cut (the file's own fsync does not cover its name).
    virtual std::error_code SyncFolder(const std::filesystem::path& folder);
    // An error when the folder exists and no file may be created in it.
    virtual std::error_code CheckWritable(const std::filesystem::path& folder);

    static std::shared_ptr<SaveFileIO> Default();
};
