/*
 * Checks how JSON documents are read from and written to files, built-in resources, and a cached
 * copy that takes the place of a resource. A result gives two separate answers: it converts to
 * false when there is no document, and failed() tells whether that counts as an error or as
 * nothing there. The tests put bad input in each source and pin down which of the two it is.
 */
#include "framework/util/Util.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

using Engine::Json;
using Orvel::Util;
using TestSupport::WriteFile;

namespace {

std::filesystem::path Scratch(const char* name)
{
    return TestSupport::Persistent() / "util-json" / name;
}

}  // namespace

TEST(UtilJsonTest, DocumentFilesReadEmptyAsNothingAndNonObjectsAsErrors)
{
    WriteFile(Scratch("empty.json"), "");
    EXPECT_FALSE(Util::DeSerializeJsonDocFromFile(Scratch("empty.json")));
    EXPECT_FALSE(Util::DeSerializeJsonDocFromFile(Scratch("empty.json")).failed());

    // The second argument rewrites the text before it is parsed. Here it turns a valid file into
    // empty text, which must count as nothing, just like an empty file.
    WriteFile(Scratch("text.json"), R"({"a":1})");
    const auto emptied = Util::DeSerializeJsonDocFromFile(Scratch("text.json"), [](std::string_view) { return std::string(); });
    EXPECT_FALSE(emptied);
    EXPECT_FALSE(emptied.failed());

    // [1,2] is well-formed JSON, but a document needs an object at its root, so it fails like the
    // cut-off text below.
    WriteFile(Scratch("array.json"), "[1,2]");
    EXPECT_TRUE(Util::DeSerializeJsonDocFromFile(Scratch("array.json")).failed());
    WriteFile(Scratch("torn.json"), R"({"a":)");
    EXPECT_TRUE(Util::DeSerializeJsonDocFromFile(Scratch("torn.json")).failed());
    EXPECT_FALSE(Util::DeSerializeJsonDocFromFile(Scratch("missing.json")).failed());
    EXPECT_TRUE(Util::DeSerializeJSON("{").failed());
    EXPECT_EQ((*Util::DeSerializeJSON(R"({"k":"v"})").document)["k"], "v");
}

TEST(UtilJsonTest, BuiltInResourcesReadMalformedAsNothingAndArraysAsErrors)
{
    TestSupport::TempDataRoot data;
    // The same "{" is an error when given to DeSerializeJSON, but as a built-in resource it reads
    // as nothing.
    data.AddResource("jsons/bad", "{");
    data.AddResource("jsons/list", "[1]");
    data.AddResource("jsons/good", R"({"x":[1]})");
    EXPECT_FALSE(Util::DeSerializeJsonDocFromResource("jsons/bad"));
    EXPECT_FALSE(Util::DeSerializeJsonDocFromResource("jsons/bad").failed());
    EXPECT_TRUE(Util::DeSerializeJsonDocFromResource("jsons/list").failed());
    EXPECT_TRUE(Util::DeSerializeJsonDocFromResource("jsons/good"));
    EXPECT_FALSE(Util::DeSerializeJsonDocFromResource("jsons/none"));
    EXPECT_EQ(Util::ReadTextFromResource("jsons/good"), R"({"x":[1]})");
}

TEST(UtilJsonTest, WritingRoundTripsAndRefusesToReplaceWithNothing)
{
    const auto path = Scratch("written.json");
    const Json doc = Json::parse(R"({"a":[1,2,{"b":"c"}],"f":1.5})");
    ASSERT_TRUE(Util::SerializeJsonDocToFile(path, &doc));
    EXPECT_EQ(*Util::DeSerializeJsonDocFromFile(path).document, doc);

    EXPECT_FALSE(Util::SerializeJsonDocToFile(path, nullptr));
    // Empty text from the transform refuses the write just as a null document does, and the
    // earlier content must survive both calls.
    EXPECT_FALSE(Util::SerializeJsonDocToFile(path, &doc, [](std::string_view) { return std::string(); }));
    EXPECT_EQ(*Util::DeSerializeJsonDocFromFile(path).document, doc) << "the file is left untouched";

    // ROT47 undoes itself, so one lambda serves for writing and reading. Read without it, the file
    // starts with L instead of {, which is not JSON.
    const auto rot = [](std::string_view t) { return Util::ROT47Str(t); };
    ASSERT_TRUE(Util::SerializeJsonDocToFile(path, &doc, rot));
    EXPECT_TRUE(Util::DeSerializeJsonDocFromFile(path).failed());
    EXPECT_EQ(*Util::DeSerializeJsonDocFromFile(path, rot).document, doc);
}

TEST(UtilJsonTest, CacheOrResourceFallsBackFromAnUnusableCopyAndRemovesIt)
{
    TestSupport::TempDataRoot data;
    data.AddResource("jsons/cfgcache", R"({"from":"resource"})");
    const auto cached = TestSupport::Persistent() / "jsons" / "cfgcache";

    WriteFile(cached, R"({"from":"cache"})");
    EXPECT_EQ((*Util::DeSerializeJsonDocFromCacheOrResource("jsons/cfgcache"))["from"], "cache");

    WriteFile(cached, "");
    EXPECT_EQ((*Util::DeSerializeJsonDocFromCacheOrResource("jsons/cfgcache"))["from"], "resource");
    EXPECT_TRUE(std::filesystem::exists(cached)) << "an empty copy is simply not used";

    // Cut-off text, an array root and a bare null are each unusable. The copy is written anew in
    // every round because the round before removed it.
    for (const char* bad : {R"({"from":"ca)", "[1,2]", "null"}) {
        WriteFile(cached, bad);
        TestSupport::LogCapture log;
        EXPECT_EQ((*Util::DeSerializeJsonDocFromCacheOrResource("jsons/cfgcache"))["from"], "resource") << bad;
        EXPECT_FALSE(std::filesystem::exists(cached)) << bad;
        EXPECT_TRUE(log.Contains("[Util]")) << bad;
    }

    TestSupport::LogCapture log;
    // A name that climbs out with .. or starts at the root gives no document, and the log says so.
    EXPECT_FALSE(Util::DeSerializeJsonDocFromCacheOrResource("../outside"));
    EXPECT_FALSE(Util::DeSerializeJsonDocFromCacheOrResource("/etc/passwd"));
    EXPECT_TRUE(log.Contains("refused"));
}
