/*
 * Checks what a store reads back from disk: the scrambled JSON format, value conversions, the
 * digest over the important keys, and recovery from damaged files. Opening a new store on the same
 * path stands for a restart, and tests edit the files between two openings. Loading weighs the
 * save, the checksum file beside it and the backup: a bad save is moved aside and the backup takes
 * its place, while a file that cannot be read at all stops the writing. Later fixtures keep the
 * good bytes of each file, so that every case starts from the same state. File layers that fail,
 * count or stop after a number of steps show what a broken write leaves behind.
 */
#include "framework/storage/ROTSecuredLocalStorage.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/SaveChecksum.h"
#include "framework/storage/StorageSettings.h"
#include "framework/util/Util.h"

#include "framework/support/FrameworkFixtures.h"
#include "framework/storage/SaveStoreFixture.h"

#include "platform/engine/DeviceInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <thread>

using Engine::Json;
using Orvel::Util;
using Orvel::ValueError;
using Keys = LocalStorageKeys;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Fails the rename that would put a new save in place, as a crash between
// writing the temporary file and renaming it would.
class FailingRename : public SaveFileIO {
public:
    // Looks only at the extension of the target. A rename to a .bak file goes through, so the
    // backup can still be rotated; with the switch on, a rename to another target fails before
    // anything on disk has changed.
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (to.extension() != ".bak" && failRenames) {
            return std::make_error_code(std::errc::io_error);
        }
        return SaveFileIO::Rename(from, to);
    }
    bool failRenames = false;
};

// Counts the save file's replacements.
class CountingIO : public FailingRename {
public:
    // Counts the call before it is carried out, whichever file it is for and whether or not it
    // succeeds. Tests should therefore compare two readings of the counter rather than expect a
    // fixed number.
    std::error_code WriteDurably(const std::filesystem::path& path, std::string_view text) override
    {
        ++writes;
        return FailingRename::WriteDurably(path, text);
    }
    int writes = 0;
};

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest()
    {
        // The test framework builds a new fixture for each test, so a static counter gives each
        // its own folder, store-1, store-2 and so on, and no test finds another's save.
        static int counter = 0;
        folder_ = TestSupport::Persistent() / ("store-" + std::to_string(++counter));
        std::filesystem::create_directories(folder_);
        path_ = folder_ / std::string(StorageSettings::kSaveFileName);
    }

    std::unique_ptr<ROTSecuredLocalStorage> Open(std::string device = "device-A",
                                                 std::shared_ptr<SaveFileIO> io = SaveFileIO::Default())
    {
        // The lambda keeps its own copy of the device name, because the store can ask for it long
        // after this function's parameter is gone.
        return std::make_unique<ROTSecuredLocalStorage>(path_, std::move(io), [device] { return device; });
    }

    Json FileDocument(const std::filesystem::path& path) const
    {
        // ROT47 undoes itself: it moves each of 94 printable characters by 47 places, so twice is
        // a full turn. An 'a' is stored as '2', and '2' reads back as 'a'.
        return Json::parse(ROTSecuredLocalStorage::ROT47(ReadFile(path)));
    }

    // Rewrites one member of the save by hand, scrambled again.
    void EditFile(const std::string& key, const Json& value) const
    {
        // The digest in the document stays as it was, and the checksum file is not touched.
        // Editing a key the digest covers therefore makes a mismatch, while editing another key
        // leaves the digest valid.
        Json doc = FileDocument(path_);
        doc[key] = value;
        WriteFile(path_, ROTSecuredLocalStorage::ROT47(doc.dump()));
    }

    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace

TEST_F(SaveStoreTest, WithoutASaveFileEverythingReadsAsDefaultAndNothingIsWritten)
{
    auto store = Open();
    EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 0);
    EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), std::nullopt);
    EXPECT_FALSE(store->HasKey(Keys::COINS_KEY));
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SaveStoreTest, TheFileIsTheScrambledJsonOfTheDocument)
{
    Open()->SetInt(Keys::COINS_KEY, 5);
    const std::string raw = ReadFile(path_);
    EXPECT_EQ(raw.find("coins"), std::string::npos);
    const Json doc = FileDocument(path_);
    EXPECT_EQ(doc["coins"], 5);
    ASSERT_TRUE(doc["hash_key"].is_string());
    // SHA-1 gives 20 bytes, written as 40 hexadecimal digits.
    EXPECT_EQ(doc["hash_key"].get<std::string>().size(), 40u);
}

TEST_F(SaveStoreTest, EveryValueTypeAndAUtf8NameSurviveARestart)
{
    // Holds a two-byte character, a four-byte character and quotes, which JSON has to escape.
    const std::string name = "Kodr\xC3\xA1n \xF0\x9F\x8F\x83 \"quoted\"";
    {
        auto store = Open();
        store->SetInt("i", -42);
        // This is 2^53 + 1, the first whole number a double cannot hold. Were it to pass through
        // one, it would come back ending in 2 instead of 3.
        store->SetLong("l", 9007199254740993);
        store->SetFloat("f", 0.1f);
        store->SetFloat("h", 2.5f);
        store->SetString(Keys::PLAYER_NAME, name);
        store->SetBool("t", true);
        store->SetBool("n", false);
        store->SetStringArray("arr", {"x", "", "y"});
        // The key does not exist yet, and counting starts from 0: two increments give 2, and the
        // single decrement below gives -1.
        store->Increment("inc");
        store->Increment("inc");
        store->Decrement("dec");
    }
    EXPECT_NE(ReadFile(path_).find(ROTSecuredLocalStorage::ROT47("Kodr\xC3\xA1n \xF0\x9F\x8F\x83")), std::string::npos)
        << "multi-byte characters are kept as they are";
    auto store = Open();
    EXPECT_EQ(store->GetInt("i"), -42);
    EXPECT_EQ(store->GetLong("l"), 9007199254740993);
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    // The float nearest 0.1 is about 0.10000000149 as a double; the text must be the short form
    // that a float needs, not those digits.
    EXPECT_EQ(store->GetString("f"), "0.1");
    EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), name);
    EXPECT_TRUE(store->GetBool("t"));
    EXPECT_FALSE(store->GetBool("n"));
    EXPECT_EQ(store->Get("t"), Json(1)) << "booleans are stored as integers";
    // The text form joins the elements with commas, and the empty middle one leaves two commas
    // side by side.
    EXPECT_EQ(store->GetString("arr"), "x,,y");
    EXPECT_EQ(store->GetStringArray("arr"), (std::vector<std::string>{"x", "", "y"}));
    EXPECT_EQ(store->GetInt("inc"), 2);
    EXPECT_EQ(store->GetInt("dec"), -1);
    EXPECT_TRUE(store->ValidateStorage());
}

TEST_F(SaveStoreTest, ReadsConvertLikeTheGameAlwaysHas)
{
    auto store = Open();
    store->SetFloat("a", 2.5f);
    store->SetFloat("b", 3.5f);
    store->SetString("one", "1");
    store->SetString("word", "abc");
    store->SetString("empty", "");
    store->SetLong("big", 3000000000);
    // Halves round to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4. Plain truncation
    // would give 3 for the second, and rounding up would give 3 for the first.
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetInt("b"), 4);
    EXPECT_TRUE(store->GetBool("one"));
    // An empty string is no array at all, rather than an array with one empty element.
    EXPECT_EQ(store->GetStringArray("empty"), std::nullopt);
    EXPECT_EQ(store->TryGetInt("word").error, ValueError::Format);
    // 3000000000 is beyond 2147483647, the largest 32-bit integer. The value itself is intact, as
    // the read as a long shows.
    EXPECT_EQ(store->TryGetInt("big").error, ValueError::Overflow);
    EXPECT_EQ(store->GetLong("big"), 3000000000);
    EXPECT_EQ(store->GetFloatOrDefault("absent", 1.5f), 1.5f);
    EXPECT_EQ(store->GetStringOrDefault("absent"), "");
    TestSupport::LogCapture log;
    // The same failure that TryGetInt reports as an error becomes 0 and a log line here, so a
    // caller of GetInt cannot tell it from a stored 0.
    EXPECT_EQ(store->GetInt("word"), 0);
    EXPECT_TRUE(log.Contains("[JSONLocalStorage] GetInt(\"word\")"));
}

TEST_F(SaveStoreTest, TheDigestCoversTheImportantKeysTheSaltAndTheDevice)
{
    auto store = Open("device-A");
    store->SetString(Keys::CURRENT_CHARACTER_KEY, "kodran");
    store->SetInt(Keys::COINS_KEY, 120);
    store->SetString(Keys::PLAYER_NAME, "Ana");
    // Five fields in a fixed order, each followed by a comma, then the salt and the device. A key
    // that is not set still keeps its place, which is why two commas stand together after kodran
    // and after Ana.
    const std::string expected =
        Util::SHA1Encode("kodran,,120,Ana,," + StorageSettings::SaveSalt() + "device-A");
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected);

    store->SetInt(Keys::MAXDIST_KEY, 900);
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected) << "not an important key";
    store->SetFloat(Keys::COINS_KEY, 121.0f);
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected) << "float writes do not hash";
    // The document says 121 while the digest was made for 120. Setting the integer 120 again makes
    // the two agree.
    EXPECT_FALSE(store->ValidateStorage());
    store->SetInt(Keys::COINS_KEY, 120);
    EXPECT_TRUE(store->ValidateStorage());
}

TEST_F(SaveStoreTest, ATamperedSaveIsSetAsideAndAnUnimportantEditIsNot)
{
    {
        auto store = Open();
        store->SetInt(Keys::COINS_KEY, 5);
        store->SetInt(Keys::MAXDIST_KEY, 10);
    }
    // The digest alone, as for a save without its checksum file beside it.
    std::filesystem::remove(path_.string() + ".sum");
    // The digest does not cover this key, so with the checksum file gone nothing is left to notice
    // the edit.
    EditFile("maxdist", 99999);
    auto edited = Open();
    EXPECT_TRUE(edited->ValidateStorage());
    EXPECT_EQ(edited->GetInt(Keys::MAXDIST_KEY), 99999);
    edited.reset();

    EditFile("coins", 999999);
    TestSupport::LogCapture log;
    auto tampered = Open();
    // The backup was made when the second set replaced the file written by the first, so it holds
    // coins 5 and no distance.
    EXPECT_EQ(tampered->GetInt(Keys::COINS_KEY), 5) << "the edit is set aside for the last good save";
    EXPECT_TRUE(tampered->ValidateStorage());
    EXPECT_TRUE(log.Contains("its digest does not match"));
    EXPECT_FALSE(log.Contains(StorageSettings::SaveSalt())) << "the salt is never logged";

    tampered->SetFloat(Keys::COINS_KEY, 6.0f);  // a float write leaves the digest stale
    EXPECT_FALSE(tampered->ValidateStorage());
    EXPECT_TRUE(log.Contains("*** [Secured Storage] ERROR - Hash Mismatch ***"));
}

TEST_F(SaveStoreTest, ASaveCarriedToAnotherDeviceDoesNotValidate)
{
    Open("device-A")->SetInt(Keys::COINS_KEY, 5);
    EXPECT_TRUE(Open("device-A")->ValidateStorage());
    // The same file in both lines: only the device name at the end of the digested text differs.
    // Nothing here tells the store that its identifier is new, which would make it accept the
    // save.
    EXPECT_FALSE(Open("device-B")->ValidateStorage());
}

TEST_F(SaveStoreTest, DeletionsAndTheDigest)
{
    auto store = Open();
    store->SetInt(Keys::MAXDIST_KEY, 1);
    // The distance is not an important key, so writing it alone creates no digest.
    EXPECT_FALSE(store->HasKey(Keys::HASH_KEY));
    store->DeleteKey(Keys::XP_KEY);  // absent, but important: a fresh digest anyway
    EXPECT_TRUE(store->HasKey(Keys::HASH_KEY));
    EXPECT_TRUE(FileDocument(path_).contains("hash_key"));
    EXPECT_TRUE(store->ValidateStorage());

    // Planted beside the save so that DeleteAll has such a file to remove.
    WriteFile(folder_ / "someFileName", "x");
    TestSupport::LogCapture log;
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey(Keys::MAXDIST_KEY));
    // An empty store has no digest, and that counts as not valid. The save file itself stays,
    // holding an empty object.
    EXPECT_FALSE(store->ValidateStorage());
    EXPECT_EQ(FileDocument(path_), Json::object());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "someFileName"));
    EXPECT_TRUE(log.Contains("deleting opponents file "));
}

TEST_F(SaveStoreTest, AFailedRenameLeavesTheOldSaveIntact)
{
    auto io = std::make_shared<FailingRename>();
    auto store = Open("device-A", io);
    store->SetInt(Keys::COINS_KEY, 5);
    io->failRenames = true;
    TestSupport::LogCapture log;
    store->SetInt(Keys::COINS_KEY, 9);
    EXPECT_TRUE(log.Contains("[JSONLocalStorage] Error in WriteDataToFile - "));
    EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 9) << "the change is kept in memory";
    EXPECT_EQ(FileDocument(path_)["coins"], 5);
    // A second store on the same path sees what a restart would: 5 from the disk, although the
    // first store still has 9 in memory.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt(Keys::COINS_KEY), 5);
    EXPECT_TRUE(reopened->ValidateStorage());

    io->failRenames = false;
    // Each write puts down the whole document, so changing the distance also carries the coins
    // that failed to be saved.
    store->SetInt(Keys::MAXDIST_KEY, 1);
    EXPECT_EQ(FileDocument(path_)["coins"], 9) << "the next good write saves everything";
}

TEST_F(SaveStoreTest, AnUnreadableSaveIsRestoredFromTheBackupNotWiped)
{
    {
        auto store = Open();
        store->SetInt(Keys::COINS_KEY, 1);
        // Two writes are needed: the second turns the first into the backup. Reading 1 later
        // therefore proves that the backup was used, since the save held 2.
        store->SetInt(Keys::COINS_KEY, 2);
    }
    const std::string good = ReadFile(path_);
    // The cases fail at different stages: some do not parse once unscrambled, while the last is
    // sound JSON of the wrong kind.
    const struct {
        const char* what;
        std::string content;
    } broken[] = {
        {"torn", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not JSON after unscrambling", "hello there"},
        {"not an object", ROTSecuredLocalStorage::ROT47("[1,2]")},
    };
    for (const auto& b : broken) {
        WriteFile(path_, b.content);
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 1) << b.what << ": the previous good save";
        EXPECT_TRUE(store->ValidateStorage()) << b.what;
        EXPECT_TRUE(log.Contains("restored the backup")) << b.what;
    }

    // The bad file is not rotated over the good backup by the next write.
    WriteFile(path_, "garbage");
    // Opening already puts the backup back in the save's place, so the next write rotates a good
    // save with coins 1, not the garbage.
    auto store = Open();
    store->SetInt(Keys::MAXDIST_KEY, 3);
    EXPECT_EQ(FileDocument(path_)["coins"], 1);
    EXPECT_EQ(FileDocument(folder_ / (std::string(StorageSettings::kSaveFileName) + ".bak"))["coins"], 1);

    std::filesystem::remove(folder_ / (std::string(StorageSettings::kSaveFileName) + ".bak"));
    WriteFile(path_, "garbage");
    EXPECT_FALSE(Open()->HasKey(Keys::COINS_KEY)) << "without a backup the store starts empty";
}

TEST_F(SaveStoreTest, PoolThreadWritesRacingMainThreadWritesNeverTearTheFile)
{
    auto store = Open();
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::thread reader([&] {
        while (!done) {
            const std::string text = ReadFile(path_);
            // An empty read is passed over, since there is no save before the first write. Any
            // other text must be a whole document, so a reader that caught a half-written file
            // would fail here.
            if (!text.empty() && !Json::accept(ROTSecuredLocalStorage::ROT47(text))) {
                ++badReads;
            }
        }
    });
    // Makes the file several thousand bytes long, so that a write in place would leave more time
    // for a reader to see part of it.
    const std::string missionData(4000, 'm');
    std::thread pool([&] {
        for (int i = 0; i < 60; ++i) {
            store->SetString(Keys::CURRENT_MISSION_DATA, missionData + std::to_string(i));
        }
    });
    for (int i = 0; i < 60; ++i) {
        store->SetInt(Keys::COINS_KEY, i);
    }
    // The order matters: the reader has to watch until both writers are finished, and it leaves
    // its loop only once the flag is set, so joining it first would hang.
    pool.join();
    done = true;
    reader.join();
    EXPECT_EQ(badReads, 0);
    const Json doc = FileDocument(path_);
    // Both last values must be there. If one thread wrote from an old copy of the document, it
    // would drop the other's latest change.
    EXPECT_EQ(doc["coins"], 59);
    EXPECT_EQ(doc["curr_miss_data"], missionData + "59");
    EXPECT_TRUE(Open()->ValidateStorage());
}

TEST_F(SaveStoreTest, TheJsonExportEscapesItsValues)
{
    auto store = Open();
    store->SetString(Keys::PLAYER_NAME, "a\"b\\c\nd");
    store->SetInt(Keys::COINS_KEY, 7);
    store->SetFloat("speed", 1.5f);
    const std::string exported = store->GetSerializedDataJSON();
    ASSERT_TRUE(Json::accept(exported)) << exported;
    const Json doc = Json::parse(exported);
    EXPECT_EQ(doc["player_name"], "a\"b\\c\nd");
    EXPECT_EQ(doc["coins"], 7);
    EXPECT_EQ(doc["speed"], 1.5);
    // The export has its own layout with a space after the brace, so it is checked for being valid
    // JSON as well as for its start.
    EXPECT_EQ(exported.substr(0, 2), "{ ");
}

TEST_F(SaveStoreTest, BulkImportTypesEachValueAndSkipsMigrationKeys)
{
    auto store = Open();
    // Text that reads as a number is stored as one: "5" becomes an integer and "1.5" a float,
    // while "hello" stays text and the 7 is kept. The last two keys are left out whatever their
    // values are.
    EXPECT_TRUE(store->DeserializeData(
        Json::parse(R"({"a":"5","b":"1.5","c":"hello","d":7,"facebook_user_id":"42","gcm_token":"t"})")));
    EXPECT_TRUE(store->Get("a")->is_number_integer());
    EXPECT_TRUE(store->Get("b")->is_number_float());
    EXPECT_TRUE(store->Get("c")->is_string());
    EXPECT_EQ(store->GetInt("d"), 7);
    EXPECT_FALSE(store->HasKey("facebook_user_id"));
    EXPECT_FALSE(store->HasKey("gcm_token"));
}

TEST_F(SaveStoreTest, Base64FormsRoundTrip)
{
    const std::string text = "save \xC3\xA9 {\"a\":1}";
    const std::string encoded = ROTSecuredLocalStorage::Encode(text);
    EXPECT_EQ(ROTSecuredLocalStorage::Decode(encoded), text);
    // Text that is not Base64 gives no value, which a caller can tell from the empty string that
    // empty input decodes to.
    EXPECT_EQ(ROTSecuredLocalStorage::Decode("%%%"), std::nullopt);
    EXPECT_EQ(ROTSecuredLocalStorage::Decode(""), "");
}

TEST(LocalStorageInstanceTest, TheGameStoreLivesInThePersistentFolder)
{
    LocalStorage::ResetInstance();
    LocalStorage::Instance().SetInt("probe", 1);
    EXPECT_TRUE(std::filesystem::exists(TestSupport::Persistent() / std::string(StorageSettings::kSaveFileName)));
    EXPECT_EQ(&LocalStorage::Instance(), &LocalStorage::Instance());
    // Drops the instance between the write and the read, so that the value has to come from the
    // file and not from memory.
    LocalStorage::ResetInstance();
    EXPECT_EQ(LocalStorage::Instance().GetInt("probe"), 1);
    // The persistent folder is shared with other tests, so the probe value is removed before the
    // instance is dropped.
    LocalStorage::Instance().DeleteAll();
    LocalStorage::ResetInstance();
}

TEST_F(SaveStoreTest, WritingAValueAlreadySavedLeavesTheFileAloneUntilAWriteHasFailed)
{
    auto io = std::make_shared<CountingIO>();
    auto store = Open("device-A", io);
    store->SetInt(Keys::COINS_KEY, 5);
    store->SetString(Keys::PLAYER_NAME, "Ada");
    const int afterFirst = io->writes;
    store->SetInt(Keys::COINS_KEY, 5);
    store->SetString(Keys::PLAYER_NAME, "Ada");
    EXPECT_EQ(io->writes, afterFirst);

    // The failed write leaves 7 in memory and 5 on disk. Comparing the repeated value with memory
    // alone would find no change, and the 7 would never be saved.
    io->failRenames = true;
    store->SetInt(Keys::COINS_KEY, 7);
    io->failRenames = false;
    // The file still says 5: the same 7 again must reach it.
    store->SetInt(Keys::COINS_KEY, 7);
    EXPECT_EQ(FileDocument(path_)["coins"], 7);
    EXPECT_TRUE(Open()->ValidateStorage());
}

namespace {

using SaveTestSupport::ScriptedIO;

// Two good generations on disk: the save (coins 2) and, one write older, its
// backup (coins 1), both signed on device-A.
class SaveRecoveryTest : public SaveTestSupport::SaveFolderTest {
protected:
    // Makes three writes, so the backup holds the name with coins 1 and the save has coins 2. The
    // store is closed before the files are read. A failed assertion here ends only this helper,
    // not the test that called it.
    void WriteTwoGenerations()
    {
        auto store = Open();
        store->SetString(Keys::PLAYER_NAME, "Ana");
        store->SetInt(Keys::COINS_KEY, 1);
        store->SetInt(Keys::COINS_KEY, 2);
        store.reset();
        goodSave_ = ReadFile(path_);
        goodBackup_ = ReadFile(backup_);
        ASSERT_EQ(FileDocument(backup_)["coins"], 1);
    }

    // The save with one member changed and signed again, so that only the
    // change itself can make it bad.
    std::string SignedWith(const std::string& key, const Json& value) const
    {
        // Starts from the save now on disk, so it has to be called while that is still the good
        // one, before a test overwrites it.
        Json doc = FileDocument(path_);
        doc[key] = value;
        doc["hash_key"] = Sign(doc, "device-A");
        return ROTSecuredLocalStorage::ROT47(doc.dump());
    }

    std::string goodSave_;
    std::string goodBackup_;
};

// The save's text with the digit after `near` replaced by `digit`, scrambled
// in place: one changed byte, as a bad sector or an editor would leave it.
std::string ChangeOneByte(std::string text, std::string_view near, char digit)
{
    // ROT47 works character by character, so scrambled text can be searched for a scrambled
    // pattern without unscrambling the whole. The pattern has to occur in the text, because the
    // changed byte is counted from the place where it is found.
    const std::size_t at = text.find(ROTSecuredLocalStorage::ROT47(near));
    text.at(at + near.size()) = ROTSecuredLocalStorage::ROT47(std::string(1, digit))[0];
    return text;
}

}  // namespace

TEST_F(SaveRecoveryTest, ABadSaveIsSetAsideAndTheBackupRestored)
{
    WriteTwoGenerations();
    const Json doc = FileDocument(path_);
    std::string hash = doc["hash_key"].get<std::string>();
    const auto withHash = [&](const std::string& h) {
        Json d = doc;
        d["hash_key"] = h;
        return ROTSecuredLocalStorage::ROT47(d.dump());
    };
    std::string flipped = hash;
    // Picks a different letter in either case, so the digest really changes and still is 40
    // lower-case hex digits: it can fail only by not matching.
    flipped[7] = flipped[7] == 'a' ? 'b' : 'a';
    std::string upper = hash;
    for (auto& c : upper) {
        // The cast comes first because toupper is undefined for a negative char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    Json unsigned_ = doc;
    unsigned_.erase("hash_key");

    const struct {
        const char* what;
        std::string content;
    } bad[] = {
        {"one byte of the coins changed", ChangeOneByte(goodSave_, "\"coins\":", '3')},
        {"one byte of the digest changed", withHash(flipped)},
        {"a digest that is not lower-case hex", withHash(upper)},
        {"a digest of the wrong length", withHash(hash.substr(0, 39))},
        {"important keys without a digest", ROTSecuredLocalStorage::ROT47(unsigned_.dump())},
        {"an object value", SignedWith("extra", Json::object())},
        {"an array value", SignedWith("extra", Json::array({1}))},
        {"a boolean value", SignedWith("extra", true)},
        {"a null value", SignedWith("extra", nullptr)},
        {"coins that are no integer", SignedWith("coins", "lots")},
        {"trophies beyond an integer", SignedWith("current_trophies", 99999999999)},
    };
    std::size_t setAside = 0;
    for (const auto& b : bad) {
        WriteFile(path_, b.content);
        // Both files are put back in each round, because the opening before it has replaced the
        // save with the backup.
        WriteFile(backup_, goodBackup_);
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 1) << b.what << ": the backup's coins";
        EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), "Ana") << b.what;
        EXPECT_TRUE(store->ValidateStorage()) << b.what;
        EXPECT_TRUE(log.Contains("[JSONLocalStorage]")) << b.what;
        EXPECT_TRUE(log.Contains("set aside")) << b.what << "\n" << log.All();
        EXPECT_TRUE(log.Contains("restored the backup")) << b.what;

        // Kept, byte for byte, under a name of its own; never deleted.
        const auto aside = SetAside();
        // Files set aside in earlier rounds stay in the folder, so the expected number grows by
        // one each time. Two rounds sharing a name would lose a file and fail here.
        ASSERT_EQ(aside.size(), ++setAside) << b.what;
        bool kept = false;
        for (const auto& p : aside) {
            // Looks through all the files set aside, so the test does not depend on how they are
            // named or listed.
            kept = kept || ReadFile(p) == b.content;
        }
        EXPECT_TRUE(kept) << b.what;
        // The restored backup is the save now, without waiting for a change.
        EXPECT_EQ(FileDocument(path_)["coins"], 1) << b.what;
        EXPECT_EQ(ReadFile(backup_), goodBackup_) << b.what << ": the backup is left as it was";
    }
}

TEST_F(SaveRecoveryTest, TheBackupStandsInForAMissingSaveAndIsSetAsideWhenBadToo)
{
    WriteTwoGenerations();
    std::filesystem::remove(path_);
    {
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 1) << "a missing save is not a first run while a backup holds";
        EXPECT_TRUE(store->ValidateStorage());
        EXPECT_TRUE(log.Contains("restored the backup"));
        EXPECT_EQ(FileDocument(path_)["coins"], 1);
    }
    const std::string badSave = ROTSecuredLocalStorage::ROT47(R"({"coins":"lots"})");
    const struct {
        const char* what;
        bool saveThere;
    } cases[] = {{"a bad save and a bad backup", true}, {"no save and a bad backup", false}};
    for (const auto& c : cases) {
        // Clears what earlier cases left, so that the count below belongs to this case alone: two
        // files when both were bad, one when there was no save.
        for (const auto& p : SetAside()) {
            std::filesystem::remove(p);
        }
        std::filesystem::remove(path_);
        if (c.saveThere) {
            WriteFile(path_, badSave);
        }
        std::string badBackup = goodBackup_;
        // Losing the last three bytes takes the closing brace with them, so the backup no longer
        // parses.
        badBackup.resize(badBackup.size() - 3);
        WriteFile(backup_, badBackup);
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_FALSE(store->HasKey(Keys::COINS_KEY)) << c.what << ": nothing usable, so a first run";
        EXPECT_EQ(SetAside().size(), c.saveThere ? 2u : 1u) << c.what;
        EXPECT_FALSE(std::filesystem::exists(backup_)) << c.what;
        EXPECT_TRUE(log.Contains("starting empty")) << c.what << "\n" << log.All();
    }
}

TEST_F(SaveRecoveryTest, ASaveSignedWithALostIdentifierIsKeptAndSignedAgain)
{
    WriteTwoGenerations();
    TestSupport::LogCapture log;
    // The digest was made for device-A and cannot match. The flag makes the difference: with a new
    // identifier the mismatch is put down to the lost one, so the save is kept instead of being
    // set aside.
    auto store = Open("device-new", SaveFileIO::Default(), /*identifierIsNew=*/true);
    EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 2) << "the newest save, not the backup";
    EXPECT_TRUE(store->ValidateStorage());
    EXPECT_TRUE(SetAside().empty());
    EXPECT_TRUE(log.Contains("re-signed"));
    const Json onDisk = FileDocument(path_);
    // The new digest is on the disk straight after opening, before any value has been set.
    EXPECT_EQ(onDisk["hash_key"], Sign(onDisk, "device-new"));
    EXPECT_TRUE(Open("device-new")->ValidateStorage()) << "and it loads as the device's own from now on";
}

TEST_F(SaveRecoveryTest, TheDevicesOwnIdentifierFilesLostDoNotCostTheProfile)
{
    Engine::DeviceInfo::ResetCache();
    {
        // Given only a path, so the store finds the device's identifier by itself, which is what
        // this test is about.
        ROTSecuredLocalStorage store(path_);
        store.SetInt(Keys::COINS_KEY, 40);
    }
    std::filesystem::remove(TestSupport::Persistent() / "device_id");
    // Both copies have to go, or the identifier could be taken from the second one and nothing
    // would be lost.
    std::filesystem::remove(TestSupport::Persistent() / "device_id.bak");
    // Without this the identifier remembered in memory could still be used, and the missing files
    // would go unnoticed.
    Engine::DeviceInfo::ResetCache();
    ROTSecuredLocalStorage store(path_);
    EXPECT_EQ(store.GetInt(Keys::COINS_KEY), 40);
    EXPECT_TRUE(store.ValidateStorage());
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(SaveRecoveryTest, ASaveTheFileSystemWillNotReadIsNeverOverwritten)
{
    WriteTwoGenerations();
    const struct {
        const char* what;
        const char* unreadable;
        bool backupThere;
        // What a reader gets at opening: 1 when the backup could be read, and the default 0 when
        // nothing could.
        std::int32_t coins;
    } cases[] = {
        {"save unreadable, backup good", "save", true, 1},
        {"save unreadable, no backup", "save", false, 0},
        {"save unreadable, backup unreadable", "both", true, 0},
        {"save missing, backup unreadable", "backup", true, 0},
    };
    for (const auto& c : cases) {
        // For "save" only the first flag is true, for "backup" only the second, and "both" differs
        // from either word and so sets both.
        const bool saveUnreadable = std::string_view(c.unreadable) != "backup";
        const bool backupUnreadable = std::string_view(c.unreadable) != "save";
        if (saveUnreadable) {
            WriteFile(path_, goodSave_);
        } else {
            std::filesystem::remove(path_);
        }
        if (c.backupThere) {
            WriteFile(backup_, goodBackup_);
        } else {
            std::filesystem::remove(backup_);
        }
        auto io = std::make_shared<ScriptedIO>();
        if (saveUnreadable) {
            // Only the store's file layer refuses to read the file. The bytes on disk stay
            // readable to the test, which compares them at the end.
            io->MakeUnreadable(path_.filename().string());
        }
        if (backupUnreadable) {
            io->MakeUnreadable(backup_.filename().string());
        }
        {
            TestSupport::LogCapture log;
            auto store = Open("device-A", io);
            EXPECT_EQ(store->GetInt(Keys::COINS_KEY), c.coins) << c.what << ": what could be read";
            EXPECT_TRUE(log.Contains("Permission denied")) << c.what << ": the reason is logged";
            // A file that cannot be read may still hold a good profile, so the store stops saving
            // instead of starting a new one over it. That includes the case where the save is
            // missing and only the backup is unreadable.
            const auto health = store->Health();
            EXPECT_EQ(health.state, SaveHealth::NotSaving) << c.what;
            EXPECT_NE(health.reason.find("Permission denied"), std::string::npos) << c.what << health.reason;
            EXPECT_TRUE(store->TakeHealthNotice()) << c.what;
            EXPECT_FALSE(store->TakeHealthNotice()) << c.what << ": told once";
            store->SetInt(Keys::COINS_KEY, 77);
            store->SetString(Keys::PLAYER_NAME, "Bo");
            EXPECT_EQ(store->GetInt(Keys::COINS_KEY), 77) << c.what << ": the game goes on in memory";
            // Even an explicit wipe may not touch the disk in this state; it clears the values in
            // memory only.
            store->DeleteAll();
            EXPECT_FALSE(store->Flush(std::chrono::milliseconds(100))) << c.what;
        }
        // Checked after the store has closed, so a write made on closing would be counted too.
        EXPECT_EQ(io->Writes(), 0) << c.what << ": no write at all";
        EXPECT_EQ(std::filesystem::exists(path_), saveUnreadable) << c.what;
        if (saveUnreadable) {
            EXPECT_EQ(ReadFile(path_), goodSave_) << c.what;
        }
        if (c.backupThere) {
            EXPECT_EQ(ReadFile(backup_), goodBackup_) << c.what;
        }
        EXPECT_TRUE(SetAside().empty()) << c.what << ": nothing is set aside either";
    }
}

namespace {

// A played profile in two generations: the save (25 runs) and its backup
// (24 runs), with the checksum file the store wrote beside them.
class SaveChecksumTest : public SaveTestSupport::SaveFolderTest {
protected:
    // Has ten digits, which the damage tests rely on when they pick the last one by its position.
    static constexpr std::int64_t kInstalled = 1798442515;

    void WriteProgress()
    {
        // Four writes, the last two differing only in the number of runs, so reading 24 or 25
        // tells which file was loaded.
        auto store = Open();
        store->SetString(Keys::PLAYER_NAME, "Ana");
        store->SetLong(Keys::INSTALLED_DATE, kInstalled);
        store->SetInt(Keys::TOTAL_RUNS, 24);
        store->SetInt(Keys::TOTAL_RUNS, 25);
        store.reset();
        goodSave_ = ReadFile(path_);
        goodBackup_ = ReadFile(backup_);
        goodChecksum_ = ReadFile(checksum_);
        ASSERT_EQ(FileDocument(backup_)["total_runs"], 24);
    }

    // The files as WriteProgress left them, and nothing else.
    void PutBack()
    {
        // Removing the whole folder also clears files set aside and temporary files from the round
        // before. WriteProgress has to run first, since the contents come from what it kept.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        WriteFile(path_, goodSave_);
        WriteFile(backup_, goodBackup_);
        WriteFile(checksum_, goodChecksum_);
    }

    std::string goodSave_;
    std::string goodBackup_;
    std::string goodChecksum_;
};

// The save's bytes with the lowest bit of one byte flipped: the byte
// `offset` places into where the scrambled `near` first stands.
std::string FlipBit(std::string bytes, std::string_view near, std::size_t offset)
{
    const std::size_t at = bytes.find(ROTSecuredLocalStorage::ROT47(near));
    // Works on the scrambled byte, and the change carries through to the text: a '5' is stored as
    // 'd' (100), the flip makes it 'e' (101), and that reads as '6'. The offset counts from the
    // start of the pattern, which has to occur in the bytes.
    bytes.at(at + offset) = static_cast<char>(bytes.at(at + offset) ^ 1);
    return bytes;
}

}  // namespace

TEST_F(SaveChecksumTest, AFlippedBitTheDigestDoesNotCoverSetsTheSaveAsideForTheBackup)
{
    WriteProgress();
    const struct {
        const char* what;
        std::string damaged;
    } cases[] = {
        {"a counter's key name", FlipBit(goodSave_, "\"total_runs\"", 7)},         // total_quns
        {"the install date", FlipBit(goodSave_, "\"installed_date\":", 17 + 9)},  // ...516
        {"a counter's value", FlipBit(goodSave_, "\"total_runs\":", 13)},          // 15 runs
    };
    for (const auto& c : cases) {
        // Still a JSON object with a digest that matches: only its bytes tell.
        const std::string text = ROTSecuredLocalStorage::ROT47(c.damaged);
        // These three checks prove the premise: the damaged text still parses, really differs, and
        // keeps a digest that matches. Otherwise an older check could set the file aside and the
        // checksum would not be tested.
        ASSERT_TRUE(Json::accept(text)) << c.what;
        const Json doc = Json::parse(text);
        ASSERT_NE(doc, FileDocument(path_)) << c.what;
        ASSERT_EQ(doc["hash_key"], Sign(doc, "device-A")) << c.what;

        PutBack();
        WriteFile(path_, c.damaged);
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt(Keys::TOTAL_RUNS), 24) << c.what << ": the backup's runs";
        EXPECT_EQ(store->GetLong(Keys::INSTALLED_DATE), kInstalled) << c.what;
        EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), "Ana") << c.what;
        // The damaged key name would appear here if any part of the bad file had been loaded.
        EXPECT_FALSE(store->HasKey("total_quns")) << c.what;
        EXPECT_TRUE(store->ValidateStorage()) << c.what;
        EXPECT_TRUE(log.Contains("do not match their checksum")) << c.what << "\n" << log.All();
        EXPECT_TRUE(log.Contains("restored the backup")) << c.what;

        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(ReadFile(aside[0]), c.damaged) << c.what << ": kept byte for byte";
        EXPECT_EQ(FileDocument(path_)["total_runs"], 24) << c.what << ": the backup is the save again";
        EXPECT_EQ(ReadFile(backup_), goodBackup_) << c.what;
        store.reset();
        EXPECT_EQ(Open()->GetInt(Keys::TOTAL_RUNS), 24) << c.what << ": and loads as such next time";
        // The second opening sets nothing more aside, so the restored save passes the checks by
        // itself.
        EXPECT_EQ(SetAside().size(), 1u) << c.what;
    }
}

TEST_F(SaveChecksumTest, ASaveFromBeforeTheChecksumLoadsOnItsDigestAndGainsOneAtItsNextWrite)
{
    WriteProgress();
    // Without its checksum file the save looks like one written before there were checksums.
    std::filesystem::remove(checksum_);
    {
        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt(Keys::TOTAL_RUNS), 25);
        EXPECT_TRUE(SetAside().empty());
        // A missing checksum file is a normal state and earns no complaint in the log.
        EXPECT_FALSE(log.Contains("checksum")) << log.All();
        EXPECT_FALSE(std::filesystem::exists(checksum_)) << "loading writes nothing";
        store->SetInt(Keys::MAXDIST_KEY, 300);
    }
    const auto checksum = SaveChecksum::Parse(ReadFile(checksum_));
    // Parse gives nothing for text it does not accept, so this has to stop the test before the
    // value is used.
    ASSERT_TRUE(checksum);
    EXPECT_TRUE(checksum->Vouches(SaveChecksum::Of(ReadFile(path_))));
    EXPECT_TRUE(checksum->Vouches(SaveChecksum::Of(ReadFile(backup_)))) << "the old save, loaded and rotated";

    // From now on damage the digest misses is seen.
    WriteFile(path_, FlipBit(ReadFile(path_), "\"total_runs\":", 13));
    auto store = Open();
    EXPECT_EQ(store->GetInt(Keys::TOTAL_RUNS), 25);
    EXPECT_FALSE(store->HasKey(Keys::MAXDIST_KEY)) << "the backup: the old save as it loaded";
    EXPECT_EQ(SetAside().size(), 1u);
}

TEST_F(SaveChecksumTest, AChecksumFileThatIsGoneDamagedOrStaleNeverCostsAGoodSave)
{
    WriteProgress();
    // A well-formed checksum that matches neither the save nor the backup. In the flipped-bit test
    // it still matched the backup, which pointed to the save as the damaged file; here it gives no
    // such hint, and the digest decides.
    SaveChecksum stale;
    stale.Add(SaveChecksum::Of("another save"));
    std::string flipped = goodChecksum_;
    flipped[3] = static_cast<char>(flipped[3] ^ 1);
    const struct {
        const char* what;
        // No value and an empty string are different cases: the first removes the file, the second
        // leaves one of zero bytes.
        std::optional<std::string> content;  // nothing: no file
        bool unreadable = false;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"torn", goodChecksum_.substr(0, goodChecksum_.size() / 2)},
        {"one bit flipped", flipped},
        {"sealed but for other files", stale.Text()},
        {"unreadable", goodChecksum_, true},
    };
    for (const auto& c : cases) {
        PutBack();
        if (c.content) {
            WriteFile(checksum_, *c.content);
        } else {
            std::filesystem::remove(checksum_);
        }
        auto io = std::make_shared<ScriptedIO>();
        if (c.unreadable) {
            io->MakeUnreadable(checksum_.filename().string());
        }
        TestSupport::LogCapture log;
        auto store = Open("device-A", io);
        EXPECT_EQ(store->GetInt(Keys::TOTAL_RUNS), 25) << c.what << ": the newest save";
        EXPECT_TRUE(SetAside().empty()) << c.what;
        EXPECT_EQ(ReadFile(path_), goodSave_) << c.what;
        // Unlike an unreadable save, an unreadable checksum file does not stop the saving, as it
        // holds nothing of the player's.
        EXPECT_EQ(store->Health().state, SaveHealth::Saving) << c.what;

        // This write replaces the bad or missing checksum file, including the one that could not
        // be read, and the new one has to cover the backup as well as the save.
        store->SetInt(Keys::TOTAL_RUNS, 26);
        const auto mended = SaveChecksum::Parse(ReadFile(checksum_));
        ASSERT_TRUE(mended) << c.what << ": the next write puts a good one down";
        EXPECT_TRUE(mended->Vouches(SaveChecksum::Of(ReadFile(path_)))) << c.what;
        EXPECT_TRUE(mended->Vouches(SaveChecksum::Of(ReadFile(backup_)))) << c.what;
    }
}

namespace {

// Does nothing more to the disk after `steps` changes, as a kill would:
// every later write, rename, removal or flush fails and changes nothing.
class CrashingIO : public SaveFileIO {
public:
    // Takes the number of changes that may still succeed; with 0 the first one already fails.
    // Reading is not overridden, so a store can still load its files after the stop.
    explicit CrashingIO(int steps) : left_(steps) {}

    std::error_code WriteDurably(const std::filesystem::path& path, std::string_view bytes) override
    {
        // Asks for a step before doing anything, so a refused call leaves the disk as it was. The
        // other overrides follow the same pattern.
        return Step() ? SaveFileIO::WriteDurably(path, bytes) : Dead();
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return Step() ? SaveFileIO::Rename(from, to) : Dead();
    }
    std::error_code KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return Step() ? SaveFileIO::KeepCopy(from, to) : Dead();
    }
    std::error_code Remove(const std::filesystem::path& path) override
    {
        return Step() ? SaveFileIO::Remove(path) : Dead();
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override
    {
        return Step() ? SaveFileIO::SyncFolder(folder) : Dead();
    }

    bool crashed() const { return crashed_; }

private:
    bool Step()
    {
        // The mark is set when a change is refused, not when the last allowed one is used up. A
        // write with exactly as many changes as allowed therefore counts as complete. The counter
        // stays at 0, so later calls are refused too.
        if (left_ == 0) {
            crashed_ = true;
            return false;
        }
        --left_;
        return true;
    }
    static std::error_code Dead() { return std::make_error_code(std::errc::io_error); }

    int left_;
    bool crashed_ = false;
};

}  // namespace

TEST_F(SaveChecksumTest, AKillAtAnyStepOfAWriteLeavesFilesTheChecksumVouchesFor)
{
    WriteProgress();
    bool wholeWriteRan = false;
    // Each round allows one change more, which moves the kill one step further through the write.
    // The loop ends with the first round in which nothing was refused, and the limit of 40 keeps
    // it from running on if that never happens.
    for (int steps = 0; steps < 40 && !wholeWriteRan; ++steps) {
        SCOPED_TRACE("killed after " + std::to_string(steps) + " changes to the disk");
        PutBack();
        auto io = std::make_shared<CrashingIO>(steps);
        {
            TestSupport::LogCapture quiet;
            auto store = Open("device-A", io);
            store->SetInt(Keys::TOTAL_RUNS, 26);
            // Read while the store is still open, so it covers the opening and the set but not the
            // closing.
            wholeWriteRan = !io->crashed();
        }
        const std::string save = ReadFile(path_);
        const auto checksum = SaveChecksum::Parse(ReadFile(checksum_));
        ASSERT_TRUE(checksum) << "the checksum file is replaced whole or not at all";
        // This holds at each step because the checksum that covers both the new save and the files
        // it replaces is in place before they are renamed. Were the save renamed first, a kill in
        // between would leave a file the checksum does not know.
        EXPECT_TRUE(checksum->Vouches(SaveChecksum::Of(save)));
        EXPECT_TRUE(checksum->Vouches(SaveChecksum::Of(ReadFile(backup_))));

        // The save on disk, old or new, loads as it stands.
        const Json onDisk = Json::parse(ROTSecuredLocalStorage::ROT47(save));
        EXPECT_TRUE(onDisk["total_runs"] == 25 || onDisk["total_runs"] == 26) << onDisk.dump();
        TestSupport::LogCapture log;
        auto store = Open();
        // Whichever version is on disk has to load directly. Going back to the backup, or setting
        // a file aside, would mean that the kill had cost a good save.
        EXPECT_EQ(store->GetInt(Keys::TOTAL_RUNS), onDisk["total_runs"].get<int>());
        EXPECT_TRUE(SetAside().empty()) << log.All();
        EXPECT_FALSE(log.Contains("restored the backup")) << log.All();
    }
    // Reaching the limit without a complete write would mean that the later steps were never
    // tried, so that counts as a failure.
    EXPECT_TRUE(wholeWriteRan) << "the write has more steps than the test tries";
}
