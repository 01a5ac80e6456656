#pragma once
// Lower-case hex text of bytes and of their SHA-1 or SHA-256 digest: what
// signatures, checksums, cache names and random ids are written as. Pure;
// any thread; never fails.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

enum class DigestKind { Sha1, Sha256 };

std::string HexText(const unsigned char* bytes, std::size_t size);
std::string HexDigest(std::string_view bytes, DigestKind kind);

}  // namespace Engine
