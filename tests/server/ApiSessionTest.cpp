// The session state that the client's reply rules change.

#include "server/ApiSession.h"

#include <gtest/gtest.h>

namespace {

using Orvel::Api::ApiSession;

// The session state is static and outlives each test, so it is reset on both sides: before,
// against what others left, and after, against what this one leaves.
class ApiSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ApiSession::ResetForTests(); }
    void TearDown() override { ApiSession::ResetForTests(); }
};

TEST_F(ApiSessionTest, AConflictIsAnnouncedOnceUntilANewSessionComes)
{
    int conflicts = 0;
    // Without a handler nothing is marked, so a later handler still hears of one.
    ApiSession::RaiseOnSessionConflict();
    EXPECT_FALSE(ApiSession::IsSessionConflicted());

    const auto id = ApiSession::AddOnSessionConflict([&] { ++conflicts; });
    ApiSession::SetSessionId("s-1");
    ApiSession::RaiseOnSessionConflict();
    ApiSession::RaiseOnSessionConflict();
    EXPECT_EQ(conflicts, 1);
    // Reporting a conflict also ends the session it was raised for.
    EXPECT_FALSE(ApiSession::IsSessionValid());

    // An empty id is no new session.
    ApiSession::SetSessionId("");
    ApiSession::RaiseOnSessionConflict();
    EXPECT_EQ(conflicts, 1);

    ApiSession::SetSessionId("s-2");
    ApiSession::RaiseOnSessionConflict();
    EXPECT_EQ(conflicts, 2);

    ApiSession::Remove(id);
    ApiSession::SetSessionId("s-3");
    // The new id would allow another report, but the removed handler must not hear it.
    ApiSession::RaiseOnSessionConflict();
    EXPECT_EQ(conflicts, 2);
}

TEST_F(ApiSessionTest, ExpiryClearsTheSessionAndAHandlerMayUnsubscribeItself)
{
    int expired = 0;
    // Declared before the handler that captures it, because the id is known only once the
    // subscription returns.
    ApiSession::HandlerId self = 0;
    self = ApiSession::AddOnSessionExpired([&] {
        ++expired;
        // The handler leaves the list while it is being called, so raising the event has to cope
        // with that list changing under it.
        ApiSession::Remove(self);
    });
    ApiSession::SetSessionId("s-1");
    const auto received = ApiSession::SessionReceivedTime();
    EXPECT_GT(received, std::chrono::system_clock::time_point::min());
    ApiSession::RaiseSessionExpiredEvent();
    ApiSession::RaiseSessionExpiredEvent();
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(ApiSession::IsSessionValid());

    ApiSession::ClearSession();
    // The earliest time point stands for no session received.
    EXPECT_EQ(ApiSession::SessionReceivedTime(), std::chrono::system_clock::time_point::min());
}

}  // namespace
