/*
 * Builds one shared service table on first use.
 */
#include "run/RunAppServices.h"

RunAppServices& RunAppServices::Get()
{
    static RunAppServices services;
    return services;
}

// Overwrites in place, so held references stay valid.
void RunAppServices::Reset() { Get() = RunAppServices(); }
