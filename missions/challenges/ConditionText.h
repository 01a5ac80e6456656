#pragma once
// Text helpers of the challenge conditions: the composite progress format
// ("{0}/{1}", "{0:0} of {1:0}") and the number forms it writes. A malformed
// format never fails: an item it cannot read is written as it stands. Pure;
// any thread.

#include <functional>
#include <string>
#include <string_view>

namespace Orvel::Challenges::ConditionText {

// Replaces each item {index[,width][:pattern]} by argument(index, pattern), padded
// to the width (right-aligned, or left with a negative width); "{{" and "}}"
// are literal braces.
std::string Format(std::string_view format,
                   const std::function<std::string(int index, std::string_view pattern)>& argument);

// A number under a numeric pattern: "" or "G" the shortest form, "0", "0.0",
// "0.00"... fixed decimals, "F<n>"/"N<n>" n decimals (N groups thousands),
// "P<n>" a percentage. An unknown pattern gives the shortest form.
std::string FormatNumber(float value, std::string_view pattern);

}  // namespace Orvel::Challenges::ConditionText
