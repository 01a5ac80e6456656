#pragma once
// A small example record over a script table: "x" and "y" as integers. Main
// thread only; missing or non-numeric values read as 0 (see LuaModel).

#include "framework/scripting/LuaModel.h"

#include <string>

namespace Orvel::Core {

class BasicXYModel : public LuaModel {
public:
    BasicXYModel() = default;
    explicit BasicXYModel(LuaModel table) : LuaModel(std::move(table)) {}

    int X() const { return GetInt("x"); }
    int Y() const { return GetInt("y"); }

    std::string ToString() const override;
};

}  // namespace Orvel::Core
