#pragma once
// The digest by which the game and its server tell whether a configuration
// or level-pattern file changed: the data member normalised (object members
// ordered by lower-cased name, stably; arrays as they are), written as
// compact JSON and digested with SHA-1 over its UTF-8 bytes, so a change in
// any letter, non-ASCII ones included, changes the digest. Pure functions,
// any thread; a missing value has no digest.

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Wire {

// Lower-cased (ASCII) names compared class by class: punctuation and other
// symbols, then digits, then letters, then bytes outside ASCII; byte order
// within a class; a prefix first.
bool ConfigNameLess(std::string_view lowerA, std::string_view lowerB);

Engine::Json NormalizeJsonValue(const Engine::Json& value);

std::string ConfigDigest(const Engine::Json& value);
std::optional<std::string> ConfigDigest(const Engine::Json* value);

}  // namespace Orvel::Wire
