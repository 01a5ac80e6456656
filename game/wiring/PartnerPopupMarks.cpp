#include "game/wiring/PartnerPopupMarks.h"

#include "profile/PlayerProfile.h"

void PartnerPopupMarks::Start()
{
    // On the first frame, after the boot scene's loader has read the save.
    PlayerProfile::SetDidShowVelvo(true);
    PlayerProfile::SetDidShowVelvoCPI(true);
}
