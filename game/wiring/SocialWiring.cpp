/*
 * Connects Facebook login, pictures and app activation to the screens and the run by filling
 * function slots that those parts call later. The slots ask the Facebook wrapper when they are
 * called, so a login made after start-up is seen without wiring again. SDK answers go through one
 * post function that brings them to the main thread. The two leaderboard picture slots share one
 * static texture: one slot replaces it, the other hands it out.
 */
#include "game/wiring/SocialWiring.h"

#include "game/wiring/SocialLifecycle.h"
#include "server/social/FacebookPictureDownloader.h"
#include "ui/frontend/lists/PictureDownloader.h"

#include "server/QuormKodranTarvoApi.h"
#include "server/ServerSettings.h"
#include "server/social/FacebookSDK.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"
#include "ui/frontend/social/FacebookConnectScript.h"

#include "economy/wardrobe/FreeGiftPanelScript.h"
#include "economy/wardrobe/WardRobeManager.h"

#include "framework/startup/GameInitializer.h"
#include "framework/util/Dispatcher.h"
#include "run/RunServices.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/gameservice/GameServiceClient.h"
#include "platform/sdk/social/SocialClient.h"

#include <functional>
#include <string_view>
#include <utility>

namespace SocialWiring {

bool MaySendToken(const char* baseUrl)
{
    return baseUrl != nullptr && std::string_view(baseUrl).starts_with("https://");
}

void Install()
{
    Sdk::SocialClient& client = Sdk::SocialClient::Instance();
    client.sessionFile = Engine::Application::persistentDataPath() / "social" / "session";
    client.post = [](std::function<void()> answer) {
        // Before the dispatcher is up the answer cannot wait for a frame.
        if (!Orvel::Dispatcher::ToMainThread(answer)) {
            // The answer was passed on without being moved, so it is still callable here when the
            // dispatcher refuses it.
            answer();
        }
    };

    // Taken after client.post is filled, so both clients deliver their answers the same way.
    Sdk::GameServiceClient::Instance().post = client.post;

    auto& facade = Orvel::Api::QuormKodranTarvoApi::services();
    facade.facebookUserId = [] { return FacebookSDK::Instance().UserId(); };
    // The address is read at each request, not at wiring time; a refused address yields an empty
    // token.
    facade.facebookAccessToken = [] {
        return MaySendToken(Orvel::Api::ServerSettings::Current().baseUrl.c_str())
                   ? FacebookSDK::Instance().AccessToken()
                   : std::string();
    };
    // Rows' pictures come only from the picture host, bounded and cached a day.
    PictureDownloader::Instance().fetch = FacebookPictureDownloader::Fetch;
    // Install makes a new object at each call, and it outlives scene loads, so a second call would
    // leave two of them.
    Engine::GameObject* lifecycle = Engine::GameObject::Create("SocialLifecycle");
    Engine::DontDestroyOnLoad(lifecycle);
    lifecycle->AddComponent<SocialLifecycle>();

    // The player's own picture, downloaded again at each leaderboard opening.
    static Engine::TextureRef ownPicture;
    LeaderboardServices::Get().playerPicture = [] {
        return Engine::Textures::IsAlive(ownPicture) ? ownPicture : Engine::TextureRef{};
    };
    LeaderboardServices::Get().refreshPlayerPicture = [] {
        const std::string url = FacebookPictureDownloader::AvatarURL(FacebookSDK::Instance().UserId());
        if (url.empty()) {
            return;
        }
        // The old picture stays in use until a new one has arrived, so a failed download leaves it
        // on show.
        FacebookPictureDownloader::Fetch(url, [](Engine::TextureRef picture) {
            if (!picture) {
                return;
            }
            // Released before the reference is overwritten, since this static holds the only
            // reference kept here.
            if (Engine::Textures::IsAlive(ownPicture)) {
                Engine::Textures::Release(ownPicture);
            }
            ownPicture = picture;
        });
    };

    // The run core's trips to the background and back, and the start-up.
    RunServices& run = RunServices::Get();
    run.activateFacebook = [] { FacebookSDK::Instance().ActivateApp(); };
    run.deactivateFacebook = [] { FacebookSDK::Instance().DeactivateApp(); };
    run.clearPictureCache = [](std::string_view folder) { FacebookPictureDownloader::ClearFBCache(folder); };
    GameInitializer::services().activateFacebook = [] { FacebookSDK::Instance().ActivateApp(); };

    const auto loggedIn = [] { return FacebookSDK::Instance().IsLoggedIn(); };
    HomeServices::Get().facebookLoggedIn = loggedIn;
    LeaderboardServices::Get().facebookLoggedIn = loggedIn;
    // The wardrobe's free-gift popup connects through the same login.
    FreeGiftPanelScript::connect = [](std::function<void(bool)> connected) {
        // The callback is either answered at once or handed to Login, never both.
        if (FacebookSDK::Instance().IsLoggedIn()) {
            connected(true);
            return;
        }
        FacebookSDK::Instance().Login(std::move(connected));
    };
    // No such outfit and an outfit without an id both come out as an empty string.
    FacebookConnectScript::outfitUnlockableWithFacebook = [] {
        const auto outfit = WardRobeManager::OutfitUnlockableWithFB();
        return outfit ? outfit->Id().value_or("") : std::string();
    };
}

}  // namespace SocialWiring
