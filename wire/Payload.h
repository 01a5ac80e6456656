#pragma once
// The request payload as it travels: compact JSON text, then URL-escaped so
// that it can sit inside the body's quotes untouched. Client and server both
// go through these two functions, so the bytes one signs are the bytes the
// other checks. Pure functions, any thread; nothing fails (invalid UTF-8 in
// a text is replaced when the JSON is written).

#include "platform/json/Json.h"

#include <string>
#include <string_view>

namespace Orvel::Wire {

// No white space, members in insertion order, non-ASCII written as it is;
// control characters other than \b \f \n \r \t go out as \u00hh, so the text
// is always valid JSON.
std::string CompactJson(const Engine::Json& value);

// UTF-8 byte by byte: space is '+'; letters, digits and ( ) * - . _ ~ stay;
// every other byte is %hh in lower case. The result is ASCII with no quote
// or backslash in it.
std::string EscapePayload(std::string_view text);

// Undoes EscapePayload ('+' is a space, %hh in either case). Lenient: a '%'
// that does not start two hex digits stays as it is.
std::string UnescapePayload(std::string_view text);

}  // namespace Orvel::Wire
