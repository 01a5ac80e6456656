// Hostile files in a played home, then one launch of the real game: what
// became of the player's save. Bad content is set aside and the backup
// restored; a lost device identifier or checksum file costs nothing; a save
// the file system will not hand over is never overwritten.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::Json;

enum class Outcome {
    BackupRestored,  // the save holds the backup's profile
    ProfileKept,     // the save holds the same profile it held before
    LeftAlone,       // neither the save nor its backup was touched
};

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& home)> spoil;
    Outcome outcome;
    bool setAside = false;     // a "<save>.bad-*" file must be left behind
    bool newDeviceId = false;  // no copy of the identifier was left to repair it from
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// What the player would miss: counters a played run moves and the marks of
// the first run.
Json Profile(const Json& doc)
{
    Json out = Json::object();
    for (const char* key : {"installed_date", "total_runs", "dist_overall", "coins", "player_name", "unlocked_items"}) {
        const auto it = doc.find(key);
        out[key] = it == doc.end() ? Json() : *it;
    }
    return out;
}

// The save's JSON text with one edit made by hand, the digest left as it was.
void EditSaveText(const fs::path& home, const std::function<void(std::string&)>& edit)
{
    const auto bytes = e2e::ReadBytes(e2e::SavePath(home));
    ASSERT_TRUE(bytes);
    std::string text = ROTSecuredLocalStorage::ROT47(*bytes);
    edit(text);
    ASSERT_TRUE(e2e::WriteBytes(e2e::SavePath(home), ROTSecuredLocalStorage::ROT47(text)));
}

// Changes the first character after `marker` into another of its kind.
std::function<void(const fs::path&)> ChangeByteAfter(std::string marker)
{
    return [marker](const fs::path& home) {
        EditSaveText(home, [&](std::string& text) {
            const auto at = text.find(marker);
            ASSERT_NE(at, std::string::npos) << marker;
            char& c = text[at + marker.size()];
            c = (c == '9' || c == 'f' || c == 'z' || c == 'Z') ? static_cast<char>(c - 1) : static_cast<char>(c + 1);
        });
    };
}

// The save rewritten with a correct digest, so only the change is at fault.
std::function<void(const fs::path&)> ResignedWith(std::function<void(Json&)> change)
{
    return [change](const fs::path& home) {
        const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home));
        ASSERT_TRUE(save.good()) << save.why;
        Json doc = save.doc;
        change(doc);
        ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), doc, e2e::DeviceId(home)));
    };
}

void Remove(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

// A home two played launches old: runs ended, coins banked, a backup kept.
const fs::path& PlayedHome()
{
    static const fs::path home = [] {
        const fs::path h = e2e::FreshHome("hostile-played");
        std::string script;
        for (int s = 1; s < 20; ++s) {
            script += std::to_string(s) + ".0 swipe left\n" + std::to_string(s) + ".5 swipe right\n";
        }
        for (int i = 0; i < 2; ++i) {
            const e2e::GameSession played = e2e::PlayGame({.home = h, .frames = 700, .input = script, .stats = false});
            EXPECT_TRUE(played.exitedCleanly()) << played.log;
        }
        // Later progress in the save than in its backup, so that a restored
        // backup cannot pass for a kept save.
        const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(h), e2e::DeviceId(h));
        EXPECT_TRUE(save.good()) << save.why;
        Json doc = save.doc;
        doc["total_runs"] = e2e::Counter(doc, "total_runs") + 100;
        EXPECT_TRUE(e2e::WriteSignedSave(e2e::SavePath(h), doc, e2e::DeviceId(h)));
        return h;
    }();
    return home;
}

class SaveHostileFilesSlowTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(SaveHostileFilesSlowTest, TheNextLaunchKeepsTheProfile)
{
    const HostileCase& c = GetParam();
    const fs::path& played = PlayedHome();
    const fs::path home = e2e::FreshHome(std::string("hostile-") + c.name);
    fs::copy(played, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const std::string id = e2e::DeviceId(home);
    const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    const e2e::SaveFile backup = e2e::ReadSave(e2e::BackupPath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    ASSERT_TRUE(backup.good()) << backup.why;
    ASSERT_NE(Profile(save.doc), Profile(backup.doc));
    ASSERT_GE(e2e::Counter(save.doc, "total_runs"), 1) << "the played launches ended no run";
    ASSERT_GT(e2e::Counter(save.doc, "coins"), 500) << "the played launches banked no coins";
    const auto backupBytes = e2e::ReadBytes(e2e::BackupPath(home));

    c.spoil(home);
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) {
        return;
    }
    const bool saveWasDirectory = fs::is_directory(e2e::SavePath(home));
    const auto saveBytes = e2e::ReadBytes(e2e::SavePath(home));

    const e2e::GameSession launched = e2e::PlayGame({.home = home, .frames = 30});
    ::chmod(e2e::DataDir(home).c_str(), 0755);  // so the home can be cleared again
    ASSERT_TRUE(launched.exitedCleanly()) << launched.log;
    ASSERT_TRUE(launched.report) << "the launch did not run to its last frame: " << launched.reportError;
    const GameReport::Save& found = launched.report->save;
    EXPECT_EQ(found.firstRun, false) << "the profile was lost and a first run began";
    EXPECT_EQ(found.installedDate.value_or(-1), e2e::Counter(save.doc, "installed_date"))
        << "the profile was started afresh";

    const std::string idAfter = e2e::DeviceId(home);
    const e2e::SaveFile after = e2e::ReadSave(e2e::SavePath(home), idAfter);
    switch (c.outcome) {
    case Outcome::BackupRestored:
        EXPECT_EQ(idAfter, id);
        ASSERT_TRUE(after.good()) << after.why;
        EXPECT_EQ(Profile(after.doc), Profile(backup.doc));
        break;
    case Outcome::ProfileKept: {
        // The file itself is mended, not only readable through its copy.
        const std::string primary = e2e::ReadBytes(e2e::DeviceIdPath(home)).value_or("");
        EXPECT_EQ(primary.substr(0, primary.find('\n')), idAfter);
        EXPECT_EQ(idAfter == id, !c.newDeviceId);
        ASSERT_TRUE(after.good()) << after.why;
        EXPECT_EQ(Profile(after.doc), Profile(save.doc));
        break;
    }
    case Outcome::LeftAlone:
        EXPECT_EQ(fs::is_directory(e2e::SavePath(home)), saveWasDirectory);
        EXPECT_EQ(e2e::ReadBytes(e2e::SavePath(home)), saveBytes);
        EXPECT_EQ(e2e::ReadBytes(e2e::BackupPath(home)), backupBytes);
        break;
    }
    if (c.setAside) {
        EXPECT_FALSE(e2e::SetAsideSaves(home).empty()) << "the bad save was not kept aside";
    }
}

const HostileCase kCases[] = {
    {"coins_byte", ChangeByteAfter("\"coins\":"), Outcome::BackupRestored, true},
    {"player_name_byte", ChangeByteAfter("\"player_name\":\""), Outcome::BackupRestored, true},
    {"digest_byte", ChangeByteAfter("\"hash_key\":\""), Outcome::BackupRestored, true},
    // Bytes the digest does not cover: the checksum beside the save sees them.
    {"installed_date_byte", ChangeByteAfter("\"installed_date\":"), Outcome::BackupRestored, true},
    {"counter_name_byte", ChangeByteAfter("\"total_run"), Outcome::BackupRestored, true},
    {"counter_value_byte", ChangeByteAfter("\"total_runs\":"), Outcome::BackupRestored, true},
    // The checksum itself gone or damaged: the save is judged as before it.
    {"checksum_deleted", [](const fs::path& home) { Remove(e2e::ChecksumPath(home)); }, Outcome::ProfileKept},
    {"checksum_byte",
     [](const fs::path& home) {
         auto bytes = e2e::ReadBytes(e2e::ChecksumPath(home));
         ASSERT_TRUE(bytes && bytes->size() > 10);
         (*bytes)[10] = (*bytes)[10] == 'a' ? 'b' : 'a';
         ASSERT_TRUE(e2e::WriteBytes(e2e::ChecksumPath(home), *bytes));
     },
     Outcome::ProfileKept},
    {"coins_an_object", ResignedWith([](Json& doc) { doc["coins"] = Json{{"amount", 999999}}; }),
     Outcome::BackupRestored, true},
    // Past the reader's bound, yet well-formed and correctly signed.
    {"save_of_9_mb", ResignedWith([](Json& doc) { doc["padding"] = std::string(9u << 20, 'x'); }),
     Outcome::BackupRestored, true},
    {"save_deleted", [](const fs::path& home) { Remove(e2e::SavePath(home)); }, Outcome::BackupRestored},
    {"device_id_deleted", [](const fs::path& home) { Remove(e2e::DeviceIdPath(home)); }, Outcome::ProfileKept},
    {"device_id_torn",
     [](const fs::path& home) {
         const std::string id = e2e::DeviceId(home);
         ASSERT_TRUE(e2e::WriteBytes(e2e::DeviceIdPath(home), id.substr(0, id.size() / 2)));
     },
     Outcome::ProfileKept},
    {"device_id_and_copy_gone",
     [](const fs::path& home) {
         Remove(e2e::DeviceIdPath(home));
         Remove(e2e::DeviceIdCopyPath(home));
     },
     Outcome::ProfileKept, false, true},
    // A path that is there but cannot be read as a file, even by root.
    {"save_is_a_directory",
     [](const fs::path& home) {
         Remove(e2e::SavePath(home));
         fs::create_directory(e2e::SavePath(home));
     },
     Outcome::LeftAlone},
    {"read_only_data_folder",
     [](const fs::path& home) {
         if (::geteuid() == 0) {
             GTEST_SKIP() << "root writes into a read-only folder, so nothing here can refuse a write";
         }
         ::chmod(e2e::DataDir(home).c_str(), 0555);
     },
     Outcome::LeftAlone},
};

INSTANTIATE_TEST_SUITE_P(HostileFiles, SaveHostileFilesSlowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
