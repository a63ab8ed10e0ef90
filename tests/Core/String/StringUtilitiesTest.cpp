/*
 * Checks the string helpers: suffix tests, integer parsing, ordering without regard to case,
 * copying, formatting, float output and splitting. Most work from tables of input and expected
 * result that concentrate on the edges, such as empty text, full buffers and null pointers. The
 * tests are independent of each other and need no fixture.
 */
#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"

#include <cwchar>
#include <string>

TEST(StringUtilitiesTest, EndsWithIsExactAndLengthSafe)
{
    EXPECT_TRUE(EndsWith(std::string("a.lua")));
    EXPECT_TRUE(EndsWith(std::string(".lua")));
    // The text is shorter than the suffix, so the length has to be compared before any characters
    // are.
    EXPECT_FALSE(EndsWith(std::string("lua")));
    EXPECT_FALSE(EndsWith(std::string("a.LUA")));
    EXPECT_FALSE(EndsWith(std::string("")));

    EXPECT_TRUE(EndsWith(L"Slot1.bin", L".bin"));
    EXPECT_TRUE(EndsWith(L"x", L""));
    EXPECT_FALSE(EndsWith(L"bin", L".bin"));
    EXPECT_FALSE(EndsWith(L"a.XML", L".xml"));
}

TEST(StringUtilitiesTest, ParseIntCases)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        int value;
    };
    // Spaces are skipped wherever they stand, but a tab is an error. Empty text and a lone minus
    // succeed with 0. 4294967297 is 2^32 + 1, which leaves 1 after wrapping.
    const Case cases[] = {
        {L"-42", true, -42},
        {L"  4 2  ", true, 42},
        {L"0-5", true, -5},    // a minus is still accepted after a leading zero
        {L"", true, 0},
        {L"-", true, 0},
        {L"2147483647", true, 2147483647},
        {L"4294967297", true, 1}, // wraps at 32 bits
        {L"4-2", false, 0},
        {L"--5", false, 0},
        {L"-0-5", false, 0},
        {L"12a", false, 0},
        {L"+3", false, 0},
        {L"1\t2", false, 0},
    };
    for (const Case& c : cases)
    {
        // A value that no case produces, to show that a failed parse leaves the output untouched.
        int out = 12345;
        EXPECT_EQ(c.ok, ParseInt(c.text, out)) << WideToUtf8(c.text);
        EXPECT_EQ(c.ok ? c.value : 12345, out) << WideToUtf8(c.text);
    }
}

TEST(StringUtilitiesTest, CaseInsensitiveLessIsAStrictOrderOverLowerCase)
{
    // Neither order may be less, which is what makes a map treat the two spellings as the same
    // key.
    EXPECT_FALSE(CaseInsensitiveLess(std::string("Player"), std::string("pLAYER")));
    EXPECT_FALSE(CaseInsensitiveLess(std::string("pLAYER"), std::string("Player")));
    EXPECT_TRUE(CaseInsensitiveLess(std::string("apple"), std::string("Banana")));
    EXPECT_FALSE(CaseInsensitiveLess(std::string("Banana"), std::string("apple")));
    // When one text is the beginning of the other, the shorter comes first.
    EXPECT_TRUE(CaseInsensitiveLess(std::string("Ab"), std::string("abc")));
    EXPECT_FALSE(CaseInsensitiveLess(std::string("abc"), std::string("AB")));
    EXPECT_FALSE(CaseInsensitiveLess(std::string(""), std::string("")));

    EXPECT_FALSE(CaseInsensitiveLess(std::wstring(L"Player"), std::wstring(L"pLAYER")));
    EXPECT_FALSE(CaseInsensitiveLess(std::wstring(L"pLAYER"), std::wstring(L"Player")));
    EXPECT_TRUE(CaseInsensitiveLess(std::wstring(L"apple"), std::wstring(L"Banana")));
    EXPECT_TRUE(CaseInsensitiveLess(std::wstring(L"ab"), std::wstring(L"ABC")));

    Map<std::string, int, CaseInsensitiveCompare> byName;
    byName["Sword"] = 1;
    // Finds the entry made for "Sword" and overwrites it, hence a size of 1 and the value 2.
    byName["SWORD"] = 2;
    EXPECT_EQ(1u, byName.size());
    EXPECT_EQ(2, byName["sword"]);
}

TEST(StringUtilitiesTest, DuplicateStringCopiesWithTerminator)
{
    const char* narrow = "texture.png";
    // The copy is a separate block from the memory manager; the caller owns it and releases it
    // with FreeMemory.
    char* copy = DuplicateString(narrow);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(narrow, copy);
    EXPECT_STREQ(narrow, copy);
    FreeMemory(copy);

    wchar_t* wide = DuplicateString(L"caf\u00E9");
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(0, std::wcscmp(L"caf\u00E9", wide));
    FreeMemory(wide);

    char* empty = DuplicateString("");
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ('\0', empty[0]);
    FreeMemory(empty);

    // The casts choose between the narrow and the wide overload, as a bare nullptr would fit both.
    EXPECT_EQ(nullptr, DuplicateString(static_cast<const char*>(nullptr)));
    EXPECT_EQ(nullptr, DuplicateString(static_cast<const wchar_t*>(nullptr)));
}

TEST(StringUtilitiesTest, FormatWStringLimitsToItsBuffer)
{
    // Here %s takes wide text and %S narrow text, unlike the standard wide printf functions, where
    // a plain %s means narrow.
    EXPECT_EQ(L"Slot 3: caf\u00E9 / narrow", FormatWString(L"Slot %d: %s / %S", 3, L"caf\u00E9", "narrow"));
    EXPECT_EQ(4095u, FormatWString(L"%s", std::wstring(4095, L'x')).size());
    // The limit is 4096 characters with the terminator, so 4095 fit. One more gives an empty
    // string, not a shortened one.
    EXPECT_EQ(L"", FormatWString(L"%s", std::wstring(4096, L'x')));
    EXPECT_EQ(L"", FormatWString(nullptr));
}

TEST(StringUtilitiesTest, FloatToStringTrimsZerosAndPoint)
{
    struct Case
    {
        float value;
        const wchar_t* text;
    };
    // Zeros are trimmed only after the point, so 100 keeps its own. The last value is too small
    // for six decimals and comes out as 0, without a point.
    const Case cases[] = {
        {1.5f, L"1.5"}, {2.0f, L"2"}, {0.0f, L"0"}, {100.0f, L"100"}, {-0.25f, L"-0.25"},
        {0.1f, L"0.1"}, {10.0f, L"10"}, {-3.0f, L"-3"}, {0.0000001f, L"0"},
    };
    for (const Case& c : cases)
    {
        wchar_t buffer[64];
        int length = FloatToString(c.value, 64, buffer);
        EXPECT_EQ(c.text, std::wstring(buffer)) << c.value;
        EXPECT_EQ(static_cast<int>(std::wcslen(c.text)), length) << c.value;
    }
    // Filled with a visible character so that the terminator written on failure can be seen. With
    // a size of 0 there is no room even for that.
    wchar_t small[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(0, FloatToString(123.5f, 4, small)); // "123.500000" does not fit
    EXPECT_EQ(L'\0', small[0]);
    EXPECT_EQ(0, FloatToString(1.0f, 0, small));
}

TEST(StringUtilitiesTest, SplitStringAtDots)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> parts;
    };
    // Empty parts are kept at the front and between two dots, but a dot at the end adds none.
    // Empty text gives no parts at all, not one empty part.
    const Case cases[] = {
        {L"1.2.3.4", {L"1", L"2", L"3", L"4"}},
        {L"1..2", {L"1", L"", L"2"}},
        {L"1.", {L"1"}},
        {L".5", {L"", L"5"}},
        {L"1.0.12.345", {L"1", L"0", L"12", L"345"}},
        {L"nodot", {L"nodot"}},
        {L"", {}},
    };
    for (const Case& c : cases)
    {
        Vector<std::wstring> parts = SplitString(c.text);
        EXPECT_EQ(c.parts, std::vector<std::wstring>(parts.begin(), parts.end())) << WideToUtf8(c.text);
    }
}
