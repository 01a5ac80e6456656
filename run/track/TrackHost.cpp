/*
 * Forwards the host's two profile questions to PlayerProfile by default.
 */
#include "run/track/TrackHost.h"

#include "profile/PlayerProfile.h"

bool TrackHost::ShouldShowTutorial() { return PlayerProfile::ShouldShowTutorial(); }

int TrackHost::LevelComplete() { return PlayerProfile::LevelComplete(); }
