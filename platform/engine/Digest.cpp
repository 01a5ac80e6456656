#include "platform/engine/Digest.h"

#include <openssl/evp.h>

namespace Engine {

std::string HexText(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::string HexDigest(std::string_view bytes, DigestKind kind)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const EVP_MD* md = kind == DigestKind::Sha1 ? EVP_sha1() : EVP_sha256();
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) {
        return {};
    }
    return HexText(digest, size);
}

}  // namespace Engine
