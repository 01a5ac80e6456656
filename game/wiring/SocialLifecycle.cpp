#include "game/wiring/SocialLifecycle.h"

#include "server/social/FacebookPictureDownloader.h"
#include "server/social/GameHubManager.h"
#include "server/social/FacebookSDK.h"

#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"

void SocialLifecycle::Start()
{
    if (PlayerProfile::IsGameHubConnected()) {
        GameHubManager::Login();
    }
}

void SocialLifecycle::OnApplicationPause(bool paused)
{
    if (paused) {
        FacebookSDK::Instance().DeactivateApp();
        return;
    }
    FacebookSDK::Instance().ActivateApp();
    FacebookPictureDownloader::ClearCacheIfDayOld(Orvel::Util::CurrentUTCTimestamp());
}
