/*
 * Turns game-server calls into HTTP exchanges and hands the outcome to the caller's callback. An
 * endpoint method fills a JSON payload through Put and a few shared member builders, then Post
 * signs it and starts the exchange in a job separate from the one it returns. A POST reply passes
 * through PostReplyText, which raises the session events before the text becomes an APIResponse;
 * GET replies skip those session rules and carry no signature. Address and salt sit in one
 * process-wide Settings, so Configure has to come before the first request, or signed POSTs and
 * the two server GETs fail within the call.
 */
#include "server/ApiClient.h"

#include "server/ApiSession.h"
#include "server/GameData.h"

#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "wire/Payload.h"
#include "wire/Signature.h"
#include "wire/SignedBody.h"

#include "platform/engine/HttpRequest.h"
#include "platform/engine/Routine.h"

#include <utility>

namespace Orvel::Api {
namespace {

using Engine::Json;
using Text = ApiClient::Text;
using TextList = ApiClient::TextList;
using Key = Schema::APIRequest;
using Paths = EndPointPaths;

// Holds the one Settings value behind Configure, settings, Url and the signing calls. A
// function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation, and both strings start empty.
ApiClient::Settings& Stored()
{
    static ApiClient::Settings settings;
    return settings;
}

// Members the server reads as texts go out as "" rather than null.
Json OrEmpty(const Text& t) { return t ? Json(*t) : Json(""); }
// The member stays in the payload with a JSON null, so a missing text and an empty one look
// different on the wire: no value gives null, an empty string gives "".
Json OrNull(const Text& t) { return t ? Json(*t) : Json(nullptr); }

// A missing list and an empty one both go out as [], because the result starts as an array and not
// as null. Order and duplicates are kept as given.
Json Phones(const TextList& list)
{
    Json out = Json::array();
    if (list) {
        for (const auto& p : *list) {
            out.push_back(p);
        }
    }
    return out;
}

// Taking the value as Json lets texts, numbers, flags and whole documents share one helper through
// implicit conversion. Putting the same key a second time replaces the first value.
void Put(Json& payload, std::string_view key, Json value) { payload[std::string(key)] = std::move(value); }

// The base that most payloads start from. Both application members are present even when the
// argument is missing, as null, while the API version is the class constant and not a caller's
// choice.
Json AppMembers(const Text& appId, const Text& appVer)
{
    Json p = Json::object();
    Put(p, Key::ApplicationId, OrNull(appId));
    Put(p, Key::ApplicationVersion, OrNull(appVer));
    Put(p, Key::APIVersion, std::string(ApiClient::API_VERSION));
    return p;
}

// The session rules read the exchange, not the body: an error status of 403
// expires the session; 409, from the status or the platform's source header,
// is a conflict when the saved check is on.
void ApplySessionRules(const Engine::HttpResponse& response)
{
    // A status counts only when the HTTP layer reports a protocol error, so the number alone
    // raises nothing. The source header below is read whatever the result was.
    const bool errorStatus = response.result == Engine::HttpResult::ProtocolError;
    if (errorStatus && response.status == 403) {
        ApiSession::RaiseSessionExpiredEvent();
    }
    const auto source = response.header("X-ANDROID-RESPONSE-SOURCE");
    // The header test is a substring search, so a value such as "NETWORK 409" matches. The 403 and
    // conflict rules are independent: a 403 whose source header holds 409 raises the expiry event
    // first and, with the check on, the conflict event after it.
    const bool conflict = (errorStatus && response.status == 409) || (source && source->find("409") != std::string::npos);
    if (conflict && PlayerProfile::StartSessionConflictCheck()) {
        ApiSession::RaiseOnSessionConflict();
    }
}

// A POST's reply text: the body of an exchange that succeeded and said
// something; nothing for a failure or an error status, whatever its body.
std::optional<std::string_view> PostReplyText(const Engine::HttpResponse* response)
{
    // No response means no status or headers to judge, so the session rules are skipped and the
    // caller gets the plain failure.
    if (response == nullptr) {
        return std::nullopt;
    }
    // Has to come before the body is judged: a 403 or 409 is normally dropped as a failure just
    // below, and its session event would be lost with it. It also means the events fire before the
    // request's own callback runs.
    ApplySessionRules(*response);
    if (!response->error.empty() || response->body.empty()) {
        return std::nullopt;
    }
    // The view borrows from the response, so it may be used only while the response lives. Callers
    // parse it or copy it with Owned inside the reply callback.
    return std::string_view(response->body);
}

// A GET's reply text: any body, error status or not.
std::optional<std::string_view> GetReplyText(const Engine::HttpResponse* response)
{
    // The session rules are not applied here, so a GET answered with 403 does not expire the
    // session.
    if (response == nullptr || response->body.empty()) {
        return std::nullopt;
    }
    return std::string_view(response->body);
}

// Looks at the address only; an empty secret does not stop a request from being signed and sent.
bool Configured() { return !Stored().baseUrl.empty(); }

// A caller may pass no callback when the outcome does not matter. Calling an empty std::function
// throws std::bad_function_call, hence the test.
void Deliver(const ApiClient::ResponseCallback& callback, const APIResponse& response)
{
    if (callback) {
        callback(response);
    }
}

// Copies the borrowed reply text into a string of its own, so a text callback can keep it after
// the response is gone. No text stays no text; it does not become an empty string.
std::optional<std::string> Owned(const std::optional<std::string_view>& text)
{
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

// The exchange runs as a job of its own, started here, so neither a kill of
// the job the caller holds nor one before its first step loses the reply.
void StartPost(std::string url, std::string body, Util::RequestCallback onReply)
{
    Job::Create(Util::ExecutePostCommand(std::move(url), std::move(body), std::move(onReply)));
}

// Without an address there is nobody to ask: the failure comes at once and
// the reachability flag, which speaks of the network, is left alone.
void StartSignedPost(std::string url, const Json& payload, ApiClient::ResponseCallback callback)
{
    // The callback runs inside this call, before Post has returned its job, so a caller must not
    // count on already holding the job when its callback fires.
    if (!Configured()) {
        Deliver(callback, APIResponse());
        return;
    }
    // Signing happens now, with the secret stored at this moment. The body is complete before the
    // exchange starts, so the payload reference need not outlive the call and a later Configure
    // does not alter a request already sent.
    const Wire::SignedBody signed_ = Wire::SignRequest(payload, Stored().secret);
    // The callback is moved into the reply handler, which keeps it alive until the exchange ends,
    // long after the endpoint method has returned.
    StartPost(std::move(url), signed_.body, [callback = std::move(callback)](const Engine::HttpResponse* response) {
        Deliver(callback, APIResponse::FromReplyText(PostReplyText(response)));
    });
}

// A routine with nothing to do but wait a frame. It backs the job returned to a caller when the
// real exchange runs elsewhere or no request was made.
Engine::Routine OneFrame() { co_await Engine::NextFrame{}; }

// The common last step of the POST endpoints. The returned job lasts one frame and says nothing
// about the reply: its end does not mean that the server has answered, so code that needs the
// result must wait for the callback.
ApiClient::JobPtr Post(std::string_view path, const Json& payload, ApiClient::ResponseCallback callback)
{
    StartSignedPost(ApiClient::Url(path), payload, std::move(callback));
    return Job::Create(OneFrame());
}

bool IsFileAddress(std::string_view url) { return url.rfind("file://", 0) == 0; }

// Takes an unsigned char so that bytes of 128 and above compare as positive values; they match no
// range or listed character and are therefore escaped.
bool KeepInUri(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // The percent sign is kept, so an address that is already escaped passes through unchanged:
    // "%20" stays "%20" and does not become "%2520".
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// Replaces address and secret together; a field left empty in the new settings clears the old
// value.
void ApiClient::Configure(Settings settings) { Stored() = std::move(settings); }

// Gives a reference to the live settings, not a snapshot: after another Configure the same
// reference shows the new values.
const ApiClient::Settings& ApiClient::settings() { return Stored(); }

// Plain joining with no separator added, so the path must bring its own leading slash. Without a
// base address the result is just the path, which is why requests test Configured before sending.
std::string ApiClient::Url(std::string_view path) { return Stored().baseUrl + std::string(path); }

// ---- Building blocks ---------------------------------------------------------

std::string ApiClient::GetHashForPayload(std::string_view escapedPayload)
{
    // Expects text that has already been through Wire::EscapePayload. The hash must cover the same
    // characters that go into the body, so hashing the unescaped text would give a different
    // signature.
    return Wire::SignPayload(escapedPayload, Stored().secret);
}

APIResponse ApiClient::GetObjectFromResponse(const std::optional<std::string_view>& replyText)
{
    return APIResponse::FromReplyText(replyText);
}

std::string ApiClient::GetPayloadFromDictionary(const Json& payload) { return Wire::CompactJson(payload); }

// The parameters are taken by value because a coroutine keeps them in its own frame; references
// could dangle by the time the first step runs. The address and secret are likewise read at that
// step, not when the routine is made.
Engine::Routine ApiClient::SendPOSTRequest(std::string url, Json payload, ResponseCallback callback)
{
    StartSignedPost(std::move(url), payload, std::move(callback));
    // The exchange already runs in its own job, so this routine only waits out a frame and ends
    // without waiting for the reply.
    co_await Engine::NextFrame{};
}

Engine::Routine ApiClient::SendPOSTRequest(std::string url, std::string payloadJson, TextCallback callback)
{
    // Shared by the early failure and the reply handler, which holds a copy of it, so both paths
    // treat an empty callback alike and hand over owned text.
    auto deliver = [callback = std::move(callback)](const std::optional<std::string_view>& text) {
        if (callback) {
            callback(Owned(text));
        }
    };
    if (!Configured()) {
        deliver(std::nullopt);
        co_return;
    }
    // The text is escaped as it stands and not parsed, so the caller answers for its being valid
    // JSON. The one escaped string is both hashed and placed in the body, which keeps the two in
    // agreement.
    const std::string escaped = Wire::EscapePayload(payloadJson);
    std::string body = Wire::MakeBody(GetHashForPayload(escaped), escaped);
    StartPost(std::move(url), std::move(body),
              [deliver](const Engine::HttpResponse* response) { deliver(PostReplyText(response)); });
    co_await Engine::NextFrame{};
}

// Held back while the server is known to be down: the failure then comes
// within the call, and no request is made.
ApiClient::JobPtr ApiClient::SendGETRequest(std::string url, ResponseCallback callback)
{
    // Wraps the envelope callback as a text callback and uses the overload below, so both forms
    // share one path. Naming TextCallback makes the choice of overload explicit. The view made
    // from the text is used only during the call, while the string is alive.
    return SendGETRequest(std::move(url), TextCallback([callback = std::move(callback)](
                                                           const std::optional<std::string>& text) {
        Deliver(callback, APIResponse::FromReplyText(text ? std::optional<std::string_view>(*text) : std::nullopt));
    }));
}

ApiClient::JobPtr ApiClient::SendGETRequest(std::string url, TextCallback callback)
{
    // A file address needs no network, so it is tried even when the server is marked unreachable.
    if (!IsFileAddress(url) && !Util::IsInternetReachable()) {
        if (callback) {
            callback(std::nullopt);
        }
        return Job::Create(OneFrame());
    }
    // Unlike Post, the returned job is the exchange itself, so killing it reaches the request and
    // the callback may then not run.
    return Job::Create(Util::ExecuteGetCommand(
        std::move(url), [callback = std::move(callback)](const Engine::HttpResponse* response) {
            if (callback) {
                callback(Owned(GetReplyText(response)));
            }
        }));
}

// Not a coroutine: the escaping is done during this call, and only the request waits for the
// returned routine to be run. Neither the base address nor the reachability flag is checked.
Engine::Routine ApiClient::SendGETRequestCustomUrl(std::string url, TextCallback callback)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeepInUri(c)) {
            escaped += ch;
        } else {
            // Each byte becomes a percent sign and two hex digits, high half first. A space is
            // 0x20, so 0x20 >> 4 gives 2, 0x20 & 15 gives 0, and "%20" is written. A character of
            // several UTF-8 bytes yields one such group per byte.
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return Util::ExecuteGetCommand(std::move(escaped), [callback = std::move(callback)](const Engine::HttpResponse* r) {
        if (callback) {
            callback(Owned(GetReplyText(r)));
        }
    });
}

// ---- The two GETs ------------------------------------------------------------

ApiClient::JobPtr ApiClient::GetServerTime(ResponseCallback callback)
{
    // Tested here because SendGETRequest accepts any address and does not look at the settings;
    // without a base it would be handed a bare path.
    if (!Configured()) {
        Deliver(callback, APIResponse());
        return Job::Create(OneFrame());
    }
    return SendGETRequest(Url(Paths::GetTime), std::move(callback));
}

std::string ApiClient::StatusVersionUrl(std::string_view deviceType, std::string_view applicationId,
                                        std::string_view publishedId)
{
    // With "a", "b" and "c" the query becomes "?dt=a&appid=b&pub=c". An ampersand inside a value
    // would start a new query member, so values holding reserved characters must arrive already
    // escaped.
    std::string url = Url(Paths::StatusVersion);
    url.append("?dt=").append(deviceType).append("&appid=").append(applicationId).append("&pub=").append(publishedId);
    return url;
}

ApiClient::JobPtr ApiClient::StatusVersion(std::string_view deviceType, std::string_view applicationId,
                                           std::string_view publishedId, ResponseCallback callback)
{
    if (!Configured()) {
        Deliver(callback, APIResponse());
        return Job::Create(OneFrame());
    }
    return SendGETRequest(StatusVersionUrl(deviceType, applicationId, publishedId), std::move(callback));
}

// ---- Endpoints ---------------------------------------------------------------

ApiClient::JobPtr ApiClient::PlayerRegister(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                                            Text email, Text fbId, Text fbTk, TextList phoneNumbers,
                                            ResponseCallback callback, const Json* gameData)
{
    // Apart from the two application members, missing texts go out as "". No player id or session
    // id is part of this payload.
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrEmpty(deviceType));
    Put(p, Key::DeviceToken, OrEmpty(deviceToken));
    Put(p, Key::Email, OrEmpty(email));
    Put(p, Key::FacebookId, OrEmpty(fbId));
    Put(p, Key::FacebookToken, OrEmpty(fbTk));
    Put(p, Key::PhoneNumbers, Phones(phoneNumbers));
    // The default document is built only when the caller gave none; otherwise the pointed-to
    // document is copied, so the pointer need only stay valid during the call.
    Put(p, Key::GameData, gameData ? *gameData : GameData::GetDefaultObject());
    return Post(Paths::PlayerRegister, std::move(p), std::move(callback));
}

// Sends the full set of members on each call: a missing email goes out as "" and a missing phone
// list as [], not left out. The four documents are copied in unchanged.
ApiClient::JobPtr ApiClient::PlayerUpdate(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                                          Text playerId, Text email, Text fbId, Text fbTk, TextList phoneNumbers,
                                          Text playerName, const Json& walletValues, const Json& gameData,
                                          const Json& itemsOwned, const Json& itemsEquipped, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrEmpty(deviceType));
    Put(p, Key::DeviceToken, OrEmpty(deviceToken));
    Put(p, Key::Email, OrEmpty(email));
    Put(p, Key::FacebookId, OrEmpty(fbId));
    Put(p, Key::FacebookToken, OrEmpty(fbTk));
    Put(p, Key::PhoneNumbers, Phones(phoneNumbers));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::PlayerName, OrNull(playerName));
    Put(p, Key::Wallet, walletValues);
    Put(p, Key::GameData, gameData);
    Put(p, Key::ItemsOwned, itemsOwned);
    Put(p, Key::ItemsEquipped, itemsEquipped);
    return Post(Paths::PlayerUpdate, std::move(p), std::move(callback));
}

// Posts to the same address as PlayerUpdate but with far fewer members. Calling PlayerUpdate with
// nulls is not the same, as that would also send an empty email, an empty phone list and the
// wallet and item documents.
ApiClient::JobPtr ApiClient::PlayerUpdateName(Text appId, Text appVer, Text deviceId, Text deviceType,
                                              Text deviceToken, Text playerId, Text playerName,
                                              ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrEmpty(deviceType));
    Put(p, Key::DeviceToken, OrEmpty(deviceToken));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::PlayerName, OrNull(playerName));
    return Post(Paths::PlayerUpdate, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::PlayerCheckName(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                                             Text playerId, Text playerName, std::int32_t playerNameSuffix,
                                             ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrEmpty(deviceType));
    Put(p, Key::DeviceToken, OrEmpty(deviceToken));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::PlayerName, OrNull(playerName));
    // The suffix travels as a number in its own member and is not joined to the name here.
    Put(p, Key::PlayerNameSuffix, playerNameSuffix);
    return Post(Paths::PlayerCheckName, std::move(p), std::move(callback));
}

// The payload is the application members alone; the version argument goes out as the application
// version.
ApiClient::JobPtr ApiClient::DataStatus(Text appId, Text version, ResponseCallback callback)
{
    return Post(Paths::DataStatus, AppMembers(appId, version), std::move(callback));
}

ApiClient::JobPtr ApiClient::DataSync(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                      Text sessionId, Text type, Text locale, Text jsonVer, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrEmpty(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::SessionId, OrNull(sessionId));
    // The argument names differ from the members they fill: jsonVer goes under SyncVersion and
    // type under RequestType.
    Put(p, Key::SyncVersion, OrNull(jsonVer));
    Put(p, Key::RequestType, OrNull(type));
    Put(p, "lc", OrNull(locale));
    return Post(Paths::DataSync, std::move(p), std::move(callback));
}

namespace {

// Shared by the global, daily and weekly boards, whose methods differ only in path. Page number
// and page size are sent as given, with no range check or shift, so the caller must use the
// server's numbering.
Json PageMembers(const Text& appId, const Text& appVer, const Text& deviceId, const Text& playerId, std::int32_t pageNo,
                 std::int32_t resultsPerPage)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::PageNumber, pageNo);
    Put(p, Key::RecordsPerPage, resultsPerPage);
    return p;
}

}  // namespace

ApiClient::JobPtr ApiClient::LeaderboardGlobal(Text appId, Text appVer, Text deviceId, Text playerId,
                                               std::int32_t pageNo, std::int32_t resultsPerPage,
                                               ResponseCallback callback)
{
    return Post(Paths::LeaderboardGlobal, PageMembers(appId, appVer, deviceId, playerId, pageNo, resultsPerPage),
                std::move(callback));
}

ApiClient::JobPtr ApiClient::LeaderboardDaily(Text appId, Text appVer, Text deviceId, Text playerId,
                                              std::int32_t pageNo, std::int32_t resultsPerPage,
                                              ResponseCallback callback)
{
    return Post(Paths::LeaderboardDaily, PageMembers(appId, appVer, deviceId, playerId, pageNo, resultsPerPage),
                std::move(callback));
}

ApiClient::JobPtr ApiClient::LeaderboardWeekly(Text appId, Text appVer, Text deviceId, Text playerId,
                                               std::int32_t pageNo, std::int32_t resultsPerPage,
                                               ResponseCallback callback)
{
    return Post(Paths::LeaderboardWeekly, PageMembers(appId, appVer, deviceId, playerId, pageNo, resultsPerPage),
                std::move(callback));
}

ApiClient::JobPtr ApiClient::LeaderboardFriends(Text appId, Text appVer, Text deviceId, Text deviceType,
                                                Text playerId, Text sessionId, std::int32_t pageNo,
                                                std::int32_t resultsPerPage, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    // A missing device type is null here, whereas the register and update payloads send "". The
    // choice is made per endpoint and changes the signed text, so the two helpers are not
    // interchangeable.
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::SessionId, OrNull(sessionId));
    Put(p, Key::PageNumber, pageNo);
    Put(p, Key::RecordsPerPage, resultsPerPage);
    return Post(Paths::LeaderboardFriends, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::LeaderboardUpdateStats(Text appId, Text appVer, Text deviceId, Text playerId,
                                                    const Json& gameData, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::GameData, gameData);
    return Post(Paths::LeaderboardUpdateStats, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::GameSessionChallengers(Text appId, Text appVer, Text deviceId, Text playerId,
                                                    ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::PlayerId, OrNull(playerId));
    return Post(Paths::Challengers, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::GetEvents(Text appId, Text appVer, Text playerId, std::int32_t count,
                                       ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    // The player goes under EventPlayerId rather than the PlayerId key used by the other
    // endpoints, and no device id is sent.
    Put(p, Key::EventPlayerId, OrNull(playerId));
    Put(p, Key::Count, count);
    return Post(Paths::EventsGetNextEvents, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::GameScriptExecute(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                               Text sessionId, Text scriptType, const Json& scriptParameters,
                                               ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::SessionId, OrNull(sessionId));
    Put(p, Key::ScriptType, OrNull(scriptType));
    Put(p, Key::ScriptParameters, scriptParameters);
    return Post(Paths::GameScriptExecute, std::move(p), std::move(callback));
}

namespace {

// Starts from a bare object, so the mission and achievement payloads carry no application id,
// application version or API version. The username is sent under the PlayerId key.
Json UserMembers(const Text& username, const Text& sessionId)
{
    Json p = Json::object();
    Put(p, Key::PlayerId, OrNull(username));
    Put(p, Key::SessionId, OrNull(sessionId));
    return p;
}

}  // namespace

ApiClient::JobPtr ApiClient::DailyMissionGet(Text username, Text sessionId, ResponseCallback callback)
{
    return Post(Paths::DailyMissionGet, UserMembers(username, sessionId), std::move(callback));
}

ApiClient::JobPtr ApiClient::DailyMissionUpdate(Text username, Text sessionId, const Json& missionDataAndStatus,
                                                ResponseCallback callback)
{
    Json p = UserMembers(username, sessionId);
    // The same key has two shapes: here it holds the mission document, while DailyMissionReward
    // puts just the mission's id under it.
    Put(p, Key::DailyMission, missionDataAndStatus);
    return Post(Paths::DailyMissionUpdate, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::DailyMissionReward(Text username, Text sessionId, Text dailyMissionId,
                                                ResponseCallback callback)
{
    Json p = UserMembers(username, sessionId);
    Put(p, Key::DailyMission, OrNull(dailyMissionId));
    return Post(Paths::DailyMissionReward, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::AchievementsGetUserData(Text username, Text sessionId, ResponseCallback callback)
{
    return Post(Paths::AchievementsGetUserData, UserMembers(username, sessionId), std::move(callback));
}

ApiClient::JobPtr ApiClient::AchievementsUpdate(Text username, Text sessionId, const Json& updateDocs,
                                                ResponseCallback callback)
{
    Json p = UserMembers(username, sessionId);
    Put(p, Key::Achievements, updateDocs);
    return Post(Paths::AchievementsUpdate, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::AchievementsReward(Text username, Text sessionId, Text achievementId,
                                                ResponseCallback callback)
{
    Json p = UserMembers(username, sessionId);
    // Holds a single achievement id, where AchievementsUpdate sends a document under the same key.
    Put(p, Key::Achievements, OrNull(achievementId));
    return Post(Paths::AchievementsReward, std::move(p), std::move(callback));
}

// The device type is accepted but does not go into the payload.
ApiClient::JobPtr ApiClient::SessionCreate(Text appId, Text appVer, Text deviceId, Text /*deviceType*/, Text playerId,
                                           ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::PlayerId, OrNull(playerId));
    return Post(Paths::SessionCreate, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::PlayerGetPlayer(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                             ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    // The lookups from here to GameSessionGetOpponents send a missing device id as null, unlike
    // the endpoints above that send "".
    Put(p, Key::DeviceId, OrNull(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    return Post(Paths::PlayerGetPlayer, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::PlayerGetPlayerByFacebookId(Text appId, Text appVer, Text deviceId, Text deviceType,
                                                         Text playerId, Text sessionId, Text facebookId,
                                                         ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrNull(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::FacebookId, OrNull(facebookId));
    Put(p, Key::SessionId, OrNull(sessionId));
    return Post(Paths::PlayerGetPlayerByFacebookId, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::PlayerSearch(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                          Text sessionId, Text searchTerm, std::int32_t pageNo,
                                          std::int32_t countPerPage, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrNull(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::SessionId, OrNull(sessionId));
    Put(p, "str", OrNull(searchTerm));
    Put(p, Key::PageNumber, pageNo);
    Put(p, Key::RecordsPerPage, countPerPage);
    return Post(Paths::PlayerSearch, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::GameSessionGetOpponents(Text appId, Text appVer, Text deviceId, Text deviceType,
                                                     Text playerId, std::int32_t count, ResponseCallback callback)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrNull(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    // Uses a literal key where GetEvents sends its count under Key::Count; check that the two
    // match before replacing one with the other.
    Put(p, "cnt", count);
    return Post(Paths::PlayerGetOpponents, std::move(p), std::move(callback));
}

namespace {

// The base for the request and friend endpoints. All six parameters have the same type, so swapped
// arguments still compile; the player id comes before the session id.
Json SocialMembers(const Text& appId, const Text& appVer, const Text& deviceId, const Text& deviceType,
                   const Text& playerId, const Text& sessionId)
{
    Json p = AppMembers(appId, appVer);
    Put(p, Key::DeviceId, OrEmpty(deviceId));
    Put(p, Key::DeviceType, OrNull(deviceType));
    Put(p, Key::PlayerId, OrNull(playerId));
    Put(p, Key::SessionId, OrNull(sessionId));
    return p;
}

}  // namespace

ApiClient::JobPtr ApiClient::RequestSend(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                         Text sessionId, Text requestType, const Json& currentEquipped,
                                         Text senderAvatarURL, Text receiverId, const Json& data, Text signature,
                                         bool isPush, const Json& pushMessage, std::int32_t expiryInSeconds,
                                         ResponseCallback callback)
{
    Json p = SocialMembers(appId, appVer, deviceId, deviceType, playerId, sessionId);
    Put(p, Key::RequestType, OrNull(requestType));
    // The player id goes out twice, as PlayerId from SocialMembers and again as the sender.
    Put(p, Key::SenderId, OrNull(playerId));
    Put(p, Key::SenderEquipped, currentEquipped);
    Put(p, Key::SenderAvatarURL, OrNull(senderAvatarURL));
    Put(p, Key::ReceiverId, OrNull(receiverId));
    Put(p, Key::Data, data);
    // This signature is the caller's own payload member. It is separate from the hash that
    // StartSignedPost computes over the whole payload, this member included.
    Put(p, Key::Signature, OrNull(signature));
    Put(p, Key::IsPush, isPush);
    Put(p, Key::PushMessage, pushMessage);
    // A duration in seconds, sent as given and not turned into a point in time.
    Put(p, Key::ExpiryTime, expiryInSeconds);
    return Post(Paths::RequestSend, std::move(p), std::move(callback));
}

// Here and in RequestRespond the session id comes before the player id, the reverse of RequestSend
// and the friend calls. Both are Text, so the compiler will not notice a mix-up; the call to
// SocialMembers puts them back in its own order.
ApiClient::JobPtr ApiClient::RequestPending(Text appId, Text appVer, Text deviceId, Text deviceType, Text sessionId,
                                            Text playerId, Text requestType, ResponseCallback callback)
{
    Json p = SocialMembers(appId, appVer, deviceId, deviceType, playerId, sessionId);
    Put(p, Key::RequestType, OrNull(requestType));
    return Post(Paths::RequestPending, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::RequestRespond(Text appId, Text appVer, Text deviceId, Text deviceType, Text sessionId,
                                            Text playerId, Text requestType, Text /*signature*/, Text action,
                                            ResponseCallback callback)
{
    Json p = SocialMembers(appId, appVer, deviceId, deviceType, playerId, sessionId);
    Put(p, Key::RequestType, OrNull(requestType));
    Put(p, Key::Action, OrNull(action));
    return Post(Paths::RequestRespond, std::move(p), std::move(callback));
}

ApiClient::JobPtr ApiClient::FriendGetAll(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                          Text sessionId, ResponseCallback callback)
{
    return Post(Paths::FriendGetAll, SocialMembers(appId, appVer, deviceId, deviceType, playerId, sessionId),
                std::move(callback));
}

ApiClient::JobPtr ApiClient::FriendRemove(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                          Text sessionId, Text friendId, ResponseCallback callback)
{
    Json p = SocialMembers(appId, appVer, deviceId, deviceType, playerId, sessionId);
    // The friend to remove is named in a member of its own; PlayerId remains the playerId argument
    // set by SocialMembers.
    Put(p, Key::FriendId, OrNull(friendId));
    return Post(Paths::FriendRemove, std::move(p), std::move(callback));
}

}  // namespace Orvel::Api
