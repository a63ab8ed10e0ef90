// Font descriptors and text layout: parsing, bad descriptors, line breaking, wrapping,
// truncation, length limits, colour copies and characters outside the glyph table.

#include "SpriteTestSupport.h"

#include "Core/IO/GameTextFile.h"
#include "Render/Font/Font.h"
#include "Render/TextRenderTextureObject.h"

namespace
{
// Writes small font descriptors into the test's data folder, then reads them through the parser
// alone or through a whole text object. The parser tests look at metrics, glyphs and logged
// errors. The layout tests set text, wrapping and box size, call UpdateLayout and only then read
// the lines. The remaining tests follow the font behind the text: objects start on one shared
// font, get their own on a colour change, and share one glyph table until a copy writes to it.
const char* const TestFontDescriptor = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";

// Every glyph of a..z, space and '*' advances 10.
std::string TenPixelFont()
{
    std::string text = TestFontDescriptor;
    // Codes 32 to 126 are the printable ASCII characters. With one advance for all of them, a
    // line's width is its character count times 10.
    for (int c = 32; c < 127; ++c)
        text += "char id=" + std::to_string(c) + " x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n";
    return text;
}
} // namespace

// The base is the fixture with a window, not the windowless SpriteLogicTest.
class FontLogicTest : public SpriteManagersTest
{
protected:
    // Both files must be on disk before the text object is built, because its constructor loads
    // the font they describe. Each call overwrites the files of the one before. The caller
    // releases the object.
    TextRenderTextureObject* MakeText(const std::string& descriptor)
    {
        WriteData("../Data/Text/Font/Test.fnt", descriptor);
        WriteData("../Data/Text/Font/Test.tga", RenderTestData::SolidTga(4, 4, 255, 255, 255, 255));
        FontDescription description{L"Test", L"../Data/Text/Font/Test.fnt", L"../Data/Text/Font/Test.tga"};
        return ENGINE_NEW TextRenderTextureObject(&description);
    }

    // Runs the parser without loading a texture, so a descriptor can be checked on its own. The
    // caller releases the font.
    Font* ParseOnly(const std::string& descriptor)
    {
        WriteData("../Data/Text/Font/Parse.fnt", descriptor);
        Font* font = ENGINE_NEW Font();
        GameTextFile file(L"../Data/Text/Font/Parse.fnt");
        EXPECT_TRUE(file.Open());
        font->ParseDescriptor(file, L"../Data/Text/Font/Parse.fnt");
        return font;
    }
};

TEST_F(FontLogicTest, DescriptorLinesSetMetricsAndGlyphs)
{
    Font* font = ParseOnly("info face=\"x\" size=16\n"
                           "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=2\n"
                           "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=3 xadvance=9 page=0 bogus=7 x=99\n"
                           "char id=66 x=abc y=-5\n"
                           "char id=300 x=1 y=2\n"
                           " char id=67 x=5\n");
    EXPECT_EQ(font->lineHeight, 32);
    EXPECT_EQ(font->base, 26);
    EXPECT_EQ(font->scaleWidth, 256);
    // The page count is stored as read even though more than one page is reported as unsupported.
    EXPECT_EQ(font->pages, 2);
    EXPECT_TRUE(ErrorLogHas("Font ../Data/Text/Font/Parse.fnt has multiple pages, which is not supported"));
    const Glyph& a = font->GetGlyph(L'A');
    // The x of 10 stands, although x=99 follows the unknown key later on the same line.
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.width, a.height, a.xOffset, a.yOffset, a.xAdvance, a.page}),
              std::vector<int>({10, 20, 8, 12, 1, 3, 9, 0}));
    // A bad number is logged and the rest of the line is still read.
    EXPECT_EQ(font->GetGlyph(L'B').x, 0);
    EXPECT_EQ(font->GetGlyph(L'B').y, -5);
    EXPECT_TRUE(ErrorLogHas("Error parsing font file ../Data/Text/Font/Parse.fnt. Could not convert token abc to a "
                            "number. Error encountered on line 4"));
    // Id 300 has no slot; a line with a leading blank is not a char line.
    EXPECT_EQ(font->GetGlyph(L'C').x, 0);
    // Codes outside the table (and negative ones) give the empty glyph.
    EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(300)).xAdvance, 0);
    EXPECT_EQ(font->GetGlyph(static_cast<wchar_t>(-1)).xAdvance, 0);
    font->RemoveReference();
}

TEST_F(FontLogicTest, LayoutBreaksWrapsAndTruncatesLines)
{
    TextRenderTextureObject* text = MakeText(TenPixelFont());
    ASSERT_NE(text->GetFont(), nullptr) << ReadErrorLog();
    struct Case
    {
        const wchar_t* text;
        float boxWidth, boxHeight;
        bool wrap;
        // Each pair holds the index of a line's first character and the index one past its last.
        std::vector<std::pair<int, int>> lines;
        float textHeight;
    };
    // A box of 0 x 0 sets no limit. After a line break the next line starts at the break itself,
    // so the second line of ab and cd runs from 2 to 5. A width of 50 holds five characters of 10:
    // with wrapping, aaa and bbb get a line each and the blank at 3 belongs to neither; without
    // it, the first line is cut at 5 and an empty line at 7 follows. A box 10 high cannot hold a
    // line of 20, so there are no lines. The text height is the number of lines times 20.
    const Case cases[] = {
        {L"ab\ncd", 0, 0, false, {{0, 2}, {2, 5}}, 40},
        {L"aaa bbb", 50, 100, true, {{0, 3}, {4, 7}}, 40},
        {L"aaa bbb", 50, 100, false, {{0, 5}, {7, 7}}, 40},
        {L"aaa", 50, 10, false, {}, 0},
        {L"", 0, 0, false, {{0, 0}}, 20},
        // Characters beyond the table advance nothing.
        {L"a\x4e2d" L"b", 0, 0, false, {{0, 3}}, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)).size());
        text->SetText(c.text);
        text->SetWordWrap(c.wrap);
        text->SetBoxSize(c.boxWidth, c.boxHeight);
        // The setters come first; the lines and the height read below are the result of this call.
        text->UpdateLayout();
        std::vector<std::pair<int, int>> lines;
        for (const TextRenderTextureObject::Line& line : text->GetLines())
            lines.push_back({line.first, line.end});
        EXPECT_EQ(lines, c.lines);
        EXPECT_FLOAT_EQ(text->GetTextHeight(), c.textHeight);
    }
    text->SetText(L"aaa bbb");
    text->SetWordWrap(true);
    text->SetBoxSize(50, 100);
    text->UpdateLayout();
    // The blank at the break adds no width: three characters of 10 make 30.
    EXPECT_FLOAT_EQ(text->GetLines()[0].width, 30.0f);
    text->SetText(L"\x4e2d");
    text->UpdateLayout();
    EXPECT_FLOAT_EQ(text->GetTextWidth(), 0.0f);
    text->RemoveReference();
}

TEST_F(FontLogicTest, GlyphWiderThanTheBoxKeepsItsLine)
{
    // A box narrower than one glyph and a font without a line height: layout must end.
    TextRenderTextureObject* text = MakeText("char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=30\n");
    ASSERT_NE(text->GetFont(), nullptr) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogHas("Font ../Data/Text/Font/Test.fnt has invalid common metrics (lineHeight 0, scaleW 0, "
                            "scaleH 0)"));
    // The descriptor has no common line, so its line height is read as 0 and logged; the font must
    // still end up with a positive one.
    EXPECT_GT(text->GetFont()->lineHeight, 0);
    text->SetText(L"aaaa");
    text->SetWordWrap(true);
    text->SetBoxSize(10, 1000);
    text->UpdateLayout();
    // Each glyph advances 30 in a box of 10. The first line takes one glyph all the same, so
    // layout moves forward, and the four characters end up as five lines.
    EXPECT_EQ(text->GetLines().size(), 5u);
    EXPECT_EQ(text->GetLines()[0].end, 1);
    text->RemoveReference();
}

TEST_F(FontLogicTest, LengthLimitJustificationAndColourCopies)
{
    TextRenderTextureObject* text = MakeText(TenPixelFont());
    TextRenderTextureObject* other = ENGINE_NEW TextRenderTextureObject(*text);
    Font* shared = text->GetSharedFont();
    ASSERT_NE(shared, nullptr);
    // Taken while both text objects still use the shared font, as the starting point for the count
    // after the colour changes.
    const int32_t before = shared->GetReferenceCount();

    // A limit of 5 keeps at most four characters: abcd fits, while abcde loses its last one.
    text->SetMaxLength(5);
    text->SetText(L"abcd");
    EXPECT_EQ(text->GetText(), L"abcd");
    text->SetText(L"abcde");
    EXPECT_EQ(text->GetText(), L"abcd");
    text->SetTextFormat(L"%d%s", 12, std::wstring(L"x"));
    EXPECT_EQ(text->GetText(), L"12x");

    text->SetColor(Vector4(1, 0, 0, 1));
    other->SetColor(Vector4(0, 1, 0, 1));
    // Each colour change gives the object its own font and lets go of one reference to the shared
    // one, two in all.
    EXPECT_EQ(shared->GetReferenceCount(), before - 2);
    EXPECT_NE(text->GetOwnFont(), other->GetOwnFont());
    EXPECT_NE(text->GetMaterial(), other->GetMaterial());

    text->SetBoxSize(100, 100);
    text->SetText(L"ab");
    text->UpdateLayout();
    text->SetJustification(TextRenderTextureObject::JustifyLeft, TextRenderTextureObject::JustifyTop);
    // The box is centred on the origin, so its left edge is at -50. Right-justified, the 20 wide
    // text starts at 50 - 20 = 30. The new justification takes effect without another
    // UpdateLayout.
    EXPECT_FLOAT_EQ(text->GetLineLeft(0), -50.0f);
    EXPECT_FLOAT_EQ(text->GetLineBottom(0), 40.0f);
    text->SetJustification(TextRenderTextureObject::JustifyRight, TextRenderTextureObject::JustifyBottom);
    EXPECT_FLOAT_EQ(text->GetLineLeft(0), 30.0f);
    EXPECT_FLOAT_EQ(text->GetLineBottom(0), -50.0f);
    // The caret after one character and the index under a point on the line.
    EXPECT_FLOAT_EQ(text->GetCharPosition(1).x, 40.0f);
    EXPECT_EQ(text->GetCharIndexAtPoint(Vector3(35.0f, 0.0f, 0.0f)), 1);
    text->RemoveReference();
    other->RemoveReference();
}

// Copies of a font (each coloured label has one) read the glyphs of one table; a copy that
// changes a glyph gets a table of its own and the others keep theirs.
TEST_F(FontLogicTest, FontCopiesShareTheGlyphTableUntilOneChangesIt)
{
    TextRenderTextureObject* text = MakeText(TenPixelFont());
    TextRenderTextureObject* other = ENGINE_NEW TextRenderTextureObject(*text);
    Font* shared = text->GetSharedFont();
    ASSERT_NE(shared, nullptr);
    text->SetColor(Vector4(1, 0, 0, 1));
    other->SetColor(Vector4(0, 1, 0, 1));
    // An object has a font of its own after a colour change, so the colours are set before these
    // are read.
    Font* red = text->GetOwnFont();
    Font* green = other->GetOwnFont();
    ASSERT_TRUE(red && green);
    EXPECT_TRUE(red->SharesGlyphsWith(*shared));
    EXPECT_TRUE(green->SharesGlyphsWith(*red));
    // The same address, not just equal values, proves that there is a single table.
    EXPECT_EQ(&red->GetGlyph(L'a'), &shared->GetGlyph(L'a'));
    const int32_t advance = shared->GetGlyph(L'a').xAdvance;
    // A zero advance would also be what the empty glyph gives, so the comparisons below need a
    // real one.
    ASSERT_GT(advance, 0);
    // A copy of a copy shares as well (the label copied with its colour).
    TextRenderTextureObject* third = ENGINE_NEW TextRenderTextureObject(*text);
    ASSERT_NE(third->GetOwnFont(), nullptr);
    EXPECT_TRUE(third->GetOwnFont()->SharesGlyphsWith(*shared));

    // GlyphAt is the way to write a glyph, and using it gives this font its own table first. The
    // advance of a goes from 10 to 15 there and stays 10 in the other fonts.
    green->GlyphAt(L'a').xAdvance = advance + 5;
    EXPECT_FALSE(green->SharesGlyphsWith(*shared));
    EXPECT_TRUE(red->SharesGlyphsWith(*shared));
    EXPECT_EQ(green->GetGlyph(L'a').xAdvance, advance + 5);
    EXPECT_EQ(red->GetGlyph(L'a').xAdvance, advance);
    EXPECT_EQ(shared->GetGlyph(L'a').xAdvance, advance);
    // The new table starts as a copy of the old one, so glyphs that were not written keep their
    // values.
    EXPECT_EQ(green->GetGlyph(L'b').xAdvance, shared->GetGlyph(L'b').xAdvance);
    // Outside the table nothing is changed.
    green->GlyphAt(-1).xAdvance = 7;
    // GlyphCount is the first index past the table. If either of these writes reached the empty
    // glyph that GetGlyph returns for such codes, the check below would read 7 instead of 0.
    green->GlyphAt(Font::GlyphCount).xAdvance = 7;
    EXPECT_EQ(green->GetGlyph(static_cast<wchar_t>(-1)).xAdvance, 0);
    third->RemoveReference();
    text->RemoveReference();
    other->RemoveReference();
}

TEST_F(FontLogicTest, MissingFontIsLoggedAndReported)
{
    FontDescription description{L"Nowhere", L"../Data/Text/Font/Missing.fnt", L"../Data/Text/Font/Missing.tga"};
    TextRenderTextureObject* text = ENGINE_NEW TextRenderTextureObject(&description);
    EXPECT_TRUE(ErrorLogHas("Error loading font: Nowhere"));
    EXPECT_TRUE(ErrorLogHas("TextRenderTextureObject constructor was unable to locate the shared font Nowhere"));
    // Without a font the object can still be given text and laid out; it just produces no lines.
    text->SetText(L"abc");
    text->UpdateLayout();
    EXPECT_TRUE(text->GetLines().empty());
    text->RemoveReference();
    // The cast makes the null a font description pointer, which selects the constructor that takes
    // one. The object is still created and has to be released.
    TextRenderTextureObject* null = ENGINE_NEW TextRenderTextureObject(static_cast<const FontDescription*>(nullptr));
    EXPECT_TRUE(ErrorLogHas("TextRenderTextureObject constructor was passed a null font description"));
    null->RemoveReference();
}
