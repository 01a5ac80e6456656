#include "framework/storage/ROTSecuredLocalStorage.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/StorageSettings.h"
#include "framework/util/Util.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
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
        static int counter = 0;
        folder_ = TestSupport::Persistent() / ("store-" + std::to_string(++counter));
        std::filesystem::create_directories(folder_);
        path_ = folder_ / std::string(StorageSettings::kSaveFileName);
    }

    std::unique_ptr<ROTSecuredLocalStorage> Open(std::string device = "device-A",
                                                 std::shared_ptr<SaveFileIO> io = SaveFileIO::Default())
    {
        return std::make_unique<ROTSecuredLocalStorage>(path_, std::move(io), [device] { return device; });
    }

    Json FileDocument(const std::filesystem::path& path) const
    {
        return Json::parse(ROTSecuredLocalStorage::ROT47(ReadFile(path)));
    }

    // Rewrites one member of the save by hand, scrambled again.
    void EditFile(const std::string& key, const Json& value) const
    {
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
    EXPECT_EQ(doc["hash_key"].get<std::string>().size(), 40u);
}

TEST_F(SaveStoreTest, EveryValueTypeAndAUtf8NameSurviveARestart)
{
    const std::string name = "Kodr\xC3\xA1n \xF0\x9F\x8F\x83 \"quoted\"";
    {
        auto store = Open();
        store->SetInt("i", -42);
        store->SetLong("l", 9007199254740993);
        store->SetFloat("f", 0.1f);
        store->SetFloat("h", 2.5f);
        store->SetString(Keys::PLAYER_NAME, name);
        store->SetBool("t", true);
        store->SetBool("n", false);
        store->SetStringArray("arr", {"x", "", "y"});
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
    EXPECT_EQ(store->GetString("f"), "0.1");
    EXPECT_EQ(store->GetString(Keys::PLAYER_NAME), name);
    EXPECT_TRUE(store->GetBool("t"));
    EXPECT_FALSE(store->GetBool("n"));
    EXPECT_EQ(store->Get("t"), Json(1)) << "booleans are stored as integers";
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
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetInt("b"), 4);
    EXPECT_TRUE(store->GetBool("one"));
    EXPECT_EQ(store->GetStringArray("empty"), std::nullopt);
    EXPECT_EQ(store->TryGetInt("word").error, ValueError::Format);
    EXPECT_EQ(store->TryGetInt("big").error, ValueError::Overflow);
    EXPECT_EQ(store->GetLong("big"), 3000000000);
    EXPECT_EQ(store->GetFloatOrDefault("absent", 1.5f), 1.5f);
    EXPECT_EQ(store->GetStringOrDefault("absent"), "");
    TestSupport::LogCapture log;
    EXPECT_EQ(store->GetInt("word"), 0);
    EXPECT_TRUE(log.Contains("[JSONLocalStorage] GetInt(\"word\")"));
}

TEST_F(SaveStoreTest, TheDigestCoversTheImportantKeysTheSaltAndTheDevice)
{
    auto store = Open("device-A");
    store->SetString(Keys::CURRENT_CHARACTER_KEY, "kodran");
    store->SetInt(Keys::COINS_KEY, 120);
    store->SetString(Keys::PLAYER_NAME, "Ana");
    const std::string expected =
        Util::SHA1Encode("kodran,,120,Ana,," + StorageSettings::SaveSalt() + "device-A");
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected);

    store->SetInt(Keys::MAXDIST_KEY, 900);
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected) << "not an important key";
    store->SetFloat(Keys::COINS_KEY, 121.0f);
    EXPECT_EQ(store->GetString(Keys::HASH_KEY), expected) << "float writes do not hash";
    EXPECT_FALSE(store->ValidateStorage());
    store->SetInt(Keys::COINS_KEY, 120);
    EXPECT_TRUE(store->ValidateStorage());
}

TEST_F(SaveStoreTest, ATamperedSaveFailsValidationAndAnUnimportantEditDoesNot)
{
    {
        auto store = Open();
        store->SetInt(Keys::COINS_KEY, 5);
        store->SetInt(Keys::MAXDIST_KEY, 10);
    }
    EditFile("maxdist", 99999);
    EXPECT_TRUE(Open()->ValidateStorage());

    EditFile("coins", 999999);
    TestSupport::LogCapture log;
    auto tampered = Open();
    EXPECT_EQ(tampered->GetInt(Keys::COINS_KEY), 999999);
    EXPECT_FALSE(tampered->ValidateStorage());
    EXPECT_TRUE(log.Contains("*** [Secured Storage] ERROR - Hash Mismatch ***"));
    EXPECT_FALSE(log.Contains(StorageSettings::SaveSalt())) << "the salt is never logged";
}

TEST_F(SaveStoreTest, ASaveCarriedToAnotherDeviceDoesNotValidate)
{
    Open("device-A")->SetInt(Keys::COINS_KEY, 5);
    EXPECT_TRUE(Open("device-A")->ValidateStorage());
    EXPECT_FALSE(Open("device-B")->ValidateStorage());
}

TEST_F(SaveStoreTest, DeletionsAndTheDigest)
{
    auto store = Open();
    store->SetInt(Keys::MAXDIST_KEY, 1);
    EXPECT_FALSE(store->HasKey(Keys::HASH_KEY));
    store->DeleteKey(Keys::XP_KEY);  // absent, but important: a fresh digest anyway
    EXPECT_TRUE(store->HasKey(Keys::HASH_KEY));
    EXPECT_TRUE(FileDocument(path_).contains("hash_key"));
    EXPECT_TRUE(store->ValidateStorage());

    WriteFile(folder_ / "someFileName", "x");
    TestSupport::LogCapture log;
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey(Keys::MAXDIST_KEY));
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
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt(Keys::COINS_KEY), 5);
    EXPECT_TRUE(reopened->ValidateStorage());

    io->failRenames = false;
    store->SetInt(Keys::MAXDIST_KEY, 1);
    EXPECT_EQ(FileDocument(path_)["coins"], 9) << "the next good write saves everything";
}

TEST_F(SaveStoreTest, AnUnreadableSaveIsRestoredFromTheBackupNotWiped)
{
    {
        auto store = Open();
        store->SetInt(Keys::COINS_KEY, 1);
        store->SetInt(Keys::COINS_KEY, 2);
    }
    const std::string good = ReadFile(path_);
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
            if (!text.empty() && !Json::accept(ROTSecuredLocalStorage::ROT47(text))) {
                ++badReads;
            }
        }
    });
    const std::string missionData(4000, 'm');
    std::thread pool([&] {
        for (int i = 0; i < 60; ++i) {
            store->SetString(Keys::CURRENT_MISSION_DATA, missionData + std::to_string(i));
        }
    });
    for (int i = 0; i < 60; ++i) {
        store->SetInt(Keys::COINS_KEY, i);
    }
    pool.join();
    done = true;
    reader.join();
    EXPECT_EQ(badReads, 0);
    const Json doc = FileDocument(path_);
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
    EXPECT_EQ(exported.substr(0, 2), "{ ");
}

TEST_F(SaveStoreTest, BulkImportTypesEachValueAndSkipsMigrationKeys)
{
    auto store = Open();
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
    EXPECT_EQ(ROTSecuredLocalStorage::Decode("%%%"), std::nullopt);
    EXPECT_EQ(ROTSecuredLocalStorage::Decode(""), "");
}

TEST(LocalStorageInstanceTest, TheGameStoreLivesInThePersistentFolder)
{
    LocalStorage::ResetInstance();
    LocalStorage::Instance().SetInt("probe", 1);
    EXPECT_TRUE(std::filesystem::exists(TestSupport::Persistent() / std::string(StorageSettings::kSaveFileName)));
    EXPECT_EQ(&LocalStorage::Instance(), &LocalStorage::Instance());
    LocalStorage::ResetInstance();
    EXPECT_EQ(LocalStorage::Instance().GetInt("probe"), 1);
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

    io->failRenames = true;
    store->SetInt(Keys::COINS_KEY, 7);
    io->failRenames = false;
    // The file still says 5: the same 7 again must reach it.
    store->SetInt(Keys::COINS_KEY, 7);
    EXPECT_EQ(FileDocument(path_)["coins"], 7);
    EXPECT_TRUE(Open()->ValidateStorage());
}
