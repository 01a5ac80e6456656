#include "platform/engine/DeviceInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::DeviceInfo;

namespace {

std::filesystem::path IdFile() { return Engine::Application::persistentDataPath() / "device_id"; }

std::string ReadIdFile()
{
    std::ifstream in(IdFile());
    std::string s;
    std::getline(in, s);
    return s;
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
    DeviceInfo::ResetCache();
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST(DeviceInfoTest, CorruptOrMissingFileMakesANewIdentifier)
{
    const std::string old = DeviceInfo::deviceUniqueIdentifier();
    for (const std::string& content : {std::string("not an id"), old.substr(0, 31), std::string(32, 'G'), std::string()}) {
        {
            std::ofstream out(IdFile(), std::ios::trunc);
            out << content;
        }
        DeviceInfo::ResetCache();
        const std::string made = DeviceInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(LooksLikeId(made)) << made;
        EXPECT_NE(made, old);
        EXPECT_EQ(ReadIdFile(), made);
    }
    std::filesystem::remove(IdFile());
    DeviceInfo::ResetCache();
    EXPECT_TRUE(LooksLikeId(DeviceInfo::deviceUniqueIdentifier()));
    EXPECT_TRUE(std::filesystem::exists(IdFile()));
}

TEST(DeviceInfoTest, SystemFactsAreFilledOffAndroid)
{
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_EQ(DeviceInfo::operatingSystem().rfind("Linux ", 0), 0u) << DeviceInfo::operatingSystem();
    EXPECT_GT(DeviceInfo::systemMemorySize(), 0);
    EXPECT_FALSE(DeviceInfo::deviceName().empty());
    EXPECT_FALSE(DeviceInfo::isAndroid());

    const int w = Engine::Screen::width;
    Engine::Screen::width = 1080;
    EXPECT_EQ(DeviceInfo::screenWidth(), 1080);
    EXPECT_EQ(DeviceInfo::screenHeight(), Engine::Screen::height);
    Engine::Screen::width = w;
}
