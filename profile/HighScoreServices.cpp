/*
 * Keeps one shared set of hooks, built empty on first use; Reset empties it in place, so
 * references from Get stay valid.
 */
#include "profile/HighScoreServices.h"

HighScoreServices& HighScoreServices::Get()
{
    static HighScoreServices services;
    return services;
}

void HighScoreServices::Reset() { Get() = HighScoreServices{}; }
