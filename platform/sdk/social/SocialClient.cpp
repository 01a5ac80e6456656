/*
 * Plays the social network from the settings in behaviour and keeps one session, a user id and a
 * token, in memory and optionally in a file. Init loads that session, login and logout rewrite it,
 * and a non-empty token is what counts as logged in. Results reach the caller's callbacks through
 * Answer.
 */
#include "platform/sdk/social/SocialClient.h"

#include "platform/engine/Debug.h"

#include <fstream>
#include <random>
#include <system_error>

namespace Sdk {

namespace {

std::string NewToken()
{
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device device;
    std::string token = "EAAG";
    // With the four-character prefix the token is 64 characters, well under the 512 that
    // LoadSession accepts.
    for (int i = 0; i < 60; ++i) {
        token += hex[device() % 16];
    }
    return token;
}

}  // namespace

SocialClient& SocialClient::Instance()
{
    // Never destroyed: hubs made on first use may outlive static destruction.
    static auto* client = new SocialClient();
    return *client;
}

void SocialClient::ResetForTests() { Instance() = SocialClient{}; }

void SocialClient::Answer(std::function<void()> answer)
{
    if (post) {
        post(std::move(answer));
    } else {
        answer();
    }
}

void SocialClient::LoadSession()
{
    if (sessionFile.empty()) {
        return;
    }
    std::ifstream in(sessionFile);
    std::string user;
    std::string token;
    // The file holds two words split by whitespace, user then token. Both must be read and the
    // token be under 512 characters, else the session in memory stays as it was.
    if (in >> user >> token && !user.empty() && token.size() < 512) {
        sessionUser_ = user;
        token_ = token;
    }
}

void SocialClient::StoreSession() const
{
    if (sessionFile.empty()) {
        return;
    }
    std::error_code ec;
    if (token_.empty()) {
        std::filesystem::remove(sessionFile, ec);
        return;
    }
    std::filesystem::create_directories(sessionFile.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed write leaves the earlier session
    // file intact. The inner block closes the stream before the rename.
    const std::filesystem::path temporary = sessionFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << sessionUser_ << "\n" << token_ << "\n";
        if (!out.flush()) {
            Engine::Debug::LogWarning("[SocialClient] the session could not be kept");
            return;
        }
    }
    std::filesystem::rename(temporary, sessionFile, ec);
}

void SocialClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/)
{
    // The file is read on the first call only, so sessionFile must be set before it; later calls
    // still get their answer.
    if (!initialized_) {
        initialized_ = true;
        LoadSession();
    }
    if (onInitComplete) {
        Answer(std::move(onInitComplete));
    }
}

void SocialClient::ActivateApp()
{
    if (initialized_) {
        ++activations_;
    }
}

void SocialClient::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                            std::function<void(const LoginResult&)> callback)
{
    // Accept or refuse is settled at the call, while the user id is taken when the answer runs.
    // The session is stored before the callback, which therefore sees IsLoggedIn true; a refusal
    // leaves an existing session alone.
    const bool accept = behaviour.acceptLogin;
    Answer([this, accept, callback = std::move(callback)] {
        LoginResult result;
        if (accept) {
            if (token_.empty()) {
                token_ = NewToken();
            }
            sessionUser_ = behaviour.userId;
            StoreSession();
        } else {
            result.cancelled = true;
            result.error = "User cancelled login";
        }
        if (callback) {
            callback(result);
        }
    });
}

void SocialClient::LogOut()
{
    // Cleared first, because StoreSession deletes the file only when the token is empty.
    token_.clear();
    sessionUser_.clear();
    StoreSession();
}

void SocialClient::Api(std::string_view query, std::function<void(const GraphResult&)> callback)
{
    // The result is built now and only its delivery may wait, so a logout in between does not
    // change it.
    GraphResult result;
    if (token_.empty()) {
        result.error = "An active access token must be used to query information about the current user.";
    } else if (query.starts_with("/me?")) {
        if (behaviour.profileFails) {
            result.error = "Service temporarily unavailable";
        } else {
            const Engine::Json me{{"id", sessionUser_},
                                  {"first_name", behaviour.firstName},
                                  {"last_name", behaviour.lastName},
                                  {"name", behaviour.firstName + " " + behaviour.lastName}};
            result.rawText = Engine::JsonIO::Dump(me);
            result.dictionary = me;
        }
    } else if (query.starts_with("me/friends?")) {
        // With the count at 2, two requests fail and the third gets the list; requests made while
        // logged out do not use it up.
        if (behaviour.failingFriendsRequests > 0) {
            --behaviour.failingFriendsRequests;
            result.error = "Service temporarily unavailable";
        } else {
            const Engine::Json answer{{"data", behaviour.friends}};
            result.rawText = Engine::JsonIO::Dump(answer);
            result.dictionary = answer;
        }
    } else {
        result.error = "Unknown path components";
    }
    Answer([callback = std::move(callback), result = std::move(result)] {
        if (callback) {
            callback(result);
        }
    });
}

void SocialClient::ShareLink(std::string_view contentUrl, std::string_view /*title*/, std::string_view /*description*/,
                             std::optional<std::string> /*pictureUrl*/, std::function<void(const ShareResult&)> callback)
{
    // Recorded even when the share is then refused.
    lastShared_ = std::string(contentUrl);
    ShareResult result;
    if (!behaviour.acceptShare) {
        result.error = "The share dialog was closed";
    }
    Answer([callback = std::move(callback), result] {
        if (callback) {
            callback(result);
        }
    });
}

}  // namespace Sdk
