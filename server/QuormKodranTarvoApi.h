#pragma once
// The game's one way to its server. The facade owns no transport: it decides
// whether a request may go (registered? a session?), fills it from the
// profile and its own state, sends it through ApiClient and turns the reply
// into profile changes, the held player document ("api_player"), events and
// exactly one callback to its caller (a model, a flag, or the stated
// default). Its state is process-wide and set up on first use.
// Main thread only. Failure: every failed exchange reaches the caller as its
// default value; a guard that refuses calls back at once and sends nothing.
// Secrets (address, salt) live in ServerSettings and are never logged here.

#include "server/Player.h"
#include "wire/APIResponse.h"

#include "framework/util/DateTime.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvel::Api {

class Leaderboard;
class ChallengerCollection;

class QuormKodranTarvoApi {
public:
    using Json = Engine::Json;
    using PlayerPtr = std::shared_ptr<Api::Player>;
    using HandlerId = std::uint64_t;

    static constexpr std::string_view DeviceType = "android";

    // ---- identity and settings ---------------------------------------------
    // From ServerSettings: "kodran3d", "1.02" and "tesmar" unless set.
    static std::string APPLICATION_ID();
    static std::string APPLICATION_VERSION();
    static std::string Publisher();
    // The installed version name as a number; 0 when it does not parse. Off a
    // device, where no version name exists, the application version stands in.
    static float APP_VERSION();
    static int BUILD_VERSION();
    static std::string DeviceId();
    // The push token ("gcm_token") and push user id ("onesignal_pid"); empty when missing.
    static std::string DeviceToken();
    static std::string OneSignalId();
    // Always empty: the line number is not the game's to send.
    static std::vector<std::string> PhoneNumbers() { return {}; }
    // The social identity the requests carry; empty while none is known.
    static std::string FacebookUserId();
    static std::string FacebookAccessToken();

    // What the facade needs of subsystems above it; the game fills these at
    // start-up. Unset means "not there": no identity, no analytics, no run
    // controller, the real clocks.
    struct Services {
        std::function<std::string()> facebookUserId;
        std::function<std::string()> facebookAccessToken;
        std::function<void(std::string_view playerId)> setAnalyticsUserId;
        // The run controller's launch-wide and per-run statistics take the new
        // name; called only when the name changed (case aside).
        std::function<void(std::string_view playerName)> playerNameChanged;
        // Seconds on a clock that never steps back; the steady clock when unset.
        std::function<double()> clockSeconds;
        // The installed version name; the device's when unset.
        std::function<std::optional<std::string>()> versionName;
        // Reloads the live-event configuration after "jsons/events" changed.
        std::function<void()> refreshEvents;
    };
    static Services& services();

    // ---- state -------------------------------------------------------------
    // The held player document: read from "api_player" at set-up, replaced by
    // a registration reply and by an update reply that carries the document.
    static PlayerPtr Player();
    static bool IsRegistered();
    static bool IsRegistering();
    static std::optional<std::string> ApiPlayerStr();
    static std::optional<Json> ApiPlayerDoc();
    static bool IsNewVersionAvailable();

    // ---- player requests ---------------------------------------------------
    // Registers this device. Already registered: the callback gets null at
    // once. A registration in flight: the callback gets null at once (only
    // one goes out). Otherwise the callback gets the registered player, or
    // null when no player with an id came back (nothing is stored then).
    // The best distance never drops: the profile keeps the larger of its own
    // and the document's score.
    static void PlayerRegister(std::string_view email, const std::vector<std::string>& phoneNumbers,
                               std::string_view facebookId, std::string_view facebookToken,
                               std::function<void(PlayerPtr)> callback);
    // Sends the held document rebuilt from the profile; the callback gets the
    // reply's "updated", false when nothing could be sent.
    static void PlayerUpdate(std::function<void(bool)> callback = {});

    // A name check's answer. Only an Answered check speaks about the name: a
    // failed exchange is a network or server problem, never a banned name,
    // and carries no server message.
    enum class NameCheckStatus { Answered, NotRegistered, NetworkFailure, ServerError };
    struct NameCheck {
        NameCheckStatus status = NameCheckStatus::NetworkFailure;
        bool available = false;
        bool banned = false;
        // The name as the server would take it: "name#suffix" unless banned.
        std::optional<std::string> name;
        // The server's message of an answered check (empty or absent: none).
        std::optional<std::string> message;
    };
    static void PlayerCheckName(std::string_view newName, std::function<void(const NameCheck&)> callback);
    // The callback gets ("updated", the envelope's message).
    static void PlayerUpdateName(std::string_view newName,
                                 std::function<void(bool updated, const std::optional<std::string>& message)> callback);

    // Records an unlocked catalogue item on the held document (the profile's
    // seam); false without a document.
    static bool AddUnlockedContent(std::string_view id, bool isGameFeature);

    // ---- version and server time -------------------------------------------
    static void VersionCheck();
    static void RaiseNewVersionAvailable(const std::string& message, const std::string& pictureUrl);
    static HandlerId AddOnNewVersionAvailable(std::function<void(const std::string&, const std::string&)> handler);
    static void RemoveOnNewVersionAvailable(HandlerId id);

    // The callback gets true when a server time came and was stored.
    static void GetServerTime(std::function<void(bool)> callback = {});
    // 0 until a server time came; then that time plus the whole seconds
    // since, plus one.
    static std::int64_t ServerTimestamp();
    static void SetServerTimestamp(std::int64_t unixSeconds);
    // The UTC date of ServerTimestamp; before any server time it asks the
    // server and gives the minimum date.
    static DateTime ServerTime();

    // ---- leaderboard, challenger and event requests --------------------------
    // (QuormKodranTarvoApiLeaderboard.cpp)
    using LeaderboardPtr = std::shared_ptr<Leaderboard>;
    using ChallengersPtr = std::shared_ptr<ChallengerCollection>;
    using PageCallback = std::function<void(LeaderboardPtr)>;
    // A page of the all-time, weekly or daily board, or null for any failure
    // (a result without "lb" included). Unregistered: null at once, nothing sent.
    static void LeaderboardAllTime(int pageNo, int resultsPerPage, PageCallback callback);
    static void LeaderboardWeekly(int pageNo, int resultsPerPage, PageCallback callback);
    static void LeaderboardDaily(int pageNo, int resultsPerPage, PageCallback callback);
    // The same for the friends board, which goes out registered or not.
    static void LeaderboardFriends(int pageNo, int resultsPerPage, PageCallback callback);
    // Uploads the day-statistics store; unregistered: nothing at all.
    static void LeaderboardUpdateStats(std::function<void(bool)> callback = {});
    // Uploads the days of `dataToSync` that fall in the store's ten-day window
    // (older ones the server has no board for, and an unbounded body would
    // keep failing). The callback gets the reply's "updated"; an accepted
    // upload prunes the store. Unregistered: false. Nothing to send: no
    // request and no callback.
    static void LeaderboardUpdateStats(const Json& dataToSync, std::function<void(bool)> callback);
    // The challengers, or null for any failure ("challengers" missing or not
    // an object). Unregistered: null at once.
    static void GameSessionChallengers(std::function<void(ChallengersPtr)> callback);
    // The coming live events: a result with "events" is written whole to
    // "jsons/events" in the persistent folder, the event configuration is
    // reloaded (services().refreshEvents), OnEventAvailable is raised and the
    // callback gets the result; on failure it gets nothing and no file changes.
    static void GetEvents(int count, std::function<void(std::optional<Json>)> callback = {});
    static HandlerId AddOnEventAvailable(std::function<void()> handler);
    static void RemoveOnEventAvailable(HandlerId id);
    static void RaiseEventAvailable();
    // Needs a session, which the game never holds: null at once. The answer
    // is the reply's "dm" array; the missions subsystem makes the models.
    static void GetDailyMissions(std::function<void(std::optional<Json>)> callback);
    static const std::optional<Json>& DailyMissions();
    // The result object of a reply that passed its check; nothing at all on failure.
    static void GameScriptExecute(std::string_view scriptType, const Json& scriptParameters,
                                  std::function<void(const Json&)> callback);

    // ---- reply checks (every reply handler goes through these) ---------------
    // False for an error reply; true when no keys are asked for; otherwise
    // true only when the result object holds every key.
    static bool CheckAPIResponseStatus(const APIResponse& reply, std::initializer_list<std::string_view> keys = {});

    // The result's member under `key` when the reply passes the check for it
    // and the member is of type T: bool (a JSON boolean only), std::int64_t
    // (an integer only), std::string, or Json (an object only).
    template <class T>
    static std::optional<T> CheckAPIResponseAndGet(const APIResponse& reply, std::string_view key)
    {
        const Json* v = ResultMember(reply, key);
        if (!v) {
            return std::nullopt;
        }
        if constexpr (std::is_same_v<T, bool>) {
            return v->is_boolean() ? std::optional<T>(v->get<bool>()) : std::nullopt;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return v->is_number_integer() ? std::optional<T>(v->get<std::int64_t>()) : std::nullopt;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v->is_string() ? std::optional<T>(v->get<std::string>()) : std::nullopt;
        } else {
            static_assert(std::is_same_v<T, Json>, "a reply member is read as bool, int64, string or object");
            return v->is_object() ? std::optional<T>(*v) : std::nullopt;
        }
    }
    template <class T>
    static T CheckAPIResponseAndGet(const APIResponse& reply, std::string_view key, T defaultValue)
    {
        return CheckAPIResponseAndGet<T>(reply, key).value_or(std::move(defaultValue));
    }

    // Registration and session guards: true when the call may go; otherwise
    // the callback, when given, gets the defaults (or, with none given, the
    // empty value of each of its parameters: false, null, "") and the caller
    // sends nothing.
    template <class R, class... A, class... D>
    static bool CanMakeRegisteredCall(const std::function<R(A...)>& callback, D&&... defaults)
    {
        return Guard(IsRegistered(), callback, std::forward<D>(defaults)...);
    }
    template <class R, class... A, class... D>
    static bool CheckSession(const std::function<R(A...)>& callback, D&&... defaults)
    {
        return Guard(IsSessionValid(), callback, std::forward<D>(defaults)...);
    }
    static bool IsSessionValid();

    // Back to the process's start: no document loaded, no server time, no
    // handlers, no services. Tests only.
    static void ResetForTests();

private:
    static const Json* ResultMember(const APIResponse& reply, std::string_view key);

    template <class R, class... A, class... D>
    static bool Guard(bool allowed, const std::function<R(A...)>& callback, D&&... defaults)
    {
        if (allowed) {
            return true;
        }
        if (callback) {
            if constexpr (sizeof...(D) == 0) {
                callback(std::remove_cvref_t<A>{}...);
            } else {
                callback(std::forward<D>(defaults)...);
            }
        }
        return false;
    }
};

}  // namespace Orvel::Api
