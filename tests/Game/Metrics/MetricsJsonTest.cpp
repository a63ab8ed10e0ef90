/*
 * Pins down the JSON used by the metrics code by calling the reader and the writer directly, with
 * no files involved. ParseJsonObject takes the text of a single object and fills a list of its
 * members; nested arrays and objects come back as raw text, not as trees. The first two tests
 * cover what is read and what is refused. The last one builds small objects with the Append
 * functions and parses them again, so reader and writer must agree.
 */
#include "Game/Metrics/MetricsJson.h"

#include "Core/WideFormat.h"

#include "TestSupport.h"

#include <cmath>
#include <limits>
#include <string>

using Metrics::JsonMember;
using Metrics::JsonType;

namespace
{
// Checks the parser's two signals against each other on every call: success must leave the error
// text empty and failure must fill it.
bool Parses(const std::string& text, Vector<JsonMember>& members)
{
    std::string error;
    bool ok = Metrics::ParseJsonObject(text, members, error);
    EXPECT_EQ(ok, error.empty()) << text;
    return ok;
}
} // namespace

TEST(MetricsJsonTest, ReadsTheMembersOfOneObjectInOrder)
{
    Vector<JsonMember> members;
    // The surrogate pair d83d, de00 joins into one character of four UTF-8 bytes, F0 9F 98 80, and
    // -12.5e1 is -125. An empty member name is legal.
    ASSERT_TRUE(Parses(" \r\n\t{\"a\" : true, \"b\":false,\"c\":null, \"d\":-12.5e1, \"e\":\"x\\u00e9\\ud83d\\ude00\\n\","
                       "\"f\":[1,[2,{}]], \"g\":{\"h\":[]}, \"\":0}\n",
                       members));
    ASSERT_EQ(members.size(), 8u);
    EXPECT_EQ(members[0].name, "a");
    EXPECT_EQ(members[0].type, JsonType::Bool);
    EXPECT_TRUE(members[0].boolValue);
    EXPECT_EQ(members[1].type, JsonType::Bool);
    EXPECT_FALSE(members[1].boolValue);
    EXPECT_EQ(members[2].type, JsonType::Null);
    EXPECT_EQ(members[3].type, JsonType::Number);
    EXPECT_EQ(members[3].numberValue, -125.0);
    EXPECT_EQ(members[4].type, JsonType::String);
    EXPECT_EQ(members[4].stringValue, "x\xC3\xA9\xF0\x9F\x98\x80\n");
    EXPECT_EQ(members[5].type, JsonType::Array);
    EXPECT_EQ(members[5].rawText, "[1,[2,{}]]");
    EXPECT_EQ(members[6].type, JsonType::Object);
    EXPECT_EQ(members[6].rawText, "{\"h\":[]}");
    EXPECT_EQ(members[7].name, "");

    ASSERT_TRUE(Parses("{}", members));
    EXPECT_TRUE(members.empty());
}

// Each of these must be refused with no members left behind, never read in part.
TEST(MetricsJsonTest, RefusesAnythingButOneWellFormedObject)
{
    // Inside the object these 65 arrays make 66 levels and are refused; the 62 arrays at the end
    // of the test make 63 and are read.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // The byte strings near the end are broken UTF-8: a sequence cut short, an overlong slash, an
    // encoded surrogate, a code point above 10FFFF and a byte UTF-8 never uses. The last entry
    // puts a byte order mark before a good object. 1e999 is good grammar but too large for a
    // double.
    const char* const bad[] = {
        "", " ", "[]", "\"text\"", "1", "null", "{", "}", "{}{}", "{} x", "{\"a\"}", "{\"a\":}", "{\"a\" 1}",
        "{a:1}", "{'a':1}", "{\"a\":1,}", "{,}", "{\"a\":1 \"b\":2}", "{\"a\":[1,]}", "{\"a\":[1 2]}",
        "{\"a\":tru}", "{\"a\":True}", "{\"a\":nul}", "{\"a\":01}", "{\"a\":1.}", "{\"a\":.5}", "{\"a\":+1}",
        "{\"a\":1e}", "{\"a\":-}", "{\"a\":1e999}", "{\"a\":NaN}", "{\"a\":Infinity}", "{\"a\":0x10}",
        "{\"a\":\"\\x\"}", "{\"a\":\"\\u12\"}", "{\"a\":\"\\u12g4\"}", "{\"a\":\"\\ud800\"}",
        "{\"a\":\"\\ud800\\u0041\"}", "{\"a\":\"\\udc00\"}", "{\"a\":\"tab\there\"}", "{\"a\":\"unterminated}",
        "{\"a\":\"\xC3\"}", "{\"a\":\"\xC0\xAF\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":\"\xF4\x90\x80\x80\"}",
        "{\"a\":\"\xFF\"}", "\xEF\xBB\xBF{}",
    };
    for (const char* text : bad)
    {
        Vector<JsonMember> members;
        // Starting with one entry shows that a failed parse clears the list.
        members.push_back(JsonMember());
        std::string error;
        EXPECT_FALSE(Metrics::ParseJsonObject(text, members, error)) << text;
        EXPECT_TRUE(members.empty()) << text;
        EXPECT_NE(error.find(" at byte "), std::string::npos) << text;
    }
    std::string withNul("{\"a\":1}");
    withNul += '\0';
    Vector<JsonMember> members;
    EXPECT_FALSE(Parses(withNul, members));
    // Nesting is limited before the stack is.
    EXPECT_FALSE(Parses("{\"a\":" + deep + "}", members));
    EXPECT_FALSE(Parses(std::string(100000, '{'), members));
    EXPECT_TRUE(Parses("{\"a\":" + std::string(62, '[') + std::string(62, ']') + "}", members));
}

TEST(MetricsJsonTest, WrittenStringsAndNumbersReadBackTheSame)
{
    const std::wstring texts[] = {
        L"", L"plain", L"quote \" backslash \\ slash /", L"line\nfeed\rtab\tbell\x07 nul-free\x1f end",
        L"\x00e9t\x00e9 \x4e2d\x6587 \x1F600", L"del\x7f",
    };
    for (const std::wstring& text : texts)
    {
        std::string line = "{\"v\":";
        Metrics::AppendJsonString(line, text);
        line += "}";
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a written string must stay on its line";
        Vector<JsonMember> members;
        ASSERT_TRUE(Parses(line, members)) << line;
        EXPECT_EQ(NarrowToWide(members[0].stringValue), text) << line;
    }

    // Compared exactly, without a tolerance: the digits written must be enough to give back the
    // same double.
    const double numbers[] = {0.0, -0.0, 1.0, 2.0, -7.0, 0.1, 1.0 / 3.0, 12.25, 1e21, 1e-300, 123456789012345678.0,
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (double number : numbers)
    {
        std::string line = "{\"v\":";
        Metrics::AppendJsonNumber(line, number);
        line += "}";
        Vector<JsonMember> members;
        ASSERT_TRUE(Parses(line, members)) << line;
        EXPECT_EQ(members[0].numberValue, number) << line;
    }
    std::string counted;
    Metrics::AppendJsonNumber(counted, 42.0);
    EXPECT_EQ(counted, "42");

    // JSON has no NaN or infinity, so null is written and the line still parses.
    for (double number : {std::nan(""), std::numeric_limits<double>::infinity()})
    {
        std::string line = "{\"v\":";
        Metrics::AppendJsonNumber(line, number);
        line += "}";
        Vector<JsonMember> members;
        ASSERT_TRUE(Parses(line, members)) << line;
        EXPECT_EQ(members[0].type, JsonType::Null);
    }
}
