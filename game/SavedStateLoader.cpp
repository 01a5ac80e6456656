#include "game/SavedStateLoader.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Debug.h"
#include "profile/PlayerProfile.h"

void SavedStateLoader::Start()
{
    if (PlayerProfile::IsFirstTime()) {
        firstRun_ = true;
        PlayerProfile::Initialize();
        return;
    }
    LocalStorage& storage = LocalStorage::Instance();
    if (!storage.ValidateStorage()) {
        // The store logs the mismatch itself; the player just starts afresh.
        reset_ = true;
        storage.DeleteAll();
        PlayerProfile::Initialize();
    }
}
