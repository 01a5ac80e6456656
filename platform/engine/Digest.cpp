/*
 * Computes SHA-1 and SHA-256 digests and writes bytes as lower-case hex. HexDigest picks the
 * algorithm, which gives ForEachBlock a function that folds one 64-byte block into the running
 * state. HexOfWords then lays the final words out as bytes for HexText. The state lives on the
 * stack of each call, so calls on different threads do not affect one another.
 */
#include "platform/engine/Digest.h"

#include <array>
#include <cstdint>

// The digests are our own rather than OpenSSL's: its first digest loads its
// providers and configuration, some two megabytes resident for the rest of
// the process, to hash a save file.

namespace Engine {
namespace {

using Word = std::uint32_t;

// For both rotations n must lie from 1 to 31; with 0, the opposite shift would be by 32, which is
// undefined for a 32-bit word.
constexpr Word Rotl(Word x, int n) { return (x << n) | (x >> (32 - n)); }
constexpr Word Rotr(Word x, int n) { return (x >> n) | (x << (32 - n)); }

// Built byte by byte, so the result does not depend on the host's byte order or on alignment. Each
// byte is widened first, as shifting a promoted int by 24 could reach its sign bit.
Word BigEndian(const unsigned char* p)
{
    return (Word{p[0]} << 24) | (Word{p[1]} << 16) | (Word{p[2]} << 8) | Word{p[3]};
}

// Feeds the message and its padding (a 1 bit, zeros, the length in bits as a
// big-endian 64-bit number, to a multiple of 64 bytes) block by block.
template <class Compress>
void ForEachBlock(std::string_view bytes, Compress compress)
{
    const std::size_t whole = bytes.size() / 64;
    for (std::size_t i = 0; i < whole; ++i) {
        compress(reinterpret_cast<const unsigned char*>(bytes.data()) + i * 64);
    }
    // Room for the longest ending: up to 63 left-over bytes, the marker and the length take two
    // blocks. The zeros set here serve as the padding.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole * 64;
    for (std::size_t i = 0; i < rest; ++i) {
        tail[i] = static_cast<unsigned char>(bytes[whole * 64 + i]);
    }
    tail[rest] = 0x80;
    // The marker and the length need 9 bytes. With 55 left over they just fill one block of 64;
    // with 56 they would need 65, so a second block is added.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // Writes the length from its lowest byte at the very end backwards. A message of 3 bytes has
    // 24 bits, so the last byte is 0x18 and the seven before it stay 0.
    for (int i = 0; i < 8; ++i) {
        tail[tailSize - 1 - static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    }
    compress(tail.data());
    if (tailSize == 128) {
        compress(tail.data() + 64);
    }
}

template <std::size_t N>
std::string HexOfWords(const std::array<Word, N>& h)
{
    std::array<unsigned char, N * 4> out{};
    for (std::size_t i = 0; i < N; ++i) {
        for (int b = 0; b < 4; ++b) {
            // Takes the highest byte first, so 0x67452301 becomes 67 45 23 01.
            out[i * 4 + static_cast<std::size_t>(b)] = static_cast<unsigned char>(h[i] >> (24 - 8 * b));
        }
    }
    return HexText(out.data(), out.size());
}

std::string Sha1(std::string_view bytes)
{
    std::array<Word, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    // The state is captured by reference and carries over from block to block, so blocks must
    // arrive in message order.
    ForEachBlock(bytes, [&h](const unsigned char* block) {
        std::array<Word, 80> w{};
        for (int t = 0; t < 16; ++t) {
            w[t] = BigEndian(block + 4 * t);
        }
        // Each word is built from earlier ones, as far back as 16 places, so the loop has to run
        // upwards after the first 16 are loaded.
        for (int t = 16; t < 80; ++t) {
            w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        }
        Word a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int t = 0; t < 80; ++t) {
            Word f = 0;
            Word k = 0;
            if (t < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (t < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const Word next = Rotl(a, 5) + f + e + k + w[t];
            // Shifted from the last variable to the first, so each value is read before it is
            // overwritten.
            e = d;
            d = c;
            c = Rotl(b, 30);
            b = a;
            a = next;
        }
        // Added to the state from before the block, not assigned, which chains the blocks; the
        // sums wrap at 32 bits as the algorithm requires.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    });
    return HexOfWords(h);
}

// One constant for each round, used in this order. Changing or moving one would give digests that
// no longer match SHA-256 elsewhere.
constexpr std::array<Word, 64> kSha256Rounds{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

std::string Sha256(std::string_view bytes)
{
    std::array<Word, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    ForEachBlock(bytes, [&h](const unsigned char* block) {
        std::array<Word, 64> w{};
        for (int t = 0; t < 16; ++t) {
            w[t] = BigEndian(block + 4 * t);
        }
        for (int t = 16; t < 64; ++t) {
            const Word s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const Word s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        // A working copy, because the state from before the block is needed again for the sums
        // after the rounds.
        std::array<Word, 8> v = h;
        for (int t = 0; t < 64; ++t) {
            const Word s1 = Rotr(v[4], 6) ^ Rotr(v[4], 11) ^ Rotr(v[4], 25);
            const Word ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const Word t1 = v[7] + s1 + ch + kSha256Rounds[static_cast<std::size_t>(t)] + w[t];
            const Word s0 = Rotr(v[0], 2) ^ Rotr(v[0], 13) ^ Rotr(v[0], 22);
            const Word maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const Word t2 = s0 + maj;
            // The new array is complete before it is assigned, so every element reads the old
            // values. Each value moves one place along, and t1 is also added on the way into the
            // fifth.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (std::size_t i = 0; i < 8; ++i) {
            h[i] += v[i];
        }
    });
    return HexOfWords(h);
}

}  // namespace

std::string HexText(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, with leading zeros kept: 0x0A becomes "0a". The text is therefore
        // exactly twice as long as the input, which LooksLikeId relies on.
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::string HexDigest(std::string_view bytes, DigestKind kind)
{
    return kind == DigestKind::Sha1 ? Sha1(bytes) : Sha256(bytes);
}

}  // namespace Engine
