// The player requests: registration, the document update, the name check and
// the name change. Every reply handler first drops replies that came after a
// reset of the facade.

#include "server/QuormKodranTarvoApi.h"

#include "server/ApiClient.h"
#include "server/GameData.h"
#include "server/QuormKodranTarvoApiState.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Debug.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <cctype>

namespace Orvel::Api {

using Facade::S;

namespace {

// A server id becomes the save's player id and every later request's "_id":
// keep it to a sane printable text.
constexpr std::size_t kMaxPlayerIdLength = 128;

bool UsablePlayerId(std::string_view id)
{
    if (id.empty() || id.size() > kMaxPlayerIdLength) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A failure that produced no reply object: refused, timed out, unreadable.
bool NoReply(const APIResponse& reply)
{
    return reply.IsError() && !reply.IsResultValid() && reply.Message() == APIResponse::kDeserializeError;
}

// The name, full name and best distance a reply document feeds back; the
// best distance only ever rises, since runs the server has not seen yet
// may already have beaten it.
void TakeNameAndBest(const Player& player)
{
    if (const auto name = player.PlayerName()) {
        PlayerProfile::SetPlayerName(*name);
        PlayerProfile::SetFullName(player.FullName());
    }
    const std::int32_t best = player.GameDataDoc() ? player.GameData().TotalScore() : 0;
    if (best > PlayerProfile::MaxDistance()) {
        PlayerProfile::SetMaxDistance(best);
    }
}

Core::Json DocOrNull(const Core::DocRef& doc) { return doc ? doc.ToJson() : Core::Json(nullptr); }

// What the server says of an id it has no player for (its store was reset).
constexpr std::string_view kUnknownPlayer = "Unknown player";

// The registered player a reply brings, or null: no "player" object, or one
// without a usable id, registers nothing. `keepDeviceProgress`: the device's
// name and best distance stay, for the update that follows to upload.
QuormKodranTarvoApi::PlayerPtr AcceptRegistration(const APIResponse& reply, bool keepDeviceProgress = false)
{
    std::optional<Core::Json> doc = QuormKodranTarvoApi::CheckAPIResponseAndGet<Core::Json>(reply, "player");
    if (!doc) {
        return nullptr;
    }
    auto player = std::make_shared<Player>(Core::DocRef::Make(std::move(*doc)));
    const std::string id = player->PlayerId().value_or("");
    if (!UsablePlayerId(id)) {
        return nullptr;
    }
    const std::string previousName = PlayerProfile::PlayerName();
    PlayerProfile::SetPlayerId(id);
    Facade::State& s = S();
    if (const std::string stored = PlayerProfile::PlayerId(); !stored.empty() && s.services.setAnalyticsUserId) {
        s.services.setAnalyticsUserId(stored);
    }
    s.player = player;
    if (!keepDeviceProgress) {
        TakeNameAndBest(*player);
    }
    LocalStorage::Instance().SetString(Facade::kApiPlayer, player->GetRaw().Dump());
    LocalStorage::Instance().Save();
    const std::string name = PlayerProfile::PlayerName();
    if (s.services.playerNameChanged && !EqualsIgnoringCase(name, previousName)) {
        s.services.playerNameChanged(name);
    }
    QuormKodranTarvoApi::PlayerUpdate([](bool) {});
    QuormKodranTarvoApi::GetServerTime();
    return player;
}

// The server has lost this player: register the device again, once per
// process, with the game data rebuilt from the profile, so the new player
// starts where this device is. The old id stays until a new one comes, so
// a registration that fails leaves everything as it was for the next launch.
void RegisterAgain()
{
    Facade::State& s = S();
    if (s.registeredAgain || s.isRegistering) {
        return;
    }
    s.registeredAgain = true;
    s.isRegistering = true;
    Engine::Debug::LogWarning("[QuormKodranTarvoApi] the server no longer knows this player; registering again");
    Player local(Core::DocRef::Make(s.player ? s.player->GetRaw().ToJson()
                                             : Core::Json{{"gd", GameData::GetDefaultObject()}}));
    local.CopyFromProfile();
    const Core::Json gameData = DocOrNull(local.GameDataDoc());
    const std::uint64_t generation = Facade::Generation();
    using Api = QuormKodranTarvoApi;
    ApiClient::PlayerRegister(
        Api::APPLICATION_ID(), Api::APPLICATION_VERSION(), Api::DeviceId(), std::string(Api::DeviceType),
        Api::DeviceToken(), local.Email(), Api::FacebookUserId(), Api::FacebookAccessToken(), Api::PhoneNumbers(),
        [generation](const APIResponse& reply) {
            if (generation != Facade::Generation()) {
                return;
            }
            S().isRegistering = false;
            if (!AcceptRegistration(reply, true)) {
                Engine::Debug::LogWarning("[QuormKodranTarvoApi] registering again failed: " +
                                          reply.Message().value_or(""));
            }
        },
        gameData.is_object() ? &gameData : nullptr);
}

}  // namespace

void QuormKodranTarvoApi::PlayerRegister(std::string_view email, const std::vector<std::string>& phoneNumbers,
                                         std::string_view facebookId, std::string_view facebookToken,
                                         std::function<void(PlayerPtr)> callback)
{
    Facade::State& s = S();
    // A second registration while one is in flight would mint a second
    // player; the caller hears at once that this call registered nobody.
    if (IsRegistered() || s.isRegistering) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    s.isRegistering = true;
    const std::uint64_t generation = Facade::Generation();
    ApiClient::PlayerRegister(
        APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType), DeviceToken(),
        std::string(email), std::string(facebookId), std::string(facebookToken), phoneNumbers,
        [generation, callback = std::move(callback)](const APIResponse& reply) {
            if (generation != Facade::Generation()) {
                return;
            }
            S().isRegistering = false;
            PlayerPtr player = AcceptRegistration(reply);
            if (callback) {
                callback(std::move(player));
            }
        });
}

void QuormKodranTarvoApi::PlayerUpdate(std::function<void(bool)> callback)
{
    const PlayerPtr held = S().player;
    if (!IsRegistered() || !held) {
        if (callback) {
            callback(false);
        }
        return;
    }
    const Core::ArrayRef owned = held->CopyFromProfile();
    const std::string playerId = PlayerProfile::PlayerId();
    const std::uint64_t generation = Facade::Generation();
    ApiClient::PlayerUpdate(
        APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType), DeviceToken(), playerId,
        held->Email(), FacebookUserId(), FacebookAccessToken(), std::vector<std::string>{},
        PlayerProfile::PlayerName(), DocOrNull(held->WalletDoc()), DocOrNull(held->GameDataDoc()),
        owned.ToJson(), DocOrNull(held->ItemsEquippedDoc()),
        [generation, playerId, callback = std::move(callback)](const APIResponse& reply) {
            if (generation != Facade::Generation()) {
                return;
            }
            if (reply.IsError() && reply.Message() == kUnknownPlayer) {
                RegisterAgain();
            }
            const bool updated = CheckAPIResponseAndGet<bool>(reply, "updated", false);
            // Only the text form of the document is read back: the object form
            // is what the name change answers with.
            const std::string text = updated ? CheckAPIResponseAndGet<std::string>(reply, "player", "") : "";
            if (!text.empty()) {
                Engine::JsonResult parsed = Engine::JsonIO::Parse(text);
                if (parsed && parsed.value->is_object()) {
                    auto player = std::make_shared<Api::Player>(Core::DocRef::Make(std::move(*parsed.value)));
                    // Another player's document must never replace this one's.
                    if (player->PlayerId().value_or("") == playerId) {
                        S().player = player;
                        TakeNameAndBest(*player);
                        LocalStorage::Instance().SetString(Facade::kApiPlayer, text);
                    }
                }
            }
            if (callback) {
                callback(updated);
            }
        });
}

void QuormKodranTarvoApi::PlayerCheckName(std::string_view newName, std::function<void(const NameCheck&)> callback)
{
    if (!IsRegistered()) {
        if (callback) {
            callback(NameCheck{NameCheckStatus::NotRegistered, false, false, std::nullopt, std::nullopt});
        }
        return;
    }
    const std::uint64_t generation = Facade::Generation();
    ApiClient::PlayerCheckName(
        APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType), DeviceToken(),
        PlayerProfile::PlayerId(), std::string(newName), 1,
        [generation, name = std::string(newName), callback = std::move(callback)](const APIResponse& reply) {
            if (generation != Facade::Generation()) {
                return;
            }
            NameCheck check;
            check.available = CheckAPIResponseAndGet<bool>(reply, "available", false);
            check.banned = CheckAPIResponseAndGet<bool>(reply, "banned", false);
            const std::int64_t suffix = CheckAPIResponseAndGet<std::int64_t>(reply, "nms", 0);
            check.name = check.banned ? name : name + "#" + std::to_string(suffix);
            if (CheckAPIResponseStatus(reply, {"available"})) {
                check.status = NameCheckStatus::Answered;
                check.message = reply.Message();
            } else if (NoReply(reply)) {
                check.status = NameCheckStatus::NetworkFailure;
            } else {
                check.status = NameCheckStatus::ServerError;
                check.message = reply.Message();
            }
            if (callback) {
                callback(check);
            }
        });
}

void QuormKodranTarvoApi::PlayerUpdateName(
    std::string_view newName, std::function<void(bool updated, const std::optional<std::string>& message)> callback)
{
    if (!IsRegistered()) {
        if (callback) {
            callback(false, std::nullopt);
        }
        return;
    }
    const std::uint64_t generation = Facade::Generation();
    ApiClient::PlayerUpdateName(
        APPLICATION_ID(), APPLICATION_VERSION(), DeviceId(), std::string(DeviceType), DeviceToken(),
        PlayerProfile::PlayerId(), std::string(newName),
        [generation, name = std::string(newName), callback = std::move(callback)](const APIResponse& reply) {
            if (generation != Facade::Generation()) {
                return;
            }
            const bool updated = CheckAPIResponseAndGet<bool>(reply, "updated", false);
            if (updated) {
                PlayerProfile::SetPlayerName(name);
                if (std::optional<Core::Json> doc = CheckAPIResponseAndGet<Core::Json>(reply, "player")) {
                    const Api::Player answered(Core::DocRef::Make(std::move(*doc)));
                    PlayerProfile::SetFullName(answered.FullName());
                }
            }
            if (callback) {
                callback(updated, reply.Message());
            }
        });
}

}  // namespace Orvel::Api
