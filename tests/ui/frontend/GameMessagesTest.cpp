// The shared fixed texts: read by name from the built-in resources, in the
// language the player chose at the moment of the read.

#include "ui/frontend/GameMessages.h"

#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class GameMessagesTest : public TestSupport::ProfileTest {
protected:
    void SetUp() override
    {
        TestSupport::ProfileTest::SetUp();
        // The texts are held statically and so shared between tests; loading them again gives each
        // test the same start.
        GameMessages::Reload();
    }
};

TEST_F(GameMessagesTest, TheTextsScreensReadAreTheirOwnInBothLanguages)
{
    struct Case {
        const char* name;
        // A pointer to the accessor, not a stored text, so each pass of the loop reads again under
        // the language just set.
        std::string (*read)();
        const char* text;
    };
    // The name is the key in the resource and need not match the accessor's spelling: the offer
    // text has two underscores and a trailing one in its key. "OK" and "Ok" are separate texts
    // that differ only in case.
    const Case cases[] = {
        {"No_Internet_Header", &GameMessages::No_Internet_Header, "No Internet"},
        {"NO_INTERNET_MESSAGE", &GameMessages::NO_INTERNET_MESSAGE, "You are not connected to the internet!"},
        {"NAME_UPDATING", &GameMessages::NAME_UPDATING, "Updating Name"},
        {"OK", &GameMessages::OK, "OK"},
        {"Ok", &GameMessages::Ok, "Ok"},
        {"YES", &GameMessages::YES, "YES"},
        {"NO", &GameMessages::NO, "NO"},
        {"Weak_network", &GameMessages::Weak_network, "Network Issue"},
        {"Weak_network__Cannot_load_offer_", &GameMessages::Weak_network_Cannot_load_offer,
         "Network Issue. Cannot load offer."},
        {"Okay", &GameMessages::Okay, "Okay"},
        {"NEW_VERSION_MESSAGE", &GameMessages::NEW_VERSION_MESSAGE,
         "Good news! \n\n A new version of the game is available.\n\n You must update to continue playing!"},
        {"Login", &GameMessages::Login, "Login"},
        {"Please_login_to_a_Google_Account_via_your_device_settings_",
         &GameMessages::Please_login_to_a_Google_Account_via_your_device_settings_,
         "Please login to a Google Account via your device settings."},
        {"Permission_Denied", &GameMessages::Permission_Denied,
         "Please restart the app and allow permissions to login"},
        {"DailyReward", &GameMessages::DailyReward, "Your daily reward is available! Claim it!"},
        {"FreeReward", &GameMessages::FreeReward, "Your free reward is available!"},
    };
    // Both passes expect the same text, so none of these may change with the language.
    for (const bool english : {true, false}) {
        PlayerProfile::SetIsLanguageEnglish(english);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " english" : " hinglish"));
            EXPECT_EQ(c.read(), c.text);
            EXPECT_EQ(GameMessages::Get(c.name), c.text);
        }
    }
}

TEST_F(GameMessagesTest, TwoLanguageTextsFollowTheChoiceAtEachRead)
{
    struct Case {
        const char* name;
        const char* english;
        const char* hinglish;
    };
    // Placeholders come back unfilled. Hinglish may reorder them, as in "Tumne {1} ko diya {0}",
    // so arguments have to be matched by number and not by position.
    const Case cases[] = {
        {"HIT", "hit", "Jhatka!"},
        {"YOU_VERB_OPPONENT", "You {0} {1}", "Tumne {1} ko diya {0}"},
        {"PLAYER1_SENT_2_DISTANCE_BACK_PORTAL", "{0} sent {1} {2:0.0}m back using a portal",
         "{0} ne {1} ko {2:0.0}m pichhe bheja"},
        {"YOU_SLOWED_TIME", "You slowed down time", "Tumne time rok diya."},
        {"PLAYER1_PUNCHED_2_AWAY", "{0} punched {1} away", "{0} ne {1} ko diya dhakka!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::SetIsLanguageEnglish(true);
        EXPECT_EQ(GameMessages::Get(c.name), c.english);
        PlayerProfile::SetIsLanguageEnglish(false);
        EXPECT_EQ(GameMessages::Get(c.name), c.hinglish);
        // The choice is Hinglish at this point, so the true argument must override it for this one
        // read.
        EXPECT_EQ(GameMessages::Get(c.name, true), c.english);
    }
    // An empty store reads Hinglish.
    EXPECT_EQ(GameMessages::HIT(), "Jhatka!");
}

TEST_F(GameMessagesTest, ASlightlyDifferentSpellingReachesTheSameText)
{
    // This key has a double underscore and a trailing one. The two spellings below drop one or
    // both of these and must still find it.
    const std::string text = GameMessages::Get("Weak_network__Cannot_load_offer_");
    EXPECT_EQ(GameMessages::Get("Weak_network_Cannot_load_offer"), text);
    EXPECT_EQ(GameMessages::Get("Weak_network_Cannot_load_offer_"), text);
    EXPECT_TRUE(GameMessages::Has("Weak_network_Cannot_load_offer"));
    // Case still tells texts apart.
    EXPECT_NE(GameMessages::FoldName("OK"), GameMessages::FoldName("Ok"));
    // "YES" exists but "Yes" does not, so the name itself comes back instead of the text in
    // capitals.
    EXPECT_EQ(GameMessages::Get("Yes"), "Yes");
}

TEST_F(GameMessagesTest, TextsKeepTheirOwnSpacesAndUnderscores)
{
    // The text ends in a space that trimming would lose. The next one has underscores in the text
    // itself, which must not be turned into spaces as if it were a name.
    EXPECT_EQ(GameMessages::Get("This_feature_unlocks_at_level_"), "This feature unlocks at level ");
    EXPECT_EQ(GameMessages::Get("UNLOCKS_AT_LEVEL"), "Unlocks_at_Level");
}

TEST_F(GameMessagesTest, AnUnknownNameReadsAsItself)
{
    EXPECT_FALSE(GameMessages::Has("NO_SUCH_TEXT"));
    // A missing text shows its own name instead of failing, so only Has can tell the two cases
    // apart.
    EXPECT_EQ(GameMessages::Get("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
    EXPECT_EQ(GameMessages::Get(""), "");
}

// Two names that fold alike would make one of them unreachable.
TEST_F(GameMessagesTest, EveryShippedNameFoldsToItsOwnKeyAndEveryHinglishTextHasAnEnglishOne)
{
    // A missing resource is recorded as a failure and then read as "{}", so the checks below still
    // run, on an empty object.
    const auto read = [](std::string_view resource) {
        const auto text = Engine::Resources::LoadText(resource);
        EXPECT_TRUE(text.has_value()) << resource;
        auto parsed = Engine::JsonIO::Parse(text.value_or("{}"));
        EXPECT_TRUE(parsed && parsed.value->is_object()) << resource;
        return parsed ? *parsed.value : Engine::Json::object();
    };
    const Engine::Json english = read(GameMessages::kEnglishResource);
    const Engine::Json hinglish = read(GameMessages::kHinglishResource);
    std::set<std::string> keys;
    for (const auto& [name, value] : english.items()) {
        // English must not be empty, while the Hinglish loop below asks only for a string.
        EXPECT_TRUE(value.is_string() && !value.get<std::string>().empty()) << name;
        // The insert reports false when an earlier name already folded to this key, so the name
        // printed is the later one of the pair.
        EXPECT_TRUE(keys.insert(GameMessages::FoldName(name)).second) << name;
    }
    // A loop over an empty object checks nothing and would pass; this floor catches that. Adding
    // texts is fine, but going below 186 fails.
    EXPECT_GE(keys.size(), 186u);
    // Checked in one direction only: an English text may lack a Hinglish one.
    for (const auto& [name, value] : hinglish.items()) {
        EXPECT_TRUE(english.contains(name)) << name;
        EXPECT_TRUE(value.is_string()) << name;
    }
}

}  // namespace
