/*
 * Picks the host callers reach through one unowned pointer.
 */
#include "run/PlayerHost.h"

namespace {
PlayerHost* installed = nullptr;
}

PlayerHost& PlayerHost::Current()
{
    static SilentPlayerHost silent;
    return installed ? *installed : silent;
}

// Null restores the silent host, its run state kept.
void PlayerHost::Install(PlayerHost* host) { installed = host; }
