// The background sync's server side: which requests it sends and how their
// replies are reduced to what the sync reads.

#include "server/ApiClient.h"
#include "server/ApiSession.h"
#include "server/BackgroundSync.h"
#include "server/QuormKodranTarvoApi.h"

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Api {
namespace {

using Facade = QuormKodranTarvoApi;

constexpr std::string_view kLocale = "en-us";

}  // namespace

void BackgroundSync::UseGameServer()
{
    Services& s = services();
    s.isRegistered = [] { return Facade::IsRegistered(); };
    s.playerUpdate = [](ResultCallback done) { Facade::PlayerUpdate(std::move(done)); };
    s.versionCheck = [] { Facade::VersionCheck(); };
    s.uploadStats = [](ResultCallback done) { Facade::LeaderboardUpdateStats(std::move(done)); };
    s.playerRegister = [](ResultCallback done) {
        Facade::PlayerRegister("", Facade::PhoneNumbers(), Facade::FacebookUserId(), Facade::FacebookAccessToken(),
                               [done = std::move(done)](const Facade::PlayerPtr& player) { done(player != nullptr); });
    };
    // The catalogue lives below the server; the other reloaded
    // configurations live above it and are the game's to watch.
    WatchConfiguration<GameElementManager>("gameelement", true);
    s.fetchStatus = [](ReplyCallback reply) {
        ApiClient::DataStatus(Facade::APPLICATION_ID(), Facade::APPLICATION_VERSION(),
                              [reply = std::move(reply)](const APIResponse& response) {
                                  // An error reply is no list of digests to act on.
                                  if (response.IsError() || !response.Result()) {
                                      reply(std::nullopt);
                                      return;
                                  }
                                  reply(*response.Result());
                              });
    };
    s.download = [](std::string_view key, std::string_view version, ReplyCallback reply) {
        const std::string type(key);
        ApiClient::DataSync(Facade::APPLICATION_ID(), Facade::APPLICATION_VERSION(), Facade::DeviceId(),
                            std::string(Facade::DeviceType), PlayerProfile::PlayerId(), ApiSession::SessionId(), type,
                            std::string(kLocale), std::string(version),
                            [reply = std::move(reply), type](const APIResponse& response) {
                                if (!Facade::CheckAPIResponseStatus(response, {type})) {
                                    reply(std::nullopt);
                                    return;
                                }
                                reply(*response.Result());
                            });
    };
}

}  // namespace Orvel::Api
