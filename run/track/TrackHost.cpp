#include "run/track/TrackHost.h"

#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"

Engine::Transform* TrackHost::Player()
{
    if (!player_) {
        player_ = Engine::GameObject::FindWithTag("Player");
    }
    Engine::GameObject* player = player_.get();
    return player ? &player->transform() : nullptr;
}

Engine::Vector3 TrackHost::LastPlayerPosition() { return lastPlayerPosition_; }

void TrackHost::SetLastPlayerPosition(Engine::Vector3 position) { lastPlayerPosition_ = position; }

bool TrackHost::ShouldShowTutorial() { return PlayerProfile::ShouldShowTutorial(); }

int TrackHost::LevelComplete() { return PlayerProfile::LevelComplete(); }

void TrackHost::SetPlayer(Engine::GameObject* player) { player_ = player; }
