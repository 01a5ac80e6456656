/*
 * Drives a store through a scripted file layer that logs its operations and can be told to fail,
 * corrupt or hold them, then checks what reached the disk. A set writes at once unless the writer
 * thread is on, in which case it waits for a commit, a flush or the store's closing; an open batch
 * holds back both ways. The tests compare the bytes in the save and its backup, the write counters
 * and the health the store reports. Most then open a second store on the same path, to show that
 * what was written also loads and validates.
 */
#include "framework/storage/JSONLocalStorage.h"

#include "framework/storage/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using Engine::Json;
using Keys = LocalStorageKeys;
using SaveTestSupport::ScriptedIO;
using TestSupport::ReadFile;
using namespace std::chrono_literals;

namespace {

class SaveWriteTest : public SaveTestSupport::SaveFolderTest {
protected:
    // Shared with the store, so that a test can switch failures on and off and read the operation
    // log while the store is open.
    std::shared_ptr<ScriptedIO> io_ = std::make_shared<ScriptedIO>();
};

}  // namespace

TEST_F(SaveWriteTest, AReplaceIsWrittenReadBackRenamedAndThenTheFolderFlushed)
{
    auto store = Open("device-A", io_);
    store->SetInt(Keys::MAXDIST_KEY, 1);
    // The first set creates the save with nothing to replace. Dropping its operations leaves only
    // those of a replacement, where an old save has to become the backup.
    io_->ClearOps();
    store->SetInt(Keys::MAXDIST_KEY, 2);
    const std::string save = path_.filename().string();
    const std::string folder = folder_.filename().string();
    const std::vector<std::string> expected = {
        "write " + save + ".tmp", "read " + save + ".tmp",
        // the checksum vouching for the new save and the files it replaces,
        // on the disk before anything that may need it
        "write " + save + ".sum.tmp", "rename " + save + ".sum.tmp>" + save + ".sum", "sync " + folder,
        // the previous good save becomes the backup (a hard link renamed in)
        "rename " + save + ".bak.new>" + save + ".bak", "rename " + save + ".tmp>" + save, "sync " + folder};
    // Whole lists are compared, so an extra, missing or reordered operation fails the test, not
    // just a wrong final file.
    EXPECT_EQ(io_->Ops(), expected);
    EXPECT_EQ(FileDocument(backup_)["maxdist"], 1);
    // One count for each set: the checksum file's own write, seen in the list above, is not
    // included.
    EXPECT_EQ(store->FileWrites(), 2u);
}

TEST_F(SaveWriteTest, AFailedWriteIsToldOnceKeepsTheSaveAndRecovers)
{
    const struct {
        const char* what;
        // A pointer to the switch for this failure, so that one loop body can turn any of them on
        // and later off again.
        void (ScriptedIO::*fail)(bool);
        bool newSaveInPlace;  // the rename happened before the step that failed
    } failures[] = {
        {"the disk is full", &ScriptedIO::FailWrites, false},
        {"the written bytes do not read back", &ScriptedIO::CorruptWrites, false},
        {"the rename fails", &ScriptedIO::FailRenames, false},
        {"the folder cannot be flushed", &ScriptedIO::FailFolderSync, true},
    };
    for (const auto& f : failures) {
        std::filesystem::remove(path_);
        std::filesystem::remove(backup_);
        auto io = std::make_shared<ScriptedIO>();
        auto store = Open("device-A", io);
        store->SetInt(Keys::COINS_KEY, 1);
        const std::string good = ReadFile(path_);

        ((*io).*f.fail)(true);
        TestSupport::LogCapture log;
        store->SetInt(Keys::COINS_KEY, 2);
        // The second failing set is what proves the single log line and the single notice: both
        // writes fail, yet neither is reported again.
        store->SetInt(Keys::COINS_KEY, 3);
        EXPECT_EQ(store->Health().state, SaveHealth::NotSaving) << f.what;
        EXPECT_FALSE(store->Health().reason.empty()) << f.what;
        EXPECT_TRUE(store->TakeHealthNotice()) << f.what;
        EXPECT_FALSE(store->TakeHealthNotice()) << f.what << ": once";
        EXPECT_EQ(log.Count(), 1u) << f.what << ": only the first failure is logged\n" << log.All();
        EXPECT_TRUE(log.Contains("[JSONLocalStorage] Error in WriteDataToFile - ")) << f.what;
        if (f.newSaveInPlace) {
            // Both renames went through although the flush failed, so the file already holds 3
            // while the store still reports that it is not saving.
            EXPECT_EQ(FileDocument(path_)["coins"], 3) << f.what;
        } else {
            EXPECT_EQ(ReadFile(path_), good) << f.what << ": the old save is intact";
        }
        EXPECT_FALSE(std::filesystem::exists(path_.string() + ".tmp")) << f.what;
        EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 3) << f.what << ": memory keeps the change";

        ((*io).*f.fail)(false);
        // No new set comes first: the flush must itself write the coins 3 that were left in memory
        // by the failed attempts.
        EXPECT_TRUE(store->Flush(1s)) << f.what;
        EXPECT_EQ(store->Health().state, SaveHealth::Saving) << f.what;
        EXPECT_TRUE(log.Contains("the save is written again")) << f.what;
        EXPECT_EQ(FileDocument(path_)["coins"], 3) << f.what;
        EXPECT_TRUE(Open()->ValidateStorage()) << f.what;
    }
}

TEST_F(SaveWriteTest, WithTheWriterThreadManySetsMakeOneWriteOfTheNewestState)
{
    auto store = Open("device-A", io_);
    store->UseWriterThread(true);
    for (int i = 1; i <= 50; ++i) {
        store->SetInt(Keys::COINS_KEY, i);
        store->SetString("note", "n" + std::to_string(i));
    }
    EXPECT_FALSE(std::filesystem::exists(path_)) << "nothing is written before the frame's commit";
    // The 100 sets above only changed the document in memory; this one call hands its latest state
    // to the writer.
    store->Commit();
    EXPECT_TRUE(store->Flush(5s));
    EXPECT_EQ(store->FileWrites(), 1u);
    const Json doc = FileDocument(path_);
    EXPECT_EQ(doc["coins"], 50);
    EXPECT_EQ(doc["note"], "n50");
    EXPECT_TRUE(Open()->ValidateStorage());

    store->Commit();
    EXPECT_TRUE(store->Flush(5s));
    EXPECT_EQ(store->FileWrites(), 1u) << "an unchanged document is not written again";
}

TEST_F(SaveWriteTest, TheWriterAlwaysWritesTheNewestBytesAndNeverOlderOnesAfter)
{
    auto store = Open("device-A", io_);
    store->UseWriterThread(true);
    io_->HoldWrites(true);
    store->SetInt(Keys::COINS_KEY, 1);
    store->Commit();
    // Without this wait the writer might not have picked up coins 1 before coins 2 replaced it,
    // and the count of two writes below would depend on timing.
    io_->WaitUntilAWriteIsHeld();  // the writer is busy with coins 1
    store->SetInt(Keys::COINS_KEY, 2);
    store->Commit();
    store->SetInt(Keys::COINS_KEY, 3);
    store->Commit();  // replaces the pending coins 2
    EXPECT_FALSE(store->Flush(30ms)) << "the slow write holds it: Flush gives up at its timeout";
    io_->HoldWrites(false);
    EXPECT_TRUE(store->Flush(5s));
    EXPECT_EQ(FileDocument(path_)["coins"], 3);
    EXPECT_EQ(store->FileWrites(), 2u) << "coins 1, then coins 3; coins 2 was never written";
    // The write of coins 3 replaced a save holding 1, so 1 is what was rotated into the backup.
    EXPECT_EQ(FileDocument(backup_)["coins"], 1);
}

TEST_F(SaveWriteTest, AfterAFailureTheWriterWaitsBeforeTryingAgainButFlushTriesAtOnce)
{
    auto store = Open("device-A", io_);
    // Far longer than the test runs, so an attempt seen below cannot be a retry that merely fell
    // due.
    store->SetRetryInterval(1h);
    store->UseWriterThread(true);
    io_->FailWrites(true);
    store->SetInt(Keys::COINS_KEY, 1);
    EXPECT_FALSE(store->Flush(5s)) << "it gave up: the disk is full";
    const int attempts = io_->Writes();
    for (int frame = 0; frame < 20; ++frame) {
        store->SetInt(Keys::MAXDIST_KEY, frame);
        store->Commit();
    }
    // Gives the writer thread time to make an attempt it should not make; reading the counter
    // straight away could miss it.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(io_->Writes(), attempts) << "no attempt every frame";
    io_->FailWrites(false);
    EXPECT_TRUE(store->Flush(5s));
    EXPECT_EQ(FileDocument(path_)["maxdist"], 19);
    EXPECT_EQ(store->Health().state, SaveHealth::Saving);
}

TEST_F(SaveWriteTest, TheStoreFlushesWhenItCloses)
{
    {
        auto store = Open("device-A", io_);
        store->UseWriterThread(true);
        // Neither a commit nor a flush follows, so the value can reach the disk only through the
        // closing of the store at the end of this block.
        store->SetInt(Keys::COINS_KEY, 9);
    }
    EXPECT_EQ(FileDocument(path_)["coins"], 9);
    EXPECT_TRUE(Open()->ValidateStorage()) << "scrambled and signed, as every save";
}

TEST_F(SaveWriteTest, ABatchIsOneWriteAtTheEndOfTheOutermost)
{
    // Both modes matter: without the writer each set would write at once, with it the commit
    // would, and a batch has to hold back either one.
    for (const bool writer : {false, true}) {
        std::filesystem::remove(path_);
        auto io = std::make_shared<ScriptedIO>();
        auto store = Open("device-A", io);
        store->UseWriterThread(writer);
        {
            LocalStorage::Batch outer(*store);
            store->SetString(Keys::PLAYER_NAME, "Kodran");
            {
                LocalStorage::Batch inner(*store);
                store->SetInt(Keys::COINS_KEY, 100);
                store->SetInt(Keys::IS_FIRST_TIME_KEY, 1);
            }
            store->Commit();
            EXPECT_EQ(io->Writes(), 0) << "writer " << writer << ": nothing until the outer batch ends";
            store->SetInt(Keys::XP_KEY, 0);
        }
        // Without the writer the end of the batch has already written, so this commit and the
        // flush must add nothing: the count stays at 1 in both modes.
        store->Commit();
        EXPECT_TRUE(store->Flush(5s));
        EXPECT_EQ(store->FileWrites(), 1u) << "writer " << writer;
        const Json doc = FileDocument(path_);
        EXPECT_EQ(doc["coins"], 100) << "writer " << writer;
        EXPECT_EQ(doc["player_name"], "Kodran") << "writer " << writer;
        EXPECT_TRUE(Open()->ValidateStorage()) << "writer " << writer;
    }
}

TEST_F(SaveWriteTest, AWriteThatWouldMakeTheSaveTooLargeIsRefused)
{
    auto store = Open("device-A", io_);
    store->SetSizeLimit(64 * 1024);  // the rule, at a size a test can afford
    store->SetString("mission", "small");
    // One such value is 32769 bytes and fits under the limit of 65536. Two are 65538 bytes, over
    // it before any key or quote is counted.
    const std::string half(32 * 1024 + 1, 'x');
    TestSupport::LogCapture log;
    store->SetString("a", half);
    const int writes = io_->Writes();
    store->SetString(Keys::PLAYER_NAME, half);  // together they pass the limit
    EXPECT_TRUE(log.Contains("refused to store \"player_name\""));
    EXPECT_FALSE(store->HasKey(Keys::PLAYER_NAME));
    // The player name is one of the keys the digest covers, so storing it would have added a
    // digest. Its absence shows that the refusal came before the document was touched.
    EXPECT_FALSE(store->HasKey(Keys::HASH_KEY)) << "the document is left as it was";
    EXPECT_EQ(io_->Writes(), writes);

    store->SetString("a", "short again");  // replacing a value frees its room
    store->SetString(Keys::PLAYER_NAME, half);
    EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), half);
    EXPECT_TRUE(Open()->ValidateStorage()) << "what the store wrote loads again";
}
