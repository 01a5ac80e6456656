/*
 * Bumps lifetime counters by reading the stored value, adding the amount and writing the sum back,
 * so a negative amount lowers the count and no limit is applied.
 */
#include "profile/PlayerProfile.h"

#include "profile/PlayerProfileState.h"

using ProfileDetail::S;

void PlayerProfile::SetDidShowStory(bool value) { S().SetBool("did_show_story", value); }

void PlayerProfile::UpdateMirselSaves(std::int32_t n) { SetMirselSaves(MirselSaves() + n); }
void PlayerProfile::UpdateVideoSaves(std::int32_t n) { SetVideoSaves(VideoSaves() + n); }
void PlayerProfile::UpdateVideoSaveFails(std::int32_t n) { SetVideoSaveFails(VideoSaveFails() + n); }
// Store and in-game openings have separate counters; neither call raises the other.
void PlayerProfile::UpdateMybOpenInStore(std::int32_t n) { SetMysteryboxOpenInStore(MysteryboxOpenInStore() + n); }
void PlayerProfile::UpdateMybOpenInGame(std::int32_t n) { SetMysteryboxOpenInGame(MysteryboxOpenInGame() + n); }
void PlayerProfile::UpdateFBGiftShownCount(std::int32_t n) { SetFBGiftShownCount(FBGiftShownCount() + n); }
