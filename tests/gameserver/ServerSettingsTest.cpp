#include "gameserver/ServerSettings.h"

#include "support/ServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using gameserver_test::FreshFolder;

GameServer::SettingsResult WithConfig(const std::string& json, std::vector<std::string> flags = {})
{
    const auto folder = FreshFolder("settings");
    const auto file = folder / "server.json";
    std::ofstream(file) << json;
    std::vector<std::string> args{"--config", file.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    return GameServer::ParseServerSettings(args, "salt");
}

}  // namespace

// A server with no worker threads says it listens and never answers; one
// whose body limit is below a signed request refuses every request. The file
// is held to the bounds the flags are held to, and a refusal names the member.
TEST(ServerSettingsTest, AConfigFileValueOutsideTheFlagsBoundsIsRefusedByName)
{
    struct Case {
        const char* json;
        const char* named;  // empty: accepted
    };
    const Case cases[] = {
        {R"({"threads": 0})", "\"threads\" must be a whole number from 1 to 1024"},
        {R"({"threads": 1025})", "\"threads\""},
        {R"({"threads": -3})", "\"threads\""},
        {R"({"threads": 2.5})", "\"threads\""},
        {R"({"threads": "8"})", "\"threads\""},
        {R"({"maxBody": 0})", "\"maxBody\" must be a whole number from 1024"},
        {R"({"maxBody": 1023})", "\"maxBody\""},
        {R"({"maxDepth": 1})", "\"maxDepth\""},
        {R"({"port": 65536})", "\"port\""},
        // Would wrap into range if read straight into an int.
        {R"({"port": 4294967297})", "\"port\""},
        {R"({"threads": 18446744073709551615})", "\"threads\""},
        {R"({"threads": 1, "maxBody": 1024, "maxDepth": 2, "port": 0})", ""},
        {R"({"threads": 1024, "maxDepth": 64, "port": 65535})", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = WithConfig(c.json);
        if (*c.named == '\0') {
            EXPECT_TRUE(parsed) << c.json << ": " << parsed.error;
        } else {
            EXPECT_FALSE(parsed) << c.json;
            EXPECT_NE(parsed.error.find(c.named), std::string::npos) << c.json << ": " << parsed.error;
        }
    }
}

TEST(ServerSettingsTest, TheFileSetsWhatNoFlagOverridesAndFlagsKeepTheirBounds)
{
    const auto parsed = WithConfig(R"({"threads": 4, "maxBody": 4096, "maxDepth": 8})", {"--threads", "2"});
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.settings.threads, 2);
    EXPECT_EQ(parsed.settings.maxBodyBytes, 4096u);
    EXPECT_EQ(parsed.settings.maxPayloadDepth, 8);

    for (const char* bad : {"0", "1025", "-1", "x", "4 "}) {
        const auto refused = GameServer::ParseServerSettings({"--threads", bad}, "salt");
        EXPECT_FALSE(refused) << bad;
        EXPECT_NE(refused.error.find("--threads must be a whole number from 1 to 1024"), std::string::npos)
            << refused.error;
    }
    EXPECT_FALSE(GameServer::ParseServerSettings({"--max-body", "0"}, "salt"));
}
