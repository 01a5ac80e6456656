/*
 * Stores one flag for English, not which other language is in use.
 */
#include "profile/PlayerProfile.h"

#include "profile/PlayerProfileState.h"

using ProfileDetail::S;

bool PlayerProfile::IsLanguageEnglish() { return S().GetBool("is_english"); }
void PlayerProfile::SetIsLanguageEnglish(bool value) { S().SetBool("is_english", value); }
