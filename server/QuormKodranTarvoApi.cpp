// The facade's state and set-up, the reply checks, the version check and the
// server time. The player requests are in QuormKodranTarvoApiPlayer.cpp.

#include "server/QuormKodranTarvoApi.h"

#include "server/ApiClient.h"
#include "server/ApiSession.h"
#include "server/QuormKodranTarvoApiState.h"
#include "server/ServerSettings.h"

#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"
#include "platform/engine/DeviceInfo.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Orvel::Api {

namespace Facade {

namespace {

// The state is built at first use and lives until the program ends. This accessor does not touch
// storage; S() adds the loading of the saved player, while Generation() and ResetForTests() come
// here directly to avoid it.
State& Raw()
{
    static State state;
    return state;
}

}  // namespace

State& S()
{
    State& s = Raw();
    if (!s.loaded) {
        // Set before the read, so a damaged or missing copy is not parsed again on later calls,
        // and a nested call to S() would not start a second load.
        s.loaded = true;
        // A damaged copy is as good as none: the next registration or update
        // reply brings the document back.
        const std::string text = LocalStorage::Instance().GetStringOrDefault(kApiPlayer);
        if (!text.empty()) {
            Engine::JsonResult parsed = Engine::JsonIO::Parse(text);
            // Valid JSON is not enough: text such as "[]" or "5" parses but is no document, and
            // the player stays null.
            if (parsed && parsed.value->is_object()) {
                s.player = std::make_shared<Api::Player>(Core::DocRef::Make(std::move(*parsed.value)));
            }
        }
    }
    return s;
}

std::uint64_t Generation() { return Raw().generation; }

}  // namespace Facade

using Facade::S;

// ---- identity and settings ---------------------------------------------------

std::string QuormKodranTarvoApi::APPLICATION_ID() { return ServerSettings::Current().applicationId; }
std::string QuormKodranTarvoApi::APPLICATION_VERSION() { return ServerSettings::Current().applicationVersion; }
std::string QuormKodranTarvoApi::Publisher() { return ServerSettings::Current().publisher; }

// Asks the versionName hook if one is set, otherwise the bundle. A name that is missing or empty
// is replaced by the configured version; a hook that returns nothing therefore leads to the
// settings, not to the bundle. Text that does not parse gives 0.
float QuormKodranTarvoApi::APP_VERSION()
{
    const auto& versionName = S().services.versionName;
    std::optional<std::string> name = versionName ? versionName() : Etcetera::GetBundleVersion();
    // Off a device there is no installed version name; comparing the server's
    // version with 0 would ask every desktop player to update.
    if (!name || name->empty()) {
        name = APPLICATION_VERSION();
    }
    const Checked<float> parsed = InvariantText::ParseSingle(*name);
    return parsed ? parsed.value : 0.0f;
}

int QuormKodranTarvoApi::BUILD_VERSION() { return Etcetera::GetBundleVersionCode(); }

std::string QuormKodranTarvoApi::DeviceId() { return Engine::DeviceInfo::deviceUniqueIdentifier(); }

std::string QuormKodranTarvoApi::DeviceToken()
{
    return LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::GCM_TOKEN);
}

std::string QuormKodranTarvoApi::OneSignalId()
{
    return LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::ONE_SIGNAL_PID);
}

std::string QuormKodranTarvoApi::FacebookUserId()
{
    // The login is reached through a hook, and an unset hook reads as an empty id, the same as a
    // hook that returns none.
    const auto& get = S().services.facebookUserId;
    return get ? get() : std::string();
}

std::string QuormKodranTarvoApi::FacebookAccessToken()
{
    const auto& get = S().services.facebookAccessToken;
    return get ? get() : std::string();
}

// Gives the live hooks, not a copy, so assigning to a member takes effect at the next call that
// uses it. ResetForTests replaces them along with the rest of the state.
QuormKodranTarvoApi::Services& QuormKodranTarvoApi::services() { return S().services; }

// ---- state -----------------------------------------------------------------------

QuormKodranTarvoApi::PlayerPtr QuormKodranTarvoApi::Player() { return S().player; }
// Decided by the profile's id and not by the loaded document, so this can be true while Player()
// is null.
bool QuormKodranTarvoApi::IsRegistered() { return !PlayerProfile::PlayerId().empty(); }
bool QuormKodranTarvoApi::IsRegistering() { return S().isRegistering; }
bool QuormKodranTarvoApi::IsNewVersionAvailable() { return S().isNewVersionAvailable; }
bool QuormKodranTarvoApi::IsSessionValid() { return ApiSession::IsSessionValid(); }

// Tells a key that was not saved (nullopt) from one saved with empty text; ApiPlayerDoc treats the
// two alike.
std::optional<std::string> QuormKodranTarvoApi::ApiPlayerStr()
{
    LocalStorage& store = LocalStorage::Instance();
    if (!store.HasKey(Facade::kApiPlayer)) {
        return std::nullopt;
    }
    return store.GetStringOrDefault(Facade::kApiPlayer);
}

// Parses the stored text afresh at each call. It does not look at the player in memory, so changes
// made there show up here once they have been saved.
std::optional<Engine::Json> QuormKodranTarvoApi::ApiPlayerDoc()
{
    const auto text = ApiPlayerStr();
    if (!text || text->empty()) {
        return std::nullopt;
    }
    Engine::JsonResult parsed = Engine::JsonIO::Parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

// The result says whether there was a player to add to, not whether the list grew: an id already
// present still gives true.
bool QuormKodranTarvoApi::AddUnlockedContent(std::string_view id, bool isGameFeature)
{
    const PlayerPtr& player = S().player;
    if (!player) {
        return false;
    }
    if (isGameFeature) {
        player->AddGameFeatureUnlocked(id);
    } else {
        player->AddUnlockedContent(id);
    }
    return true;
}

// ---- reply checks ------------------------------------------------------------------

bool QuormKodranTarvoApi::CheckAPIResponseStatus(const APIResponse& reply,
                                                 std::initializer_list<std::string_view> keys)
{
    if (reply.IsError()) {
        return false;
    }
    // Without keys a reply that is no error passes even if it has no result, so callers that read
    // the result must name a key or check the pointer.
    if (keys.size() == 0) {
        return true;
    }
    const Json* result = reply.Result();
    if (!result) {
        return false;
    }
    // Presence is enough: a key whose value is null passes, and callers still have to check the
    // type.
    return std::all_of(keys.begin(), keys.end(),
                       [result](std::string_view key) { return result->find(key) != result->end(); });
}

// The pointer leads into the reply and is valid no longer than the reply's result. Null stands for
// an error, a missing result and a missing key alike.
const Engine::Json* QuormKodranTarvoApi::ResultMember(const APIResponse& reply, std::string_view key)
{
    if (!CheckAPIResponseStatus(reply, {key})) {
        return nullptr;
    }
    const Json* result = reply.Result();
    const auto it = result->find(key);
    return it == result->end() ? nullptr : &*it;
}

// ---- version -----------------------------------------------------------------------

void QuormKodranTarvoApi::VersionCheck()
{
    // Remembered now and compared when the reply arrives: ResetForTests raises the number, so a
    // reply to a request made before it is dropped.
    const std::uint64_t generation = Facade::Generation();
    ApiClient::StatusVersion(DeviceType, APPLICATION_ID(), Publisher(), [generation](const APIResponse& reply) {
        if (generation != Facade::Generation() || !CheckAPIResponseStatus(reply, {"vr"})) {
            return;
        }
        const Json& vr = (*reply.Result())["vr"];
        // The version may come as text or as a number. Both are turned into text and go through
        // the parser APP_VERSION uses, so "1.5" and 1.5 compare alike; against an installed 1.5
        // neither raises the event.
        if (!vr.is_string() && !vr.is_number()) {
            return;
        }
        const Checked<float> offered = InvariantText::ParseSingle(InvariantText::FromJson(vr));
        // NaN compares false, so a "NaN" from the server asks for nothing.
        if (offered && offered.value > APP_VERSION()) {
            RaiseNewVersionAvailable("", "");
        }
    });
}

void QuormKodranTarvoApi::RaiseNewVersionAvailable(const std::string& message, const std::string& pictureUrl)
{
    Facade::State& s = S();
    // Set before the handlers run, so one that asks IsNewVersionAvailable gets true.
    s.isNewVersionAvailable = true;
    // A handler may remove itself; walk a copy.
    const auto handlers = s.versionHandlers;
    // Since the copy is walked, a handler removed by an earlier one in this round is still called,
    // and one added during the round waits for the next.
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(message, pictureUrl);
        }
    }
}

QuormKodranTarvoApi::HandlerId QuormKodranTarvoApi::AddOnNewVersionAvailable(
    std::function<void(const std::string&, const std::string&)> handler)
{
    Facade::State& s = S();
    // Ids count upwards and are not handed out again after a removal, so an old id cannot remove a
    // newer handler.
    const HandlerId id = s.nextHandler++;
    s.versionHandlers.emplace_back(id, std::move(handler));
    return id;
}

void QuormKodranTarvoApi::RemoveOnNewVersionAvailable(HandlerId id)
{
    auto& handlers = S().versionHandlers;
    // An unknown or already removed id matches nothing and is harmless.
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

// ---- server time -----------------------------------------------------------------

namespace {

// The fallback is a steady clock with no fixed starting point, so its values mean something only
// as differences. It does not jump when the device's date is changed.
double ClockSeconds()
{
    const auto& clock = S().services.clockSeconds;
    if (clock) {
        return clock();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The callback gets true once the time is stored and false when the reply has no usable "sts".
// After a reset the reply is dropped and the callback is not called.
void QuormKodranTarvoApi::GetServerTime(std::function<void(bool)> callback)
{
    const std::uint64_t generation = Facade::Generation();
    ApiClient::GetServerTime([generation, callback = std::move(callback)](const APIResponse& reply) {
        if (generation != Facade::Generation()) {
            return;
        }
        const std::optional<std::int64_t> sts = CheckAPIResponseAndGet<std::int64_t>(reply, "sts");
        if (!sts) {
            if (callback) {
                callback(false);
            }
            return;
        }
        // The order matters: the profile is given the value ServerTimestamp works out from what
        // this line stores. With "sts" 1000 and less than a second between the two, the profile
        // gets 1001.
        SetServerTimestamp(*sts);
        PlayerProfile::SetServerTime(ServerTimestamp());
        if (callback) {
            callback(true);
        }
    });
}

// Stores the time together with the local moment it arrived; ServerTimestamp needs the two as a
// pair, since it adds the time passed since that moment.
void QuormKodranTarvoApi::SetServerTimestamp(std::int64_t unixSeconds)
{
    Facade::State& s = S();
    s.serverTimeStamp = unixSeconds;
    s.receivedAt = ClockSeconds();
}

// Returns 0 until a server time has been stored. Afterwards whole seconds are counted on and one
// is added: 1000 received 2.7 seconds ago gives 1000 + 2 + 1 = 1003. A clock that runs backwards
// counts as no time passed.
std::int64_t QuormKodranTarvoApi::ServerTimestamp()
{
    const Facade::State& s = S();
    if (!s.receivedAt) {
        return 0;
    }
    const double elapsed = std::max(0.0, ClockSeconds() - *s.receivedAt);
    return s.serverTimeStamp + static_cast<std::int64_t>(std::floor(elapsed)) + 1;
}

DateTime QuormKodranTarvoApi::ServerTime()
{
    const std::int64_t now = ServerTimestamp();
    if (now != 0) {
        return Util::FromUnixTimestamp(now);
    }
    // With no time known yet, this call starts a request and returns a default DateTime at once;
    // the reply serves later calls.
    GetServerTime();
    return DateTime{};
}

void QuormKodranTarvoApi::ResetForTests()
{
    Facade::State& s = Facade::Raw();
    // Taken before the state is replaced and written back after it, because the fresh State would
    // otherwise restart the count and could match a request still under way.
    const std::uint64_t generation = s.generation + 1;
    s = Facade::State{};
    s.generation = generation;
}

}  // namespace Orvel::Api
