#include "platform/engine/Digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

using Engine::DigestKind;

TEST(Digest, KnownDigestsReadAsLowerCaseHex)
{
    struct Case {
        std::string bytes;
        DigestKind kind;
        const char* hex;
    };
    const Case cases[] = {
        {"abc", DigestKind::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", DigestKind::Sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", DigestKind::Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", DigestKind::Sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        // 56 bytes: the padding no longer fits in the last block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", DigestKind::Sha1,
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", DigestKind::Sha256,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), DigestKind::Sha1, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(1000000, 'a'), DigestKind::Sha256,
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::HexDigest(c.bytes, c.kind), c.hex) << c.bytes.substr(0, 60);
    }
    // The digest is of the whole view, bytes after a zero included.
    EXPECT_NE(Engine::HexDigest(std::string("a\0b", 3), DigestKind::Sha1), Engine::HexDigest("a", DigestKind::Sha1));
}

TEST(Digest, HexTextWritesEachByteAsTwoDigits)
{
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(Engine::HexText(bytes, sizeof bytes), "000fa0ff");
    EXPECT_EQ(Engine::HexText(bytes, 0), "");
}

// Every length around the block and padding edges, and bytes of every value,
// agree with OpenSSL's digests, which the saves written before were signed with.
TEST(Digest, AgreesWithOpenSslAcrossBlockEdges)
{
    std::string bytes;
    for (int n = 0; n <= 200; ++n) {
        for (const auto& [kind, md] : {std::pair{DigestKind::Sha1, EVP_sha1()}, std::pair{DigestKind::Sha256, EVP_sha256()}}) {
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int size = 0;
            ASSERT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr), 1);
            EXPECT_EQ(Engine::HexDigest(bytes, kind), Engine::HexText(digest, size)) << n << " bytes";
        }
        bytes += static_cast<char>((n * 37 + 11) & 0xff);
    }
}
