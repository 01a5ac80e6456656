#include "wire/Signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Orvel::Wire {

std::string Sha1Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha1(), nullptr) != 1) {
        // Only an OpenSSL without SHA-1 gets here; an empty digest matches no
        // signature, so nothing is accepted by mistake.
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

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
