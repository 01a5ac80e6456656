/*
 * Checks that the device identifier lasts across runs and that the system facts are filled in. The
 * identifier is kept in a primary file and a copy. The tests write chosen contents to both files,
 * call ResetCache to drop the value held in memory, and then see what the next read returns and
 * stores.
 */
#include "platform/engine/DeviceInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using Engine::DeviceInfo;

namespace {

std::filesystem::path IdFile() { return Engine::Application::persistentDataPath() / "device_id"; }
std::filesystem::path CopyFile() { return Engine::Application::persistentDataPath() / "device_id.bak"; }

// Returns the first line without its newline, so a stored "id\n" compares equal to the identifier.
// A missing file gives an empty string.
std::string ReadIdFile(const std::filesystem::path& path = IdFile())
{
    std::ifstream in(path);
    std::string s;
    std::getline(in, s);
    return s;
}

// No content deletes the file, while an empty string leaves an empty file; the cases need both
// states. The stream closes on return, so the text is on disk before the next read.
void PutIdFile(const std::filesystem::path& path, const std::optional<std::string>& content)
{
    if (!content) {
        std::filesystem::remove(path);
        return;
    }
    std::ofstream out(path, std::ios::trunc);
    out << *content;
}

bool LooksLikeId(const std::string& s)
{
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST(DeviceInfoTest, IdentifierSurvivesACacheResetThroughItsFile)
{
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeId(id)) << id;
    EXPECT_EQ(ReadIdFile(), id);
    // Without the reset the second call could answer from memory and prove nothing about the file.
    DeviceInfo::ResetCache();
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST(DeviceInfoTest, ALostOrTornIdentifierFileIsRepairedFromItsCopy)
{
    DeviceInfo::ResetCache();
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    // One digit short of 32, as after an interrupted write.
    const std::string torn = id.substr(0, 31);
    const struct {
        const char* what;
        std::optional<std::string> primary;  // nothing: the file is gone
        std::optional<std::string> copy;
        bool keepsTheIdentifier;
    } cases[] = {
        {"primary torn", torn, id + "\n", true},
        {"primary gone", std::nullopt, id + "\n", true},
        {"primary empty", std::string(), id + "\n", true},
        {"copy gone", id + "\n", std::nullopt, true},
        {"copy torn", id + "\n", torn, true},
        {"both unusable", std::string(32, 'G'), torn, false},
        {"both gone", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        PutIdFile(IdFile(), c.primary);
        PutIdFile(CopyFile(), c.copy);
        DeviceInfo::ResetCache();
        const std::string got = DeviceInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(LooksLikeId(got)) << c.what;
        // One good file is enough to keep the identifier. With both unusable, such as 32 letters G
        // beside a torn copy, a different one must be made.
        EXPECT_EQ(got == id, c.keepsTheIdentifier) << c.what;
        EXPECT_EQ(DeviceInfo::identifierIsNew(), !c.keepsTheIdentifier) << c.what;
        EXPECT_EQ(ReadIdFile(IdFile()), got) << c.what << ": the primary holds it";
        EXPECT_EQ(ReadIdFile(CopyFile()), got) << c.what << ": and so does the copy";
        if (!c.keepsTheIdentifier) {
            // The rest of the cases start from the identifier on disk.
            PutIdFile(IdFile(), got);
            PutIdFile(CopyFile(), got);
            DeviceInfo::ResetCache();
            EXPECT_FALSE(DeviceInfo::identifierIsNew()) << c.what << ": read back, it is no longer new";
            // Puts the first identifier back, so the replacement does not stay on disk after the
            // test.
            PutIdFile(IdFile(), id);
            PutIdFile(CopyFile(), id);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(IdFile().string() + ".tmp"));
}

TEST(DeviceInfoTest, SystemFactsAreFilledOffAndroid)
{
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    // rfind from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Linux ", 0), 0u) << DeviceInfo::operatingSystem();
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
    EXPECT_FALSE(DeviceInfo::deviceName().empty());
    EXPECT_FALSE(DeviceInfo::isAndroid());

    // The width is shared by the whole process, so it is put back at the end. The EXPECT checks do
    // not stop the test, which means the restore is reached even if one fails.
    const int w = Engine::Screen::width;
    Engine::Screen::width = 1080;
    EXPECT_EQ(DeviceInfo::screenWidth(), 1080);
    EXPECT_EQ(DeviceInfo::screenHeight(), Engine::Screen::height);
    Engine::Screen::width = w;
}
