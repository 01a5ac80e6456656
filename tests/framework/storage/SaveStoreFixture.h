/*
 * Replaces the store's file layer with one whose steps can be made to fail, and gives tests a
 * folder to open stores in. A test shares a ScriptedIO with the store through Open, sets switches,
 * drives the store, then checks the recorded calls or the files left behind. The record, the
 * switches and the write gate share one mutex, because the test thread changes them while a writer
 * thread may be inside a call. The gate has an order: hold writes, start one, wait until it is
 * held, then release it.
 */
#pragma once
// Shared by the save store's tests: a fresh folder per test, a SaveFileIO that
// can fail any step or hold a write, and helpers that read, write and sign
// scrambled save files by hand as a player's editor or a bad disk would.

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"
#include "framework/util/Util.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace SaveTestSupport {

// Every call is recorded ("write <file name>", "read ...", "rename a>b", ...);
// the switches fail one step the way a full disk, a bad sector or a crash
// before the rename would. Safe to use from the store's writer thread.
class ScriptedIO : public SaveFileIO {
public:
    bool Exists(const std::filesystem::path& path) override { return SaveFileIO::Exists(path); }

    std::optional<std::string> Read(const std::filesystem::path& path, std::string& error) override
    {
        {
            std::lock_guard lock(mutex_);
            // Recorded before the check, so a refused read appears in the list too. Files are
            // matched by name alone, whatever their folder.
            ops_.push_back("read " + path.filename().string());
            if (unreadable_.count(path.filename().string())) {
                error = "Permission denied";
                return std::nullopt;
            }
        }
        // The lock is released by now, so a slow disk read does not block the test's switches or
        // other calls.
        return SaveFileIO::Read(path, error);
    }

    std::error_code WriteDurably(const std::filesystem::path& path, std::string_view bytes) override
    {
        std::unique_lock lock(mutex_);
        ops_.push_back("write " + path.filename().string());
        // Counted before any switch is looked at, so a write that fails or is cut short still
        // counts.
        ++writes_;
        entered_ = true;
        changed_.notify_all();
        // Waiting gives up the mutex, so the test can still flip switches while a write is held.
        // The failure switch is read after the wait and takes effect even if it was set during the
        // hold.
        changed_.wait(lock, [&] { return !holdWrites_; });
        if (failWrites_) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        // Keeps the first half, rounded down: 7 bytes become 3. No error is made up for the loss,
        // so a caller can notice it only by looking at the file's contents.
        const std::string damaged = corruptWrites_ ? std::string(bytes.substr(0, bytes.size() / 2)) : std::string();
        lock.unlock();
        return SaveFileIO::WriteDurably(path, corruptWrites_ ? std::string_view(damaged) : bytes);
    }

    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        {
            std::lock_guard lock(mutex_);
            ops_.push_back("rename " + from.filename().string() + ">" + to.filename().string());
            // Moves to a .bak name still go through, so a test can have the backup made and the
            // move into place fail. Any other target fails while the switch is on.
            if (failRenames_ && to.extension() != ".bak") {
                return std::make_error_code(std::errc::io_error);
            }
        }
        return SaveFileIO::Rename(from, to);
    }

    std::error_code SyncFolder(const std::filesystem::path& folder) override
    {
        std::lock_guard lock(mutex_);
        ops_.push_back("sync " + folder.filename().string());
        if (failFolderSync_) {
            return std::make_error_code(std::errc::io_error);
        }
        return SaveFileIO::SyncFolder(folder);
    }

    void MakeUnreadable(const std::string& fileName)
    {
        std::lock_guard lock(mutex_);
        unreadable_.insert(fileName);
    }
    void FailWrites(bool on) { Switch(failWrites_, on); }
    void CorruptWrites(bool on) { Switch(corruptWrites_, on); }
    void FailRenames(bool on) { Switch(failRenames_, on); }
    void FailFolderSync(bool on) { Switch(failFolderSync_, on); }

    // Writes wait at their start while held; WaitUntilAWriteIsHeld returns
    // once one is waiting, so a test knows the writer is busy.
    void HoldWrites(bool on)
    {
        // Call this before starting the write. The entered mark is cleared so that an earlier
        // write cannot satisfy the wait; clearing it while a write is already waiting would make
        // WaitUntilAWriteIsHeld wait for another one.
        std::lock_guard lock(mutex_);
        holdWrites_ = on;
        entered_ = false;
        changed_.notify_all();
    }
    void WaitUntilAWriteIsHeld()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }

    int Writes() const
    {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::vector<std::string> Ops() const
    {
        std::lock_guard lock(mutex_);
        return ops_;
    }
    // Empties the list only: the write count and the switches stay as they were.
    void ClearOps()
    {
        std::lock_guard lock(mutex_);
        ops_.clear();
    }

private:
    // Takes the flag by reference so that the lock is held before the flag is touched.
    void Switch(bool& flag, bool on)
    {
        std::lock_guard lock(mutex_);
        flag = on;
    }

    mutable std::mutex mutex_;
    // Serves two waits, the writer's for the release and the test's for a write to arrive, so
    // notifications go to all waiters; waking just one could pick the wrong side.
    std::condition_variable changed_;
    std::vector<std::string> ops_;
    std::set<std::string> unreadable_;
    int writes_ = 0;
    bool failWrites_ = false;
    bool corruptWrites_ = false;
    bool failRenames_ = false;
    bool failFolderSync_ = false;
    bool holdWrites_ = false;
    bool entered_ = false;
};

class SaveFolderTest : public ::testing::Test {
protected:
    SaveFolderTest()
    {
        static int counter = 0;
        folder_ = TestSupport::Persistent() /
                  ("save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(++counter));
        // The counter starts again at 1 in each process, so a rerun can arrive at the same name;
        // removing the folder first keeps old saves out of the test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        path_ = folder_ / std::string(StorageSettings::kSaveFileName);
        backup_ = path_;
        // Appends to the whole name and keeps its extension, so "a.b" would become "a.b.bak".
        backup_ += ".bak";
        checksum_ = path_;
        checksum_ += ".sum";
    }

    // Can be called repeatedly on the same path, for example to reopen a save under another device
    // name. The callbacks hold copies of the arguments, so they stay valid after this returns.
    std::unique_ptr<ROTSecuredLocalStorage> Open(std::string device = "device-A",
                                                 std::shared_ptr<SaveFileIO> io = SaveFileIO::Default(),
                                                 bool identifierIsNew = false)
    {
        return std::make_unique<ROTSecuredLocalStorage>(
            path_, std::move(io), [device] { return device; }, [identifierIsNew] { return identifierIsNew; });
    }

    // ROT47 undoes itself, so the same call unscrambles here and scrambles in WriteDocument.
    static Engine::Json FileDocument(const std::filesystem::path& path)
    {
        return Engine::Json::parse(ROTSecuredLocalStorage::ROT47(TestSupport::ReadFile(path)));
    }
    static void WriteDocument(const std::filesystem::path& path, const Engine::Json& doc)
    {
        TestSupport::WriteFile(path, ROTSecuredLocalStorage::ROT47(doc.dump()));
    }

    // The digest the store would give this document on this device.
    static std::string Sign(const Engine::Json& doc, const std::string& device)
    {
        std::string input;
        bool first = true;
        for (std::string_view key : LocalStorageKeys::IMPORTANT_KEYS) {
            // The comma is added even when a key is absent, so each value keeps its place: with
            // three keys holding "a", nothing and 5, the input is "a,,5". Salt and device follow
            // without a separator.
            if (!first) {
                input += ',';
            }
            first = false;
            const auto it = doc.find(std::string(key));
            if (it != doc.end()) {
                // Strings go in without the quotes that dump would add; other values use their
                // JSON text.
                input += it->is_string() ? it->get<std::string>() : it->dump();
            }
        }
        return Orvel::Util::SHA1Encode(input + StorageSettings::SaveSalt() + device);
    }

    // The files a bad save was moved to.
    std::vector<std::filesystem::path> SetAside() const
    {
        // The order of a directory listing is unspecified, so a test should not rely on which file
        // comes first.
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".bad-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path backup_;
    std::filesystem::path checksum_;
};

}  // namespace SaveTestSupport
