/*
 * Signs the player in to the game hub at start, provided the profile records a connection.
 */
#include "game/wiring/SocialLifecycle.h"

#include "server/social/GameHubManager.h"

#include "profile/PlayerProfile.h"

void SocialLifecycle::Start()
{
    if (PlayerProfile::IsGameHubConnected()) {
        GameHubManager::Login();
    }
}
