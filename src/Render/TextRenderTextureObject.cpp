#include "Render/TextRenderTextureObject.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/DrawCallCounter.h"
#include "Render/Font/Font.h"
#include "Render/Font/FontManager.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/OpenGL.h"

namespace
{
bool IsBreak(wchar_t c)
{
    return c == 10 || c == 13;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}
} // namespace

TextRenderTextureObject::TextRenderTextureObject(ScriptTableAccessor& table)
{
    FontDescription description;
    description.atlas = table.GetWString("atlas", std::wstring(), true);
    description.description = table.GetWString("description", std::wstring(), true);
    description.name = table.GetWString("name", std::wstring(), true);
    LoadSharedFont(description);
}

TextRenderTextureObject::TextRenderTextureObject(const FontDescription* description)
{
    ASSERT(description != nullptr, L"TextRenderTextureObject constructor was passed a null font description");
    if (description)
    {
        LoadSharedFont(*description);
    }
    else
    {
        ASSERT(false, L"TextRenderTextureObject constructor was unable to locate the shared font %s", L"null");
    }
}

TextRenderTextureObject::TextRenderTextureObject(const TextRenderTextureObject& other)
    : RenderObject(other), m_worldMatrix(other.m_worldMatrix), m_text(other.m_text), m_sharedFont(other.m_sharedFont),
      m_boxWidth(other.m_boxWidth), m_boxHeight(other.m_boxHeight), m_textWidth(other.m_textWidth),
      m_textHeight(other.m_textHeight), m_lines(other.m_lines), m_horizontalJustify(other.m_horizontalJustify),
      m_verticalJustify(other.m_verticalJustify), m_autoSize(other.m_autoSize), m_wordWrap(other.m_wordWrap),
      m_passwordMode(other.m_passwordMode), m_passwordCharacter(other.m_passwordCharacter),
      m_maxLength(other.m_maxLength)
{
    if (m_sharedFont)
        m_sharedFont->AddReference();
    if (other.m_ownFont)
        m_ownFont = ENGINE_NEW Font(*other.m_ownFont);
}

TextRenderTextureObject::~TextRenderTextureObject()
{
    if (m_sharedFont)
        m_sharedFont->RemoveReference();
    if (m_ownFont)
        m_ownFont->RemoveReference();
}

void TextRenderTextureObject::LoadSharedFont(const FontDescription& description)
{
    FontManager* manager = FontManager::GetInstance();
    m_sharedFont = manager ? manager->GetFont(description) : nullptr;
    ASSERT(m_sharedFont != nullptr, L"TextRenderTextureObject constructor was unable to locate the shared font %s",
           description.name);
}

Font* TextRenderTextureObject::GetFont() const
{
    return m_ownFont ? m_ownFont : m_sharedFont;
}

GraphicsMaterial* TextRenderTextureObject::GetMaterial() const
{
    Font* font = GetFont();
    return font ? font->GetMaterial() : nullptr;
}

void TextRenderTextureObject::SetText(const std::wstring& text)
{
    if (m_maxLength == -1 || static_cast<int64_t>(text.size()) < m_maxLength)
        m_text = text;
}

void TextRenderTextureObject::SetColor(const Vector4& color)
{
    if (!m_ownFont && m_sharedFont)
    {
        m_ownFont = ENGINE_NEW Font(*m_sharedFont);
        if (m_ownFont)
        {
            m_sharedFont->RemoveReference();
            m_sharedFont = nullptr;
        }
    }
    if (m_ownFont && m_ownFont->GetMaterial())
        m_ownFont->GetMaterial()->SetParameter<Vec4Parameter>("uColor", color, true);
}

void TextRenderTextureObject::SetBoxSize(float width, float height)
{
    m_boxWidth = width;
    m_boxHeight = height;
    m_autoSize = width == 0.0f || height == 0.0f;
}

wchar_t TextRenderTextureObject::DrawnCharacter(size_t index) const
{
    return m_passwordMode ? m_passwordCharacter : m_text[index];
}

void TextRenderTextureObject::UpdateLayout()
{
    m_lines.clear();
    Font* font = GetFont();
    if (!font)
        return;
    if (m_autoSize)
    {
        m_boxWidth = 0.0f;
        m_boxHeight = 0.0f;
    }
    else if (m_boxWidth == 0.0f || m_boxHeight == 0.0f)
    {
        return;
    }
    const float lh = static_cast<float>(font->lineHeight);
    const size_t length = m_text.size();
    Line current = {0, 0, 0.0f, 0.0f};
    float widest = 0.0f;
    float used = 0.0f;
    bool stopped = false;

    auto appendLine = [&](int32_t end, float width) {
        current.end = end;
        current.width = width;
        m_lines.push_back(current);
        widest = width > widest ? width : widest;
        used += lh;
    };

    size_t i = 0;
    while (i < length && m_text[i] != 0)
    {
        if (!m_autoSize && lh > m_boxHeight - used)
        {
            stopped = true;
            break;
        }
        const wchar_t c = m_text[i];
        if (IsBreak(c))
        {
            appendLine(static_cast<int32_t>(i), current.width);
            current = {static_cast<int32_t>(i), static_cast<int32_t>(i), 0.0f, 0.0f};
            ++i;
            continue;
        }
        const Glyph& glyph = font->GetGlyph(c);
        current.width += static_cast<float>(glyph.xAdvance);
        const float glyphHeight = static_cast<float>(glyph.yOffset + glyph.height);
        current.height = glyphHeight > current.height ? glyphHeight : current.height;

        if (m_autoSize || current.width <= m_boxWidth)
        {
            ++i;
            continue;
        }

        size_t next = i;
        if (m_wordWrap)
        {
            float budget = m_boxWidth;
            size_t j = i;
            while (budget > 0.0f && j > 0 && !IsBlank(m_text[j]))
            {
                budget -= static_cast<float>(font->GetGlyph(m_text[j]).xAdvance);
                --j;
            }
            if (IsBlank(m_text[j]) && j > 0 && budget > 0.0f)
            {
                appendLine(static_cast<int32_t>(j), budget);
                next = j + 1;
            }
            else if (static_cast<size_t>(current.first) == i)
            {
                // A glyph wider than the box on its own: it keeps its line, or the same
                // character would begin an empty line for ever.
                appendLine(static_cast<int32_t>(i + 1), m_boxWidth);
                next = i + 1;
            }
            else
            {
                appendLine(static_cast<int32_t>(i), m_boxWidth);
                next = i;
            }
        }
        else
        {
            appendLine(static_cast<int32_t>(i), m_boxWidth);
            size_t k = i;
            while (k < length && m_text[k] != 0 && !IsBreak(m_text[k]))
                ++k;
            next = k < length && IsBreak(m_text[k]) ? k + 1 : length;
        }
        current = {static_cast<int32_t>(next), static_cast<int32_t>(next), 0.0f, 0.0f};
        i = next;
    }
    if (!stopped)
        appendLine(static_cast<int32_t>(i), current.width);

    m_textWidth = widest;
    m_textHeight = used;
    if (m_autoSize)
    {
        m_boxWidth = widest;
        m_boxHeight = used;
    }
}

float TextRenderTextureObject::GetLineLeft(size_t i) const
{
    const float width = i < m_lines.size() ? m_lines[i].width : 0.0f;
    switch (m_horizontalJustify)
    {
    case JustifyLeft:
        return -m_boxWidth / 2.0f;
    case JustifyRight:
    {
        float left = m_boxWidth / 2.0f - width;
        return left > -m_boxWidth / 2.0f ? left : -m_boxWidth / 2.0f;
    }
    default:
        return -width / 2.0f;
    }
}

float TextRenderTextureObject::GetLineBottom(size_t i) const
{
    Font* font = GetFont();
    const float lh = font ? static_cast<float>(font->lineHeight) : 0.0f;
    const float line = static_cast<float>(i);
    switch (m_verticalJustify)
    {
    case JustifyTop:
        return m_boxHeight / 2.0f - (line + 0.5f) * lh;
    case JustifyBottom:
    {
        // The last line sits on the bottom of the box.
        const size_t below = i + 1 < m_lines.size() ? m_lines.size() - 1 - i : 0;
        return -m_boxHeight / 2.0f + static_cast<float>(below) * lh;
    }
    default:
        return m_textHeight / 2.0f - (line + 1.0f) * lh;
    }
}

void TextRenderTextureObject::Render(GraphicsEffect*)
{
    Font* font = GetFont();
    if (!font || m_lines.empty() || !RenderGL::IsGLAvailable())
        return;
    const float lh = static_cast<float>(font->lineHeight);
    const float s = static_cast<float>(font->scaleWidth > 0 ? font->scaleWidth : 1);
    const float t = static_cast<float>(font->scaleHeight > 0 ? font->scaleHeight : 1);
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        const Line& line = m_lines[i];
        float pen = GetLineLeft(i);
        const float bottom = GetLineBottom(i);
        for (int32_t k = line.first; k < line.end && static_cast<size_t>(k) < m_text.size(); ++k)
        {
            const Glyph& g = font->GetGlyph(DrawnCharacter(static_cast<size_t>(k)));
            const float x0 = pen + static_cast<float>(g.xOffset);
            const float x1 = x0 + static_cast<float>(g.width);
            const float y0 = lh + bottom - static_cast<float>(g.height + g.yOffset);
            const float y1 = lh + bottom - static_cast<float>(g.yOffset);
            const float u0 = static_cast<float>(g.x) / s;
            const float u1 = static_cast<float>(g.x + g.width) / s;
            const float v0 = 1.0f - static_cast<float>(g.y + g.height) / t;
            const float v1 = 1.0f - static_cast<float>(g.y) / t;
            glBegin(GL_QUADS);
            glTexCoord2f(u0, v0);
            glVertex2f(x0, y0);
            glTexCoord2f(u1, v0);
            glVertex2f(x1, y0);
            glTexCoord2f(u1, v1);
            glVertex2f(x1, y1);
            glTexCoord2f(u0, v1);
            glVertex2f(x0, y1);
            glEnd();
            DrawCallCounter::Add();
            pen += static_cast<float>(g.xAdvance);
        }
    }
}

int32_t TextRenderTextureObject::GetCharIndexAtPoint(const Vector3& worldPoint) const
{
    Font* font = GetFont();
    if (!font)
        return 0;
    Matrix44 inverse = m_worldMatrix;
    Matrix44::Invert(inverse);
    const float x = Matrix44::TransformPoint(inverse, worldPoint).x;
    int32_t result = 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        float pen = GetLineLeft(i);
        if (!(pen < x))
            continue;
        result = m_lines[i].end;
        for (int32_t k = m_lines[i].first; k < m_lines[i].end && static_cast<size_t>(k) < m_text.size(); ++k)
        {
            pen += static_cast<float>(font->GetGlyph(m_text[static_cast<size_t>(k)]).xAdvance);
            if (pen >= x)
            {
                result = k + 1;
                break;
            }
        }
    }
    return result;
}

Vector3 TextRenderTextureObject::GetCharPosition(int32_t count) const
{
    Font* font = GetFont();
    const float lh = font ? static_cast<float>(font->lineHeight) : 0.0f;
    float pen = 0.0f;
    float y = 0.0f;
    int32_t passed = 0;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        pen = GetLineLeft(i);
        y = GetLineBottom(i) + lh / 2.0f;
        for (int32_t k = m_lines[i].first; k < m_lines[i].end && static_cast<size_t>(k) < m_text.size(); ++k)
        {
            if (passed >= count)
                return Matrix44::TransformPoint(m_worldMatrix, Vector3(pen, y, 0.0f));
            pen += static_cast<float>(font->GetGlyph(DrawnCharacter(static_cast<size_t>(k))).xAdvance);
            ++passed;
        }
        if (passed >= count)
            break;
    }
    return Matrix44::TransformPoint(m_worldMatrix, Vector3(pen, y, 0.0f));
}
