/*
 * Holds the single callback table, created empty on first use.
 */
#include "run/RunServices.h"

RunServices& RunServices::Get()
{
    static RunServices services;
    return services;
}

void RunServices::Reset() { Get() = RunServices(); }
