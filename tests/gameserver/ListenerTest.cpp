#include "gameserver/Listener.h"

#include <thread>

#include <httplib.h>

#include "support/ServerFixture.h"
#include "wire/Payload.h"
#include "wire/SignedBody.h"

namespace gameserver_test {
namespace {

constexpr const char* kSalt = "testsalt0123456789abcde";

class ListenerTest : public ServerFixture {
protected:
    // Small limits, so the refusals are cheap to reach.
    virtual GameServer::ListenerSettings Limits() const
    {
        GameServer::ListenerSettings ls;
        ls.salt = kSalt;
        ls.threads = 4;
        ls.maxBodyBytes = 16 * 1024;
        ls.maxPayloadDepth = 8;
        return ls;
    }
    void SetUp() override
    {
        ServerFixture::SetUp();
        listener = std::make_unique<GameServer::Listener>(*service, Limits());
        std::string error;
        port = listener->Bind(error);
        ASSERT_GT(port, 0) << error;
        thread = std::thread([this] { listener->Run(); });
    }
    void TearDown() override
    {
        listener->Stop();
        thread.join();
    }

    httplib::Result Send(const std::string& path, const std::string& body)
    {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    Json Envelope(const httplib::Result& r)
    {
        EXPECT_TRUE(r);
        if (!r) {
            return Json();
        }
        EXPECT_EQ(r->status, 200);
        auto parsed = Engine::JsonIO::Parse(r->body);
        EXPECT_TRUE(parsed) << r->body;
        return parsed ? *parsed.value : Json();
    }
    int PlayerCount()
    {
        auto rows = storage->TopAllTime(0, 1000);
        return rows ? static_cast<int>(rows.value->size()) : -1;
    }

    std::unique_ptr<GameServer::Listener> listener;
    std::thread thread;
    int port = 0;
};

const Json kRegister{{"aid", "kodran3d"}, {"av", "1.02"}, {"api", "1.0"}, {"di", "device-1"}, {"gd", Json{{"pts", 0}}}};

TEST_F(ListenerTest, ASignedRequestIsServed)
{
    Json reply = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(kRegister, kSalt).body));
    EXPECT_EQ(reply["error"], false) << reply.dump();
    EXPECT_FALSE(reply["result"]["player"]["_id"].get<std::string>().empty());
    EXPECT_EQ(PlayerCount(), 1);
}

TEST_F(ListenerTest, ABadSignatureIsRefusedWithStatus200AndNothingIsDone)
{
    const auto good = Orvel::Wire::SignRequest(kRegister, kSalt);
    std::string flipped = good.signature;
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    const std::string bodies[] = {
        Orvel::Wire::SignRequest(kRegister, "another-salt").body,
        Orvel::Wire::MakeBody(flipped, good.escapedPayload),
        Orvel::Wire::MakeBody(good.signature.substr(0, 39), good.escapedPayload),
        Orvel::Wire::MakeBody("", good.escapedPayload),
        // The payload changed after signing.
        Orvel::Wire::MakeBody(good.signature, Orvel::Wire::EscapePayload(R"({"di":"device-2"})")),
    };
    for (const std::string& body : bodies) {
        Json reply = Envelope(Send("/Player/Register", body));
        EXPECT_EQ(reply["error"], true) << body;
        EXPECT_EQ(reply["msg"], "Bad signature") << body;
    }
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, AnOverSizeBodyIsNotRead)
{
    Json big = kRegister;
    big["em"] = std::string(20 * 1024, 'x');
    const auto r = Send("/Player/Register", Orvel::Wire::SignRequest(big, kSalt).body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, ATooDeepPayloadIsRefusedEvenWhenSigned)
{
    Json deep = kRegister;
    Json nest = 1;
    for (int i = 0; i < 12; ++i) {
        nest = Json::array({nest});
    }
    deep["gd"] = Json{{"pts", nest}};
    Json reply = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(deep, kSalt).body));
    EXPECT_EQ(reply["error"], true);
    EXPECT_EQ(reply["msg"], "Bad payload");
    EXPECT_EQ(PlayerCount(), 0);
}

TEST_F(ListenerTest, AMalformedBodyGetsTheErrorEnvelope)
{
    for (const char* body : {"", "not json", "[]", R"({"key":1,"payload":"x"})", R"({"payload":"%7b%7d"})"}) {
        Json reply = Envelope(Send("/Player/Register", body));
        EXPECT_EQ(reply["error"], true) << body;
    }
}

TEST_F(ListenerTest, TheTwoGetRequestsNeedNoSignature)
{
    httplib::Client client("127.0.0.1", port);
    const auto time = client.Get("/Util/GetTime");
    ASSERT_TRUE(time);
    EXPECT_EQ(Engine::JsonIO::Parse(time->body).value->at("result")["sts"], kNow);
    const auto version = client.Get("/Status/Version?dt=android&appid=kodran3d&pub=tesmar");
    ASSERT_TRUE(version);
    EXPECT_EQ(Engine::JsonIO::Parse(version->body).value->at("result")["vr"], "1.02");
}

// The server's own limits, as kodran-server runs with them.
class ListenerDefaultLimitsTest : public ListenerTest {
protected:
    GameServer::ListenerSettings Limits() const override
    {
        GameServer::ListenerSettings ls;
        ls.salt = kSalt;
        ls.threads = 4;
        return ls;
    }
};

// The protocol fixes the form content type, and the HTTP library's own cap on
// form bodies (a few kilobytes) sits far below the server's: a player with a
// long inventory must still get through, up to the server's cap and no further.
TEST_F(ListenerDefaultLimitsTest, AFormBodyIsTakenUpToTheServersOwnCap)
{
    const Json registered = Envelope(Send("/Player/Register", Orvel::Wire::SignRequest(kRegister, kSalt).body));
    const std::string id = registered["result"]["player"]["_id"].get<std::string>();
    Json update{{"aid", "kodran3d"}, {"av", "1.02"}, {"api", "1.0"}, {"_id", id},
                {"di", "device-1"},  {"nm", "Runner"}, {"gd", Json{{"pts", 77}}}};
    Json owned = Json::array();
    std::string body;
    for (int n = 0; body.size() < 100 * 1024; ++n) {
        owned.push_back(Json{{"id", "outfit_item_" + std::to_string(n)}, {"tp", "character"}, {"ets", -1}});
        if (n % 50 == 49) {
            update["io"] = owned;
            body = Orvel::Wire::SignRequest(update, kSalt).body;
        }
    }
    const std::size_t cap = GameServer::ListenerSettings{}.maxBodyBytes;
    ASSERT_LT(body.size(), cap);
    const Json reply = Envelope(Send("/Player/Update", body));
    EXPECT_EQ(reply["error"], false) << reply.dump().substr(0, 300);
    EXPECT_EQ(reply["result"]["updated"], true) << reply.dump().substr(0, 300);

    // Past the server's cap a body is still refused before it is read.
    const auto over = Send("/Player/Update", body + "&pad=" + std::string(cap, 'x'));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
}

}  // namespace
}  // namespace gameserver_test
