#include "wire/Payload.h"

#include "platform/engine/Http.h"

namespace Orvel::Wire {

std::string CompactJson(const Engine::Json& value) { return Engine::JsonIO::Dump(value, -1); }

// The HTTP layer owns the one implementation of the server's escaping; the
// wire names it so that neither side grows a second one.
std::string EscapePayload(std::string_view text) { return Engine::Http::EscapeURL(text); }

std::string UnescapePayload(std::string_view text) { return Engine::Http::UnEscapeURL(text); }

}  // namespace Orvel::Wire
