/*
 * Pins down the results of Util's general helpers: digests and canonical JSON, ROT47, timestamps
 * and durations, small text and number helpers, and list operations. The tests are independent and
 * compare calls on literal input with fixed results. Many of the cases are edges where another
 * reasonable choice exists, such as rounding, ties, empty input or text outside ASCII, so a
 * changed expectation here means changed behaviour for callers.
 */
#include "framework/util/Util.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using Engine::Json;
using Orvel::DateTime;
using Orvel::Util;

TEST(UtilTest, Sha1GivesTheStandardVectorsInLowerCase)
{
    EXPECT_EQ(Util::SHA1Encode(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Util::SHA1Encode("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // This message is 56 bytes long, so the padding and length no longer fit in its 64-byte block
    // and a second block is hashed.
    EXPECT_EQ(Util::SHA1Encode("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

// The count follows UTF-16 units, not bytes: the two bytes C3 A9 give one question mark, the four
// bytes of a character outside the BMP give two.
TEST(UtilTest, Sha1TurnsEachNonAsciiCharacterIntoOneQuestionMarkPerUnit)
{
    EXPECT_EQ(Util::SHA1Encode("caf\xC3\xA9"), Util::SHA1Encode("caf?"));         // two-byte letter
    // The literal is split because "\xAC1" would be read as one longer hex escape.
    EXPECT_EQ(Util::SHA1Encode("\xE2\x82\xAC" "1"), Util::SHA1Encode("?1"));       // three-byte sign
    EXPECT_EQ(Util::SHA1Encode("a\xF0\x9F\x8F\x83"), Util::SHA1Encode("a??"));     // outside the BMP: two units
    EXPECT_EQ(Util::SHA1Encode("x\xFFy"), Util::SHA1Encode("x?y"));               // a stray byte
}

TEST(UtilTest, CanonicalDigestIgnoresMemberOrderButNotArrayOrder)
{
    // a and b differ in member order at both levels, so equal digests show that nested objects are
    // sorted too. In swapped, only the array changes.
    const Json a = Json::parse(R"({"b":1,"a":{"y":[1,2],"x":"t"}})");
    const Json b = Json::parse(R"({"a":{"x":"t","y":[1,2]},"b":1})");
    const Json swapped = Json::parse(R"({"a":{"x":"t","y":[2,1]},"b":1})");
    EXPECT_EQ(Util::SortAndGenerateHash(&a), Util::SortAndGenerateHash(&b));
    EXPECT_NE(Util::SortAndGenerateHash(&a), Util::SortAndGenerateHash(&swapped));
    EXPECT_EQ(Util::SortAndGenerateHash(nullptr), std::nullopt);
    EXPECT_EQ(Util::SortAndGenerateHash(&a, "ignored"), Util::SortAndGenerateHash(&a));
}

TEST(UtilTest, CanonicalOrderIsByLowerCasedNameAndTheDigestSeesEveryLetter)
{
    // Names equal once lower-cased keep the order they were read in;
    // punctuation sorts before digits, digits before letters.
    const Json doc = Json::parse(R"({"b":1,"B":2,"a_1":3,"a1":4,"A":5,"ab":6})");
    // Plain byte order would put a1 before a_1, since the underscore comes after the digits in
    // ASCII. A name that is the start of another comes first: A, then a_1, a1 and ab.
    EXPECT_EQ(Util::CanonicalJson(Util::NormalizeJSONValue(doc)), R"({"A":5,"a_1":3,"a1":4,"ab":6,"b":1,"B":2})");

    // A change of a letter outside ASCII is a change of the file.
    const Json accented = Json::parse(R"({"n":"Kodr\u00e1n"})");
    const Json other = Json::parse(R"({"n":"Kodr\u00e0n"})");
    EXPECT_NE(*Util::SortAndGenerateHash(&accented), *Util::SortAndGenerateHash(&other));
}

TEST(UtilTest, Rot47IsItsOwnInverseAndLeavesTheRestAlone)
{
    // Characters from ! to ~ move 47 places round a ring of 94, so H (72) becomes w (119). Spaces,
    // newlines and bytes outside ASCII stay as they are.
    EXPECT_EQ(Util::ROT47Str("Hello, World!"), "w6==@[ (@C=5P");
    EXPECT_EQ(Util::ROT47Str(Util::ROT47Str("{\"a\":1} \xC3\xA9")), "{\"a\":1} \xC3\xA9");
    EXPECT_EQ(Util::ROT47Str(" \n\xC3\xA9"), " \n\xC3\xA9");
    EXPECT_EQ(Util::ROT47Str(""), "");
}

TEST(UtilTest, UnixTimestampsRoundTowardZeroOnTheClockReading)
{
    EXPECT_EQ(Util::ToUnixTimestamp(DateTime::FromParts(1970, 1, 1, 0, 0, 0, 900)), 0);
    // Half a second before the epoch is -0.5, which becomes 0; rounding down would give -1.
    EXPECT_EQ(Util::ToUnixTimestamp(DateTime::FromParts(1969, 12, 31, 23, 59, 59, 500)), 0);
    EXPECT_EQ(Util::ToUnixTimestamp(DateTime::FromParts(2001, 9, 9, 1, 46, 40)), 1000000000);
    // The marker is not looked at.
    EXPECT_EQ(Util::ToUnixTimestamp(DateTime::FromParts(2001, 9, 9, 1, 46, 40, 0, Orvel::DateTimeKind::Local)),
              1000000000);
    const DateTime back = Util::FromUnixTimestamp(1000000000);
    EXPECT_EQ(back.Year(), 2001);
    EXPECT_EQ(back.Hour(), 1);
    EXPECT_EQ(back.Minute(), 46);
    EXPECT_EQ(back.Kind, Orvel::DateTimeKind::Unspecified);
    const auto now = Util::CurrentUTCTimestamp();
    EXPECT_GT(now, 1600000000);
}

TEST(UtilTest, TimeComponentsSplitADuration)
{
    const struct {
        std::int64_t duration;
        int d, h, m, s;
    } cases[] = {{45, 0, 0, 0, 45}, {3725, 0, 1, 2, 5}, {90061, 1, 1, 1, 1}, {-5, 0, 0, 0, 0}, {60, 0, 0, 1, 0}};
    for (const auto& c : cases) {
        // Starting from -1 exposes a part that the call leaves unwritten.
        int d = -1, h = -1, m = -1, s = -1;
        Util::GetTimeComponents(c.duration, d, h, m, s);
        EXPECT_EQ(d, c.d) << c.duration;
        EXPECT_EQ(h, c.h) << c.duration;
        EXPECT_EQ(m, c.m) << c.duration;
        EXPECT_EQ(s, c.s) << c.duration;
    }
    int d, h, m, s;
    Util::GetTimeComponents(std::numeric_limits<std::int64_t>::max(), d, h, m, s);  // must not overflow
    EXPECT_GE(d, 0);
}

// The accepted numbers are not the mathematical primes: 9, 15 and -3 pass while 2 does not. A
// textbook test put in its place would fail here.
TEST(UtilTest, IsPrimeFollowsThePromptSequence)
{
    for (int n : {3, 5, 7, 9, 15, 21, 23, 27, 29, 31, 33, 39, -3}) {
        EXPECT_TRUE(Util::IsPrime(n)) << n;
    }
    for (int n : {1, 2, 4, 25, 35, 49, 0}) {
        EXPECT_FALSE(Util::IsPrime(n)) << n;
    }
}

TEST(UtilTest, TextAndNumberHelpers)
{
    std::vector<int> odd{3, 1, 2};
    EXPECT_EQ(Util::Median(odd).value, 2);
    // Median sorts the caller's own vector, which is why it takes a named one.
    EXPECT_EQ(odd, (std::vector<int>{1, 2, 3}));
    std::vector<int> even{1, 2, 3, 4};
    // With an even count the two middle values are averaged in integers: (2 + 3) / 2 gives 2, and
    // (-3 + 0) / 2 below gives -1, toward zero.
    EXPECT_EQ(Util::Median(even).value, 2);
    std::vector<int> negative{-3, 0};
    EXPECT_EQ(Util::Median(negative).value, -1);
    std::vector<int> none;
    EXPECT_EQ(Util::Median(none).error, Orvel::ValueError::Argument);

    const std::vector<std::pair<std::string, std::string>> map{{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(Util::ConvertToString(map), "a:1,b:2");
    // Commas at the end are trimmed even when they belong to the last value.
    const std::vector<std::pair<std::string, std::string>> trailing{{"a", "3,,"}};
    EXPECT_EQ(Util::ConvertToString(trailing), "a:3");

    EXPECT_EQ(Util::ToTitleCase(std::string("kodran")), "Kodran");
    EXPECT_EQ(Util::ToTitleCase(std::string("k")), "K");
    // Only the first character is raised, and it is a whole UTF-8 letter: C3 A9 becomes C3 89,
    // while the last one stays lower case.
    EXPECT_EQ(Util::ToTitleCase(std::string("\xC3\xA9t\xC3\xA9")), "\xC3\x89t\xC3\xA9");
    EXPECT_EQ(Util::ToTitleCase(std::nullopt), std::nullopt);

    const std::map<int, std::string> numbered{{1, "one"}, {2, "two"}};
    const auto dict = Util::ConvertToGenericDictionary(numbered);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[0].first, "1");
    EXPECT_EQ(dict[1].second, "two");

    EXPECT_TRUE(Util::IsNumber(3));
    EXPECT_TRUE(Util::IsNumber(2.5f));
    // bool and char are arithmetic types in C++, yet neither counts as a number here.
    EXPECT_FALSE(Util::IsNumber(true));
    EXPECT_FALSE(Util::IsNumber('c'));
    EXPECT_FALSE(Util::IsNumber(std::string("3")));

    // The counter is shared by the whole process, so only the step between two calls can be
    // checked, not its start.
    const int first = Util::GetRequestNumber();
    EXPECT_EQ(Util::GetRequestNumber(), first + 1);

    EXPECT_EQ(Util::GetFBAvatarURL(""), "");
    EXPECT_EQ(Util::GetFBAvatarURL("1234"), "https://graph.facebook.com/1234/picture?type=square&width=100&height=100");
    // The id is percent-encoded, so a slash or question mark in it cannot change the path or start
    // the query early.
    EXPECT_EQ(Util::GetFBAvatarURL("1/../x?y"), "https://graph.facebook.com/1%2F..%2Fx%3Fy/picture?type=square&width=100&height=100");
}

TEST(UtilTest, ListOperationsOnEmptyAndFullSequences)
{
    const std::vector<int> empty;
    // With no elements, All holds and Any does not, whatever the predicate returns.
    EXPECT_TRUE(Util::All(empty, [](int) { return false; }));
    EXPECT_FALSE(Util::Any(empty, [](int) { return true; }));
    EXPECT_EQ(Util::IndexOf(empty, [](int) { return true; }), -1);
    EXPECT_EQ(Util::FirstOrDefault(empty), 0);

    const std::vector<int> v{1, 2, 1, 3, 2};
    // Duplicates are dropped in favour of the first occurrence, so the order of first appearance
    // is kept.
    EXPECT_EQ(Util::UniqueList(v), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Util::FilterList(v, [](int x) { return x > 1; }), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(Util::Count(v, [](int x) { return x == 2; }), 2);
    EXPECT_EQ(Util::IndexOf(v, [](int x) { return x == 3; }), 3);
    EXPECT_EQ(Util::FirstOrDefault(v), 1);
    EXPECT_TRUE(Util::Contains(v, 3));
    EXPECT_EQ(Util::Select(v, [](int x) { return x * 10; }).back(), 20);
    EXPECT_EQ(Util::SelectMany(std::vector<std::vector<int>>{{1}, {}, {2, 3}}, [](const auto& x) { return x; }),
              (std::vector<int>{1, 2, 3}));

    const std::vector<std::string> texts{"a", "b"};
    EXPECT_TRUE(Util::Contains(texts, std::string_view("b")));
    EXPECT_FALSE(Util::Contains(texts, std::string_view("B")));

    std::vector<int> grown;
    Util::AddElementToArray(grown, 7);
    EXPECT_EQ(grown, (std::vector<int>{7}));
}

TEST(UtilTest, MaxByKeepsTheEarliestOfEqualKeys)
{
    struct E {
        int key;
        int tag;
    };
    const std::vector<E> v{{3, 0}, {7, 1}, {7, 2}, {2, 3}};
    EXPECT_EQ(Util::MaxBy(v, [](const E& e) { return e.key; })->tag, 1);
    EXPECT_FALSE(Util::MaxBy(std::vector<E>{}, [](const E& e) { return e.key; }));

    const std::vector<E> flags{{0, 0}, {1, 1}, {1, 2}};
    // Keys may be bool, with true above false. When every key is false, the first element wins, as
    // with any tie.
    EXPECT_EQ(Util::MaxBy(flags, [](const E& e) { return e.key == 1; })->tag, 1);
    EXPECT_EQ(Util::MaxBy(flags, [](const E&) { return false; })->tag, 0);

    int calls = 0;
    (void)Util::MaxBy(v, [&](const E& e) {
        ++calls;
        return e.key;
    });
    // Four elements, four calls: the key of the best element so far must be remembered, not
    // computed again.
    EXPECT_EQ(calls, 4);
}

TEST(UtilTest, ComparisonsAndShuffle)
{
    std::vector<int> keys{1, 3, 2};
    Util::Sort(keys, Util::GetComparisonDescending<int>([](int x) { return x; }));
    EXPECT_EQ(keys, (std::vector<int>{3, 2, 1}));
    std::vector<double> floats{2.0, std::nan(""), 1.0};
    Util::Sort(floats, Util::GetComparisonAscending<double>([](double x) { return x; }));
    // NaN sorts before the numbers in ascending order. Comparing with a bare < would give it no
    // consistent place, which sorting needs.
    EXPECT_TRUE(std::isnan(floats[0]));
    EXPECT_EQ(floats[1], 1.0);

    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    const auto shuffled = Util::Shuffle(source);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The shuffled order itself is not checked, only that the copy holds the same elements and the
    // source is unchanged.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin()));
    EXPECT_EQ(Util::Shuffle(std::vector<int>{4}), (std::vector<int>{4}));
    EXPECT_TRUE(Util::Shuffle(std::vector<int>{}).empty());
}
