/*
 * Drives sign-in, sign-out and achievements of the Google Play hub against a scripted game service
 * client. A call goes to GameHubManager or straight to its hub, the hub asks the client, and the
 * answer changes the hub's state, then reaches the caller and the login listeners. Manager,
 * client, profile and server facade are process-wide, so the fixture resets them and adds its
 * listeners afterwards.
 */
#include "server/social/GameHubManager.h"

#include "framework/storage/LocalStorage.h"
#include "platform/sdk/gameservice/GameServiceClient.h"
#include "profile/PlayerProfile.h"
#include "server/QuormKodranTarvoApi.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using GameHub::GameHubState;

namespace {

// Gathers the hub's login and logout events in one list, so a test can check their order as well
// as their number.
class GooglePlayGameTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Sdk::GameServiceClient::ResetForTests();
        GameHubManager::ResetForTests();
        // Makes the manager believe it is online whatever the machine's real network; the
        // manager's reset comes before it.
        GameHubManager::reachable = [] { return true; };
        // A registered player whose server document the facade holds.
        PlayerProfile::SetPlayerId("p-42");
        LocalStorage::Instance().SetString("api_player", R"({"_id":"p-42","nm":"Mira"})");
        // Follows the writing of the player document, so that the facade starts over with it in
        // the save.
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        logins = hub().AddOnLogin([this](bool ok, const std::string&) { events.push_back(ok ? "in" : "failed"); });
        logouts = hub().AddOnLogout([this] { events.push_back("out"); });
    }
    void TearDown() override
    {
        GameHubManager::ResetForTests();
        Sdk::GameServiceClient::ResetForTests();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        EngineFixture::TearDown();
    }
    static GameHub::GooglePlayGame& hub() { return GameHubManager::GooglePlay(); }
    static Sdk::GameServiceClient& service() { return Sdk::GameServiceClient::Instance(); }

    std::vector<std::string> events;
    int logins = 0;
    int logouts = 0;
};

}  // namespace

TEST_F(GooglePlayGameTest, ASignInLeavesTheHubSignedInAndLinkedAndAnswersItsCallerOnce)
{
    std::vector<bool> answers;
    hub().Login([&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_EQ(hub().State(), GameHubState::Success);
    EXPECT_TRUE(hub().IsLinked());
    EXPECT_EQ(hub().Id(), service().behaviour.playerId);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The plugin's later sign-in events are no answer to that call.
    service().SignIn();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(events, (std::vector<std::string>{"in", "in"}));

    hub().Logout();
    EXPECT_EQ(hub().State(), GameHubState::LoggedOut);
    EXPECT_FALSE(hub().IsLinked());
    EXPECT_EQ(events.back(), "out");
}

TEST_F(GooglePlayGameTest, TheStatesOfASignInThatFailsOrIsAskedTwice)
{
    std::vector<std::function<void()>> held;
    // Holds the client's answers back, which keeps the hub in LoggingIn for the checks that
    // follow.
    service().post = [&](std::function<void()> answer) { held.push_back(std::move(answer)); };
    hub().Login({});
    hub().Login({});
    EXPECT_EQ(hub().State(), GameHubState::LoggingIn);
    // The second Login finds one under way and sends no request of its own.
    EXPECT_EQ(service().signInRequests(), 1);
    EXPECT_FALSE(hub().IsLinked());

    service().behaviour.acceptSignIn = false;
    std::vector<GameHubState> told;
    // Throws away the unanswered first sign-in. The state then has to be set back by hand, because
    // a hub still in LoggingIn would not send the new request.
    held.clear();
    hub().UpdateState(GameHubState::LoggedOut);
    hub().LoginForState([&](GameHubState s) { told.push_back(s); });
    for (auto& answer : held) {
        answer();
    }
    EXPECT_EQ(hub().State(), GameHubState::Failed);
    // The caller is told the final state alone, not LoggingIn on the way.
    EXPECT_EQ(told, std::vector<GameHubState>{GameHubState::Failed});
    EXPECT_EQ(events.back(), "failed");
}

TEST_F(GooglePlayGameTest, TheManagerSignsInOnlyOnlineAndWhenNobodyIs)
{
    struct Case {
        bool online;
        bool signedIn;
        int requests;
    };
    // Offline, nothing is sent; online with somebody signed in, nothing either; online with
    // nobody, one request goes out.
    for (const Case c : {Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
        Sdk::GameServiceClient::ResetForTests();
        GameHubManager::ResetForTests();
        GameHubManager::reachable = [c] { return c.online; };
        if (c.signedIn) {
            service().SignIn();
        }
        // Taken after the prepared sign-in, so that the request it may have counted isn't blamed
        // on the manager.
        const int before = service().signInRequests();
        bool called = false;
        GameHubManager::Login([&](GameHubState) { called = true; });
        EXPECT_EQ(service().signInRequests() - before, c.requests) << c.online << c.signedIn;
        // The callback runs just in the case that sends a request; the two skipped logins leave it
        // uncalled.
        EXPECT_EQ(called, c.requests == 1) << c.online << c.signedIn;
    }
}

TEST_F(GooglePlayGameTest, AchievementStepsAreRoundedHalvesToEven)
{
    hub().Login({});
    // 2.5 is the telling value: rounding halves up would give 3, while to even gives 2. For 3.5
    // both ways give 4, which in turn rules out simply cutting off the fraction.
    hub().UpdateAchievement("marathon", 2.5);
    hub().UpdateAchievement("collector", 3.5);
    EXPECT_EQ(service().stepsOf("marathon"), 2);
    EXPECT_EQ(service().stepsOf("collector"), 4);
    hub().Logout();
    // After the sign-out the unlock must not reach the service.
    hub().UnlockAchievement("rookie");
    EXPECT_FALSE(service().isUnlocked("rookie")) << "nobody signed in";
}
