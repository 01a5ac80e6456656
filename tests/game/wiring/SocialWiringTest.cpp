#include "game/wiring/SocialWiring.h"

#include <gtest/gtest.h>

TEST(SocialWiringTest, TheTokenGoesToTheServerOnlyOverHttps)
{
    struct Case {
        const char* url;
        bool sent;
    };
    for (const Case c : {Case{"https://api.kodran.example", true}, Case{"http://127.0.0.1:8080", false},
                         Case{"HTTPS-looking://x", false}, Case{"", false}, Case{nullptr, false}}) {
        EXPECT_EQ(SocialWiring::MaySendToken(c.url), c.sent) << (c.url ? c.url : "null");
    }
}
