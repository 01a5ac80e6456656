/*
 * Prepares the save once at start and keeps the outcome as two flags, both false after a plain
 * load.
 */
#include "game/SavedStateLoader.h"

#include "profile/PlayerProfile.h"

void SavedStateLoader::Start()
{
    switch (PlayerProfile::PrepareSavedState()) {
    case PlayerProfile::SavedState::FirstRun:
        firstRun_ = true;
        break;
    case PlayerProfile::SavedState::Reset:
        reset_ = true;
        break;
    case PlayerProfile::SavedState::Loaded:
        break;
    }
}
