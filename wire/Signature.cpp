#include "wire/Signature.h"

#include "platform/engine/Digest.h"

#include <openssl/crypto.h>

namespace Orvel::Wire {

// Empty only from an OpenSSL without SHA-1: an empty digest matches no
// signature, so nothing is accepted by mistake.
std::string Sha1Hex(std::string_view bytes) { return Engine::HexDigest(bytes, Engine::DigestKind::Sha1); }

std::string SignPayload(std::string_view escapedPayload, std::string_view salt)
{
    std::string text;
    text.reserve(escapedPayload.size() + 1 + salt.size());
    text.append(escapedPayload).append("&").append(salt);
    return Sha1Hex(text);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b)
{
    // The length of a signature is public (40 digits); only its bytes are not.
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool VerifySignature(std::string_view escapedPayload, std::string_view salt, std::string_view signature)
{
    const std::string expected = SignPayload(escapedPayload, salt);
    return !expected.empty() && ConstantTimeEquals(expected, signature);
}

}  // namespace Orvel::Wire
