#pragma once
// A game server for the client's tests, on a free loopback port: each path
// answers the body set for it ({"error":false,"msg":"","result":{}} when
// none is set), and every request is kept with its decoded payload, in the
// order it came. The salt is the tests' own. ScriptedServerTest points the
// facade at it, with a clean save, profile and facade for every test.

#include "server/ApiSession.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/ServerSettings.h"
#include "wire/SignedBody.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/json/Json.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedGameServer : public LocalHttpServer {
public:
    static constexpr const char* kSalt = "scriptedsalt0123456789a";

    struct Sent {
        std::string path;
        Engine::Json payload;  // null for a GET or a body that did not decode
    };

    void Start()
    {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::string body = R"({"error":false,"msg":"","result":{}})";
            {
                std::lock_guard lock(mutex_);
                Engine::Json payload;
                if (req.method == "POST") {
                    payload = Orvel::Wire::DecodeRequest(req.body, kSalt).payload;
                }
                sent_.push_back({req.path, payload});
                if (const auto it = replies_.find(req.path); it != replies_.end()) {
                    body = it->second;
                }
            }
            res.set_content(body, "application/json");
        };
        server().Post(R"(/.*)", handler);
        server().Get(R"(/.*)", handler);
        LocalHttpServer::Start();
    }

    void Answer(const std::string& path, const std::string& body)
    {
        std::lock_guard lock(mutex_);
        replies_[path] = body;
    }

    std::vector<Sent> sent()
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }

    std::vector<Sent> SentTo(const std::string& path)
    {
        std::vector<Sent> out;
        for (auto& s : sent()) {
            if (s.path == path) {
                out.push_back(s);
            }
        }
        return out;
    }

    void Forget()
    {
        std::lock_guard lock(mutex_);
        sent_.clear();
        replies_.clear();
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::vector<Sent> sent_;
};

class ScriptedServerTest : public EngineFixture {
protected:
    static void SetUpTestSuite() { server_ = StartSuiteServer<ScriptedGameServer>(); }
    static void TearDownTestSuite() { StopSuiteServer(server_); }

    void SetUp() override
    {
        using namespace std::chrono_literals;
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        Orvel::Api::ApiSession::ResetForTests();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        server_->Forget();
        Orvel::Util::IsInternetReachable(true);
        Orvel::Util::SetRequestTimeout(5000ms);
        Orvel::Api::ServerSettings settings;
        settings.baseUrl = server_->Url("");
        settings.secret = ScriptedGameServer::kSalt;
        ASSERT_EQ(Orvel::Api::ServerSettings::Apply(settings), "");
    }
    void TearDown() override
    {
        using namespace std::chrono_literals;
        Settle();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        Orvel::Api::ServerSettings::ResetForTests();
        Orvel::Api::ApiSession::ResetForTests();
        ProfileServices::Reset();
        Orvel::Util::SetRequestTimeout(0ms);
        LocalStorage::Instance().DeleteAll();
        EngineFixture::TearDown();
    }

    static ScriptedGameServer& server() { return *server_; }

    // Steps frames, letting the workers answer in real time, until `done`.
    static bool RunUntil(const std::function<bool()>& done)
    {
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Lets everything in flight land (the requests a reply starts included).
    static void Settle()
    {
        using namespace std::chrono_literals;
        for (int i = 0; i < 3; ++i) {
            Engine::Http::WaitIdle(5000ms);
            Frames(5);
        }
    }

private:
    static inline ScriptedGameServer* server_ = nullptr;
};
