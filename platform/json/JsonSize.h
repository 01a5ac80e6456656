#pragma once
// The length of a value's compact dump (JsonIO::Dump), for size budgets that
// must agree with the text written. Plain values (whole numbers, booleans,
// null, printable ASCII strings), which make up most of a save, are counted
// without building the text. Any thread; never fails.

#include "platform/json/Json.h"

#include <cstddef>
#include <string_view>

namespace Engine::JsonIO {

std::size_t DumpedSize(const Json& value);
std::size_t DumpedSize(std::string_view text);  // of the text as a JSON string

}  // namespace Engine::JsonIO
