#pragma once
// A small example record over a script table: "id", "name", "pi", "list" and
// a nested "dict" read as a BasicXYModel. The nested record is made on its
// first read and kept. Main thread only; reads never fail (see LuaModel).

#include "framework/scripting/BasicXYModel.h"
#include "framework/scripting/LuaModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel::Core {

class BasicLuaModel : public LuaModel {
public:
    BasicLuaModel() = default;
    explicit BasicLuaModel(LuaModel table) : LuaModel(std::move(table)) {}

    int Id() const { return GetInt("id"); }
    std::optional<std::string> Name() const { return GetString("name"); }
    float PI() const { return GetFloat("pi"); }
    // Tables hand no string lists to the host: always empty, even with a "list".
    std::vector<std::string> StringsList() const { return GetStringList("list"); }
    const BasicXYModel& XY() const;

    std::string ToString() const override;

private:
    mutable std::optional<BasicXYModel> _XY;
};

}  // namespace Orvel::Core
