#pragma once
// The only code that talks HTTP to the game server. Each endpoint method
// builds its payload, signs it (wire/) and POSTs the body; each reply, or
// failure, reaches the callback exactly once, on the main thread, as an
// APIResponse (the error envelope when no usable reply object came). Every
// exchange carries the HTTP layer's time-out (Util::RequestTimeout), so a
// stalled server cannot hold a callback back for ever. Main thread only;
// nothing is logged: payloads carry tokens, and the salt is a secret.

#include "framework/util/Job.h"
#include "wire/APIResponse.h"
#include "wire/ApiSchema.h"

#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Api {

class ApiClient {
public:
    using Json = Engine::Json;
    // Null stands for a missing argument: members marked "empty when null"
    // go out as "", the others as JSON null.
    using Text = std::optional<std::string>;
    using TextList = std::optional<std::vector<std::string>>;
    using ResponseCallback = std::function<void(const APIResponse&)>;
    using TextCallback = std::function<void(const std::optional<std::string>&)>;
    using JobPtr = std::shared_ptr<Job>;

    static constexpr std::string_view API_VERSION = "1.0";

    // Secrets and addresses: never logged, never written to the save.
    struct Settings {
        // Scheme and host, no trailing slash. Empty: not configured, and every
        // request fails with the error envelope without going out.
        std::string baseUrl;
        // The signing salt shared with the server.
        std::string secret;
    };
    static void Configure(Settings settings);
    static const Settings& settings();
    static std::string BASE_URL() { return settings().baseUrl; }
    // The base address followed by one of EndPointPaths.
    static std::string Url(std::string_view path);

    // ---- Endpoints: each returns the started job --------------------------
    // `gameData`: the device's own game data to register with; the default
    // document when null.
    static JobPtr PlayerRegister(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken, Text email,
                                 Text fbId, Text fbTk, TextList phoneNumbers, ResponseCallback callback,
                                 const Json* gameData = nullptr);
    static JobPtr PlayerUpdate(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                               Text playerId, Text email, Text fbId, Text fbTk, TextList phoneNumbers,
                               Text playerName, const Json& walletValues, const Json& gameData,
                               const Json& itemsOwned, const Json& itemsEquipped, ResponseCallback callback);
    static JobPtr PlayerUpdateName(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                                   Text playerId, Text playerName, ResponseCallback callback);
    static JobPtr PlayerCheckName(Text appId, Text appVer, Text deviceId, Text deviceType, Text deviceToken,
                                  Text playerId, Text playerName, std::int32_t playerNameSuffix,
                                  ResponseCallback callback);
    static JobPtr DataStatus(Text appId, Text version, ResponseCallback callback);
    static JobPtr DataSync(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId, Text sessionId,
                           Text type, Text locale, Text jsonVer, ResponseCallback callback);
    static JobPtr LeaderboardGlobal(Text appId, Text appVer, Text deviceId, Text playerId, std::int32_t pageNo,
                                    std::int32_t resultsPerPage, ResponseCallback callback);
    static JobPtr LeaderboardDaily(Text appId, Text appVer, Text deviceId, Text playerId, std::int32_t pageNo,
                                   std::int32_t resultsPerPage, ResponseCallback callback);
    static JobPtr LeaderboardWeekly(Text appId, Text appVer, Text deviceId, Text playerId, std::int32_t pageNo,
                                    std::int32_t resultsPerPage, ResponseCallback callback);
    static JobPtr LeaderboardFriends(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                     Text sessionId, std::int32_t pageNo, std::int32_t resultsPerPage,
                                     ResponseCallback callback);
    static JobPtr LeaderboardUpdateStats(Text appId, Text appVer, Text deviceId, Text playerId, const Json& gameData,
                                         ResponseCallback callback);
    static JobPtr GameSessionChallengers(Text appId, Text appVer, Text deviceId, Text playerId,
                                         ResponseCallback callback);
    static JobPtr GetEvents(Text appId, Text appVer, Text playerId, std::int32_t count, ResponseCallback callback);
    static JobPtr GameScriptExecute(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                    Text sessionId, Text scriptType, const Json& scriptParameters,
                                    ResponseCallback callback);
    static JobPtr DailyMissionGet(Text username, Text sessionId, ResponseCallback callback);
    static JobPtr DailyMissionUpdate(Text username, Text sessionId, const Json& missionDataAndStatus,
                                     ResponseCallback callback);
    static JobPtr DailyMissionReward(Text username, Text sessionId, Text dailyMissionId, ResponseCallback callback);
    static JobPtr AchievementsGetUserData(Text username, Text sessionId, ResponseCallback callback);
    static JobPtr AchievementsUpdate(Text username, Text sessionId, const Json& updateDocs, ResponseCallback callback);
    static JobPtr AchievementsReward(Text username, Text sessionId, Text achievementId, ResponseCallback callback);
    static JobPtr SessionCreate(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                ResponseCallback callback);
    static JobPtr PlayerGetPlayer(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                  ResponseCallback callback);
    static JobPtr PlayerGetPlayerByFacebookId(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                              Text sessionId, Text facebookId, ResponseCallback callback);
    static JobPtr PlayerSearch(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId, Text sessionId,
                               Text searchTerm, std::int32_t pageNo, std::int32_t countPerPage,
                               ResponseCallback callback);
    static JobPtr GameSessionGetOpponents(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId,
                                          std::int32_t count, ResponseCallback callback);
    static JobPtr RequestSend(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId, Text sessionId,
                              Text requestType, const Json& currentEquipped, Text senderAvatarURL, Text receiverId,
                              const Json& data, Text signature, bool isPush, const Json& pushMessage,
                              std::int32_t expiryInSeconds, ResponseCallback callback);
    // `signature` is not sent: the server has never read it here.
    static JobPtr RequestPending(Text appId, Text appVer, Text deviceId, Text deviceType, Text sessionId,
                                 Text playerId, Text requestType, ResponseCallback callback);
    static JobPtr RequestRespond(Text appId, Text appVer, Text deviceId, Text deviceType, Text sessionId,
                                 Text playerId, Text requestType, Text signature, Text action,
                                 ResponseCallback callback);
    static JobPtr FriendGetAll(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId, Text sessionId,
                               ResponseCallback callback);
    static JobPtr FriendRemove(Text appId, Text appVer, Text deviceId, Text deviceType, Text playerId, Text sessionId,
                               Text friendId, ResponseCallback callback);

    // ---- The two GETs: no payload, no signature -----------------------------
    static JobPtr GetServerTime(ResponseCallback callback);
    // The query values go in as given, unescaped.
    static JobPtr StatusVersion(std::string_view deviceType, std::string_view applicationId,
                                std::string_view publishedId, ResponseCallback callback);
    static std::string StatusVersionUrl(std::string_view deviceType, std::string_view applicationId,
                                        std::string_view publishedId);

    // ---- Building blocks -----------------------------------------------------
    // Routines not yet started. The envelope form signs and sends the
    // payload; the text form sends `payload` as it is (signed) and hands over
    // the reply body, or nothing on any failure.
    static Engine::Routine SendPOSTRequest(std::string url, Json payload, ResponseCallback callback);
    static Engine::Routine SendPOSTRequest(std::string url, std::string payloadJson, TextCallback callback);
    static JobPtr SendGETRequest(std::string url, ResponseCallback callback);
    static JobPtr SendGETRequest(std::string url, TextCallback callback);
    // Percent-escapes what a URI may not hold before the GET; no caller in
    // the game.
    static Engine::Routine SendGETRequestCustomUrl(std::string url, TextCallback callback);

    static std::string GetHashForPayload(std::string_view escapedPayload);
    static APIResponse GetObjectFromResponse(const std::optional<std::string_view>& replyText);
    static std::string GetPayloadFromDictionary(const Json& payload);
};

}  // namespace Orvel::Api
