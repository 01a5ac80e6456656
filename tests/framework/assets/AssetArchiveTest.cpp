/*
 * Checks how a zip held in memory is opened, vetted and searched. Open either hands back an
 * archive or leaves it empty with an error text, and look-ups then go by name without extension
 * plus a kind. The archives are built in the test, so one byte or one name can be spoiled at a
 * time.
 */
#include "framework/assets/AssetArchive.h"

#include "framework/support/ZipBytes.h"

#include <gtest/gtest.h>

using AssetBundles::AssetArchive;
using TestSupport::WavBytes;
using TestSupport::ZipBytes;

TEST(AssetArchiveTest, OpensACheckedArchiveAndFindsAssetsByKind)
{
    const std::string zip = ZipBytes({{"coin.wav", WavBytes(2205)}, {"run.json", "{}"}, {"pics/ball.png", "png"}});
    const auto opened = AssetArchive::Open(zip, AssetArchive::Crc32(zip));
    ASSERT_TRUE(opened.archive) << opened.error;
    const AssetArchive& a = *opened.archive;
    ASSERT_TRUE(a.Sound("coin"));
    // 2205 samples last 0.1 seconds at 22050 samples a second.
    EXPECT_NEAR(a.Sound("coin")->length(), 0.1f, 1e-5);
    EXPECT_EQ(*a.Asset("run", "clip"), "{}");
    EXPECT_EQ(*a.Asset("pics/ball", "img"), "png");
    // The member exists but is JSON, so asking for it as a sound finds nothing.
    EXPECT_EQ(a.Asset("run", "sound"), nullptr);
    EXPECT_EQ(a.Asset("", "clip"), nullptr);
}

TEST(AssetArchiveTest, RefusesAnArchiveThatFailsAnyCheckBeforeUsingIt)
{
    const std::string good = ZipBytes({{"coin.wav", WavBytes(100)}});
    std::string flipped = good;
    // Past the local header (30 bytes) and the name: inside the member's data.
    flipped[45] ^= 0x5A;
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t checksum;
        const char* error;
    };
    // A checksum of 0 skips the comparison, which lets those rows reach the later checks.
    const Case cases[] = {
        {"a member climbing out", ZipBytes({{"../x", "boom"}}), 0, "unsafe member name \"../x\""},
        {"an absolute member", ZipBytes({{"/etc/x", "boom"}}), 0, "unsafe member name"},
        {"a climb in the middle", ZipBytes({{"a/../../x.wav", "boom"}}), 0, "unsafe member name"},
        {"a CRC that differs", good, AssetArchive::Crc32(good) ^ 1u, "CRC Mismatch"},
        {"no archive at all", "just text", 0, "not an archive"},
        {"empty", "", 0, "out of bounds"},
        {"a damaged member", flipped, 0, "broken member"},
    };
    for (const Case& c : cases) {
        const auto opened = AssetArchive::Open(c.bytes, c.checksum);
        EXPECT_FALSE(opened.archive) << c.what;
        // The expected text may be any part of the message.
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << c.what << ": " << opened.error;
    }
}

TEST(AssetArchiveTest, MemberNamesStayInsideTheirFolder)
{
    for (const char* bad : {"..", "../x", "a/..", "./a", "a//b", "a\\b", "C:x", "a/", "", "a\nb"}) {
        EXPECT_FALSE(AssetArchive::IsSafeMemberName(bad)) << bad;
    }
    // Dots are refused only when they make up a whole path part, so "a..b" and "...x" pass.
    for (const char* ok : {"a", "a.wav", "sounds/coin.wav", "a..b", "...x"}) {
        EXPECT_TRUE(AssetArchive::IsSafeMemberName(ok)) << ok;
    }
}
