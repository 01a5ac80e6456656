/*
 * Holds the one shared set of callbacks, made at first use.
 */
#include "devtools/console/DebugConsoleServices.h"

namespace Orvel::DebugConsole {

DebugConsoleServices& DebugConsoleServices::Instance()
{
    static DebugConsoleServices services;
    return services;
}

}  // namespace Orvel::DebugConsole
