#pragma once
// Stands in for the social network's device SDK: initialisation, a login
// with read permissions, the session's access token, logout, Graph-style GET
// requests (the profile and the friends list) and the share-link dialog.
// Like the real SDK it keeps its own session in a file of its own beside the
// game's data, so the game never has to store the token. Answers come
// through `post` (the game hands them to its main thread), else at once.
// Main thread only. Failure: every answer carries an error text, empty on
// success; nothing throws.

#include "platform/json/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

class SocialClient {
public:
    struct LoginResult {
        std::string error;
        bool cancelled = false;
    };
    struct GraphResult {
        std::string error;
        std::string rawText;
        std::optional<Engine::Json> dictionary;  // the answer, when an object
    };
    struct ShareResult {
        std::string error;
    };

    // How the stand-in answers; tests and the game's options change it.
    struct Behaviour {
        bool acceptLogin = true;
        std::string userId = "100004417230815";
        std::string firstName = "Kodran";
        std::string lastName = "Runner";
        // Friends as the friends request lists them: objects of id and name.
        Engine::Json friends = Engine::Json::array();
        // The next so many friends requests fail.
        int failingFriendsRequests = 0;
        bool profileFails = false;
        bool acceptShare = true;
    };

    static SocialClient& Instance();
    // A fresh stand-in: no session in memory, default behaviour, no post.
    static void ResetForTests();

    Behaviour behaviour;
    // Hands an answer to the game's main thread. Unset: answered at once.
    std::function<void(std::function<void()>)> post;
    // Where the session is kept. Empty: only in memory.
    std::filesystem::path sessionFile;

    void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onHideGame);
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return !token_.empty(); }
    void ActivateApp();
    int activations() const { return activations_; }
    // The session's token; empty while logged out.
    const std::string& CurrentAccessToken() const { return token_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> callback);
    void LogOut();
    // "/me?..." and "me/friends?..." are known; anything else is an error.
    void Api(std::string_view query, std::function<void(const GraphResult&)> callback);
    void ShareLink(std::string_view contentUrl, std::string_view title, std::string_view description,
                   std::optional<std::string> pictureUrl, std::function<void(const ShareResult&)> callback);
    // What the last share dialog showed.
    const std::string& lastSharedUrl() const { return lastShared_; }

private:
    void Answer(std::function<void()> answer);
    void LoadSession();
    void StoreSession() const;

    bool initialized_ = false;
    int activations_ = 0;
    std::string token_;
    std::string sessionUser_;
    std::string lastShared_;
};

}  // namespace Sdk
