#include "platform/engine/Digest.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::HexDigest(c.bytes, c.kind), c.hex) << c.bytes;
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
