#include "framework/scripting/BasicLuaModel.h"

#include "framework/util/InvariantText.h"

namespace Orvel::Core {

const BasicXYModel& BasicLuaModel::XY() const
{
    if (!_XY) {
        auto nested = Get<LuaModel>("dict");
        _XY.emplace(nested.value ? std::move(*nested.value) : LuaModel());
    }
    return *_XY;
}

std::string BasicLuaModel::ToString() const
{
    // An empty list prints as nothing, as a missing one would.
    return "[BasicLuaModel: Id=" + std::to_string(Id()) + ", Name=" + Name().value_or("") +
           ", PI=" + InvariantText::FromFloat(PI()) + ", StringsList=, XY=" + XY().ToString() + "]";
}

}  // namespace Orvel::Core
