/*
 * Prints both integers as text, a missing one as 0.
 */
#include "framework/scripting/BasicXYModel.h"

namespace Orvel::Core {

std::string BasicXYModel::ToString() const
{
    return "[BasicXYModel: X=" + std::to_string(X()) + ", Y=" + std::to_string(Y()) + "]";
}

}  // namespace Orvel::Core
