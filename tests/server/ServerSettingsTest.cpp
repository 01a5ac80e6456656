// Where the game server is and what it shares with the game
// (server/ServerSettings.h): read from a settings document and the
// environment, checked before use, handed to the client, never shown.

#include "server/ApiClient.h"
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Engine::Json;
using Orvel::Api::ApiClient;
using Orvel::Api::ServerSettings;

namespace {

// The environment variables and the current settings belong to the whole process. Both are cleared
// on either side of a test, so a value exported in the developer's shell or left by another test
// can't change a result.
class ServerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::unsetenv(ServerSettings::kUrlVariable);
        ::unsetenv(ServerSettings::kSaltVariable);
        ServerSettings::ResetForTests();
    }
    void TearDown() override
    {
        ::unsetenv(ServerSettings::kUrlVariable);
        ::unsetenv(ServerSettings::kSaltVariable);
        ServerSettings::ResetForTests();
    }
};

}  // namespace

TEST_F(ServerSettingsTest, TheGamesOwnValuesAreTheDefaultsAndNoServerIsSet)
{
    const ServerSettings& s = ServerSettings::Current();
    EXPECT_EQ(s.applicationId, "kodran3d");
    EXPECT_EQ(s.applicationVersion, "1.02");
    EXPECT_EQ(s.publisher, "tesmar");
    EXPECT_TRUE(s.baseUrl.empty());
    // The client keeps its own copy of the settings, which is checked separately: it too has no
    // address before anything is applied.
    EXPECT_TRUE(ApiClient::settings().baseUrl.empty());
}

TEST_F(ServerSettingsTest, TheEnvironmentOverridesTheDocumentAndApplyingReachesTheClient)
{
    // The salt appears both here and in the environment, where "envsalt" must win over "docsalt".
    // Address and publisher have no variable set, so the document's values stand.
    const Json doc = Json::parse(R"({"server_url":"http://127.0.0.1:9000/","server_salt":"docsalt","publisher":"p2"})");
    ::setenv(ServerSettings::kSaltVariable, "envsalt", 1);
    // Reading just returns settings and an error text; the client sees them when Apply is called.
    // An empty error text means success in both calls.
    const ServerSettings::Read read = ServerSettings::ReadFrom(&doc);
    ASSERT_EQ(read.error, "");
    // The trailing slash would double up before every path.
    EXPECT_EQ(read.settings.baseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(read.settings.secret, "envsalt");
    EXPECT_EQ(read.settings.publisher, "p2");
    ASSERT_EQ(ServerSettings::Apply(read.settings), "");
    EXPECT_EQ(ApiClient::settings().baseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(ApiClient::settings().secret, "envsalt");
}

TEST_F(ServerSettingsTest, ABadValueIsRefusedWithoutShowingItAndTheOldSettingsStay)
{
    ServerSettings good;
    good.baseUrl = "http://127.0.0.1:9000";
    good.secret = "goodsalt";
    ASSERT_EQ(ServerSettings::Apply(good), "");

    // The member column is the text the error must contain. The last document is an array, which
    // has no member to blame, so its error has to say what is wrong with the whole.
    const struct {
        const char* document;
        const char* member;
    } cases[] = {
        {R"({"server_url":"ftp://example"})", "server_url"},
        {R"({"server_url":"http://a b"})", "server_url"},
        {R"({"server_salt":"s\u00e9cret"})", "server_salt"},
        {R"({"server_salt":"two words"})", "server_salt"},
        {R"({"application_id":""})", "application_id"},
        {R"({"server_url":5})", "server_url"},
        {R"([1])", "not an object"},
    };
    for (const auto& c : cases) {
        const Json doc = Json::parse(c.document);
        const ServerSettings::Read read = ServerSettings::ReadFrom(&doc);
        EXPECT_NE(read.error.find(c.member), std::string::npos) << c.document << ": " << read.error;
        // "cret" is the plain tail of the salt that has an accented letter, so finding it would
        // mean the error quotes the refused value. The member's name, server_salt, doesn't contain
        // it.
        EXPECT_EQ(read.error.find("cret"), std::string::npos) << read.error;
    }
    // Differs from the accepted settings in the salt alone, so the space in it is the one possible
    // reason for the refusal. The client must then still hold "goodsalt".
    ServerSettings bad = good;
    bad.secret = "bad salt";
    EXPECT_NE(ServerSettings::Apply(bad), "");
    EXPECT_EQ(ApiClient::settings().secret, "goodsalt");
}

TEST_F(ServerSettingsTest, TheDescriptionSaysWhetherASaltIsSetButNeverWhichOne)
{
    ServerSettings s;
    s.baseUrl = "http://127.0.0.1:9000";
    s.secret = "verysecretsalt";
    const std::string text = s.Describe();
    EXPECT_EQ(text.find("verysecretsalt"), std::string::npos) << text;
    // The marker takes the place of the salt, while the address is printed as it is.
    EXPECT_NE(text.find("<set>"), std::string::npos) << text;
    EXPECT_NE(text.find("127.0.0.1:9000"), std::string::npos) << text;
}
