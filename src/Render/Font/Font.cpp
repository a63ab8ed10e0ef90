/*
 * Turns a text descriptor and an atlas texture into a drawable font. Load parses the descriptor
 * line by line into the metrics and glyph table, fetches the texture, repairs unusable metrics and
 * then binds the texture to the font's own material. Copies share the glyph table by reference
 * count, and every write goes through OwnGlyphs, which splits a shared table first.
 */
#include "Render/Font/Font.h"

#include "Core/Assert.h"
#include "Core/IO/GameTextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureManager.h"

#include <climits>
#include <cstring>
#include <cwctype>

namespace
{
const wchar_t* const FontMaterialFile = L"../Data/Materials/FontMaterial.lua";

// Counting the equals sign as a separator makes each key and its value two neighbouring tokens.
bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\n' || c == L'=' || c == L'\r' || c == L'\t';
}

// Runs of separators give no empty tokens: "char id=65 x=10" becomes char, id, 65, x, 10.
void Tokenize(const std::wstring& line, Vector<std::wstring>& tokens)
{
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && IsSeparator(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !IsSeparator(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

std::wstring Lower(const std::wstring& text)
{
    std::wstring result(text);
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(result[i])));
    return result;
}

// A decimal integer with an optional leading minus (when allowed); spaces are ignored.
// False for anything else, including values outside 32 bits.
bool ParseInt(const std::wstring& token, bool allowSign, int32_t& out)
{
    int64_t value = 0;
    bool negative = false;
    bool digits = false;
    for (size_t i = 0; i < token.size(); ++i)
    {
        wchar_t c = token[i];
        if (c == L' ')
            continue;
        // A minus counts once and only before the first digit: "-5" parses, while "5-" and "--5"
        // are refused.
        if (c == L'-' && allowSign && !digits && !negative)
        {
            negative = true;
            continue;
        }
        if (c < L'0' || c > L'9')
            return false;
        digits = true;
        value = value * 10 + (c - L'0');
        // One past INT_MAX is let through because "-2147483648" needs it; the check after the sign
        // is applied refuses the same digits without a minus. Stopping here also keeps a long run
        // of digits from overflowing the 64-bit value.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    if (!digits)
        return false;
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

Glyph s_emptyGlyph;
// What GlyphAt hands out where no table's glyph can be: written and never read.
Glyph s_droppedGlyph;
} // namespace

Font::Font() : m_glyphTable(ENGINE_NEW GlyphTable()), m_material(MaterialManager::CloneMaterial(FontMaterialFile)) {}

// The copy starts a reference count of its own through RefObject() and takes one reference each on
// the shared table and texture, matching what the destructor releases.
Font::Font(const Font& other)
    : RefObject(), lineHeight(other.lineHeight), base(other.base), scaleWidth(other.scaleWidth),
      scaleHeight(other.scaleHeight), pages(other.pages), m_glyphTable(other.m_glyphTable), m_texture(other.m_texture)
{
    if (m_glyphTable)
        m_glyphTable->AddReference();
    if (m_texture)
        m_texture->AddReference();
    m_material = other.m_material ? other.m_material->Clone() : nullptr;
}

Font::~Font()
{
    if (m_glyphTable)
        m_glyphTable->RemoveReference();
    if (m_texture)
        m_texture->RemoveReference();
    // The material is a clone owned by this font alone, so it is deleted rather than released.
    delete m_material;
}

const Glyph& Font::GetGlyph(wchar_t character) const
{
    // wchar_t is signed here: negative codes fall outside the table as well.
    const uint32_t code = static_cast<uint32_t>(character);
    return m_glyphTable && code < static_cast<uint32_t>(GlyphCount) ? m_glyphTable->glyphs[code] : s_emptyGlyph;
}

// Copy on write: a count above 1 means another font reads the same table, so this font moves to a
// duplicate before anything changes.
GlyphTable* Font::OwnGlyphs()
{
    if (m_glyphTable && m_glyphTable->GetReferenceCount() > 1)
    {
        GlyphTable* own = ENGINE_NEW GlyphTable(*m_glyphTable);
        if (!own)
            return nullptr;
        // The shared table is let go only once the duplicate exists, so a failed allocation leaves
        // the font with its old glyphs.
        m_glyphTable->RemoveReference();
        m_glyphTable = own;
    }
    return m_glyphTable;
}

// Fetch the glyph again after the font has been copied: a reference taken earlier would write into
// the table that both fonts then share.
Glyph& Font::GlyphAt(int32_t index)
{
    GlyphTable* table = index >= 0 && index < GlyphCount ? OwnGlyphs() : nullptr;
    if (table)
        return table->glyphs[index];
    // Wiped on every call, so values written through an earlier out-of-range index do not show up
    // here.
    s_droppedGlyph = Glyph();
    return s_droppedGlyph;
}

bool Font::Load(const FontDescription& description)
{
    GameTextFile file(description.description.c_str());
    if (!file.Open())
        return false;
    ParseDescriptor(file, description.description);
    file.Close();

    if (TextureManager* manager = TextureManager::GetInstance())
    {
        // The result is kept as this font's reference, which the destructor gives back. It is
        // fetched before the old texture is released, so both may be the same one.
        Texture* texture = manager->GetTexture(TextureDescription(description.atlas));
        if (m_texture)
            m_texture->RemoveReference();
        m_texture = texture;
    }

    // A descriptor without usable common metrics would divide by zero or never finish a
    // line: take the page's size and the tallest glyph instead.
    if (lineHeight <= 0 || scaleWidth <= 0 || scaleHeight <= 0)
    {
        LogError(L"Font %s has invalid common metrics (lineHeight %d, scaleW %d, scaleH %d)",
                 description.description, lineHeight, scaleWidth, scaleHeight);
        // Falls back to 1 when there is no texture or its width is not positive, so the scale can
        // still be a divisor.
        if (scaleWidth <= 0)
            scaleWidth = m_texture && m_texture->GetDescription().width > 0 ? m_texture->GetDescription().width : 1;
        if (scaleHeight <= 0)
            scaleHeight =
                m_texture && m_texture->GetDescription().height > 0 ? m_texture->GetDescription().height : 1;
        if (lineHeight <= 0)
        {
            lineHeight = 1;
            for (int32_t i = 0; i < GlyphCount; ++i)
            {
                const Glyph& glyph = GetGlyph(static_cast<wchar_t>(i));
                // The lowest edge any glyph reaches below the top of the line: an offset of 4 and
                // a height of 20 need a line of at least 24.
                int32_t bottom = glyph.yOffset + glyph.height;
                lineHeight = bottom > lineHeight ? bottom : lineHeight;
            }
        }
    }

    // Metrics, glyphs and texture stay set when this fails; only the first effect's colour map is
    // needed and bound.
    if (!m_texture || !m_material || m_material->GetEffects().empty() || !m_material->GetEffects()[0])
        return false;
    TextureParameter* colorMap = m_material->GetEffects()[0]->GetParameter<TextureParameter>("uColorMap");
    if (!colorMap)
        return false;
    colorMap->SetTexture(m_texture);
    return true;
}

void Font::ParseDescriptor(GameTextFile& file, const std::wstring& descriptorPath)
{
    std::wstring line;
    int32_t lineNumber = 0;
    while (file.ReadLine(line))
    {
        ++lineNumber;
        ParseLine(line, lineNumber, descriptorPath);
    }
}

void Font::ParseLine(const std::wstring& line, int32_t lineNumber, const std::wstring& descriptorPath)
{
    // A line that starts with a separator is skipped whole, so an indented "char" line is not
    // read.
    if (line.empty() || IsSeparator(line[0]))
        return;
    Vector<std::wstring> tokens;
    Tokenize(line, tokens);
    if (tokens.empty())
        return;
    const std::wstring kind = Lower(tokens[0]);
    const bool common = kind == L"common";
    const bool character = kind == L"char";
    if (!common && !character)
        return;

    // Pairs are taken from left to right and the id applies to those after it, so it has to come
    // first on the line; until one is read, values go to glyph 0.
    int32_t id = 0;
    for (size_t i = 1; i < tokens.size(); i += 2)
    {
        const std::wstring key = Lower(tokens[i]);
        // A last key without a value ends the line; the pairs before it keep their effect.
        if (i + 1 >= tokens.size())
            return;
        const std::wstring& valueToken = tokens[i + 1];
        int32_t* field = nullptr;
        if (common)
        {
            // An unknown key ends the line: "lineHeight=32 other=1 base=26" sets the line height
            // and leaves base as it was.
            if (key == L"lineheight")
                field = &lineHeight;
            else if (key == L"base")
                field = &base;
            else if (key == L"scalew")
                field = &scaleWidth;
            else if (key == L"scaleh")
                field = &scaleHeight;
            else if (key == L"pages")
                field = &pages;
            else
                return;
            int32_t value = 0;
            // A value that does not parse leaves the metric unchanged; Load later replaces a line
            // height or scale that is still 0.
            if (ParseInt(valueToken, true, value))
                *field = value;
            if (key == L"pages")
                ASSERT(pages == 1, L"Font %s has multiple pages, which is not supported", descriptorPath);
            continue;
        }

        if (key == L"id")
        {
            int32_t value = 0;
            if (ParseInt(valueToken, false, value))
                id = value;
            else
                LogError(L"Error parsing font file %s. Could not convert token %s to a number. Error encountered on "
                         L"line %i",
                         descriptorPath, valueToken, lineNumber);
            continue;
        }
        // Ids outside the table have nowhere to go: their values are read and dropped.
        GlyphTable* table = id >= 0 && id < GlyphCount ? OwnGlyphs() : nullptr;
        // The table is null for an id out of range and also when a shared table could not be
        // duplicated; either way the local glyph takes the values, and bad numbers are still
        // logged.
        Glyph* glyph = table ? &table->glyphs[id] : nullptr;
        Glyph dropped;
        Glyph& target = glyph ? *glyph : dropped;
        if (key == L"x")
            field = &target.x;
        else if (key == L"y")
            field = &target.y;
        else if (key == L"width")
            field = &target.width;
        else if (key == L"height")
            field = &target.height;
        else if (key == L"xoffset")
            field = &target.xOffset;
        else if (key == L"yoffset")
            field = &target.yOffset;
        else if (key == L"xadvance")
            field = &target.xAdvance;
        else if (key == L"page")
            field = &target.page;
        else
            return;
        int32_t value = 0;
        if (ParseInt(valueToken, true, value))
            *field = value;
        else
            LogError(L"Error parsing font file %s. Could not convert token %s to a number. Error encountered on line %i",
                     descriptorPath, valueToken, lineNumber);
    }
}
