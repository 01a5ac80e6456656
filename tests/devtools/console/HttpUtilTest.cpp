/*
 * Renders small pages whose <% %> blocks hold Lua, and checks the text that comes out, without any
 * server. Most cases go through Render, which keeps only the text; those about failure call
 * RenderDynamicPage themselves to see ok() and the error. The rest covers the count that decides
 * whether code is unfinished, and the escaping of parameters and dictionary tables.
 */
#include "devtools/console/HttpUtil.h"

#include "platform/engine/MainThread.h"

#include <gtest/gtest.h>

using Orvel::HttpUtil;

namespace {

std::string Render(std::string_view page, const Engine::Json* params = nullptr)
{
    // Makes the calling thread the engine's main thread before the page's code runs.
    Engine::MainThread::Adopt();
    return HttpUtil::RenderDynamicPage(page, params).text;
}

}  // namespace

TEST(HttpUtilTest, BlocksAreReplacedByWhatTheyPrintOrTheirStringValue)
{
    struct Case {
        const char* page;
        const char* expected;
    };
    // Only a string value is shown, so 2+3 leaves nothing while tostring(2+3) gives 5. An
    // unfinished block stays as text and its code is joined to the next block: the loop prints 12
    // after a single x. Printed output is scanned again, so the pieces that add up to <% print(7)
    // %> run and give 7.
    const Case cases[] = {
        {"<p>plain</p>", "<p>plain</p>"},
        {"[<%= tostring(2+3) %>]", "[5]"},
        {"[<%= 2+3 %>]", "[]"},
        {"[<%==tostring(1) %>]", "[1]"},
        {"[<% print('a', 'b') print('c') %>]", "[a\tbc]"},
        {"[<% local x = 1 %>]", "[]"},
        {"[<% for i = 1, 2 do %>x<% print(i) end %>]", "[<% for i = 1, 2 do %>x12]"},
        {"[<% if true then print('a') elseif false then %><% print('b') end %>]", "[<% if true then print('a') elseif false then %><% print('b') end %>]"},
        {"[<% print('<') %>%>]", "[<%>]"},
        {"[<% print('x<' .. '% print(7) %' .. '>') %>]", "[x7]"},
        {"a <% no end", "a <% no end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Render(c.page), c.expected) << c.page;
    }
}

TEST(HttpUtilTest, AnEmptyOrFailingBlockTurnsThePageIntoItsError)
{
    // An empty block, a runtime error and a syntax error each replace the whole page, so neither a
    // nor b survives.
    for (const char* page : {"a<%%>b", "a<% error('broken') %>b", "a<% x = = %>b"}) {
        const auto r = HttpUtil::RenderDynamicPage(page, nullptr);
        EXPECT_FALSE(r.ok()) << page;
        EXPECT_EQ(r.text, HttpUtil::HtmlEscape(r.error)) << page;
    }
    EXPECT_EQ(Render(""), "");
}

TEST(HttpUtilTest, UnfinishedCodeCountsPlainTokens)
{
    EXPECT_TRUE(HttpUtil::ShouldConsumeMore("for k, v in pairs(params) do"));
    EXPECT_FALSE(HttpUtil::ShouldConsumeMore("for k, v in pairs(params) do end"));
    // The elseif counts as a second opener, which the single end does not balance. An until with
    // nothing after it closes nothing, and surplus ends are not unfinished code.
    EXPECT_TRUE(HttpUtil::ShouldConsumeMore("if a then elseif b then end"));
    EXPECT_FALSE(HttpUtil::ShouldConsumeMore("repeat x() until x"));
    EXPECT_TRUE(HttpUtil::ShouldConsumeMore("repeat x() until"));
    EXPECT_FALSE(HttpUtil::ShouldConsumeMore("end end"));
}

TEST(HttpUtilTest, ParameterValuesArriveEscapedAndCannotRunAsTemplateCode)
{
    // Since output is scanned again, an unescaped code value would run as a block. Keys are
    // escaped too, which the loop shows by printing the one whose value is 'key'.
    Engine::Json params = {{"name", "<script>alert(1)</script>"}, {"code", "<%= 'ran' %>"}, {"<b>", "key"}};
    const std::string page =
        Render("<%= params.name %>|<%= params.code %>|<% for k, v in pairs(params) do if v == 'key' then print(k) end end %>",
               &params);
    EXPECT_EQ(page, "&lt;script&gt;alert(1)&lt;/script&gt;|&lt;%= &#39;ran&#39; %&gt;|&lt;b&gt;");
}

TEST(HttpUtilTest, PagesHaveTheFlatLibraryButNoFilesOrProcess)
{
    EXPECT_EQ(Render("<%= upper(sub('kodran', 1, 3)) .. concat({'a', 'b'}, ',') .. tostring(floor(2.5)) %>"), "KODa,b2");
    // The two bytes are the UTF-8 form of U+00E9, which is 233.
    EXPECT_EQ(Render("<%= tostring(unicode('\xC3\xA9')) %>"), "233");
    const auto r = HttpUtil::RenderDynamicPage("<% io.open('/etc/passwd') %>", nullptr);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(Render("<%= tostring(os == nil or os.execute == nil) %>"), "true");
}

TEST(HttpUtilTest, DictionaryTablesEscapeKeysAndValues)
{
    const Engine::Json doc = {{"a<", "b&"}, {"list", {1, "x"}}};
    // Without a document only the closing tag comes back.
    EXPECT_EQ(HttpUtil::FormatDictionaryToTable(nullptr), "</table>");
    const std::string table = HttpUtil::FormatDictionaryToTable(&doc);
    EXPECT_NE(table.find("<tr><td>a&lt;</td><td>b&amp;</td></tr>"), std::string::npos);
    // A nested list becomes a table of its own, one row per element.
    EXPECT_NE(table.find("<table><tr><td>1</td></tr><tr><td>x</td></tr></table>"), std::string::npos);
}
