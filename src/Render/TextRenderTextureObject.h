#pragma once
// Lays a wide string out in lines inside a box (justification, word wrap, truncation,
// password masking) and draws it glyph by glyph with a bitmap font. Sizes are font
// pixels in the object's local space, y up, the box centred on the origin.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Core/WideFormat.h"
#include "Render/Font/FontDescription.h"
#include "Render/RenderObject.h"

#include <cstdint>
#include <string>

class Font;
class GraphicsMaterial;
class ScriptTableAccessor;

class TextRenderTextureObject : public RenderObject
{
public:
    enum Justify
    {
        JustifyLeft = 1,
        JustifyCenter = 2,
        JustifyRight = 3,
        JustifyTop = 4,
        JustifyBottom = 5,
        JustifyNone = 6,
    };

    struct Line
    {
        int32_t first;
        int32_t end;
        float width;
        float height;
    };

    static constexpr size_t FormatBufferLength = 4096;

    // "atlas", "description" and "name" name the shared font.
    explicit TextRenderTextureObject(ScriptTableAccessor& table);
    explicit TextRenderTextureObject(const FontDescription* description);
    TextRenderTextureObject(const TextRenderTextureObject& other);
    ~TextRenderTextureObject() override;

    // Kept only while shorter than the maximum length (or unlimited); no layout.
    void SetText(const std::wstring& text);
    template <typename... Args>
    void SetTextFormat(const wchar_t* format, const Args&... args)
    {
        if (!format)
        {
            SetText(std::wstring());
            return;
        }
        std::wstring text = FormatWide(format, args...);
        if (text.size() >= FormatBufferLength)
            text.resize(FormatBufferLength - 1);
        SetText(text);
    }
    // The first call gives the object its own copy of the font.
    void SetColor(const Vector4& color);

    // A size of zero turns auto size on, any other size turns it off.
    void SetBoxSize(float width, float height);
    void SetJustification(int32_t horizontal, int32_t vertical)
    {
        m_horizontalJustify = horizontal;
        m_verticalJustify = vertical;
    }
    void SetWordWrap(bool wrap) { m_wordWrap = wrap; }
    void SetPasswordMode(bool password) { m_passwordMode = password; }
    void SetPasswordCharacter(wchar_t character) { m_passwordCharacter = character; }
    void SetMaxLength(int32_t length) { m_maxLength = length; }
    void SetWorldMatrix(const Matrix44& world) { m_worldMatrix = world; }

    void UpdateLayout();
    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return m_worldMatrix; }

    // The index of the character boundary nearest the point (x only) on the lines.
    int32_t GetCharIndexAtPoint(const Vector3& worldPoint) const;
    // Where the caret after count characters stands, in world space.
    Vector3 GetCharPosition(int32_t count) const;

    // The left edge and the bottom of line i.
    float GetLineLeft(size_t i) const;
    float GetLineBottom(size_t i) const;

    Font* GetFont() const;
    GraphicsMaterial* GetMaterial() const;
    Font* GetSharedFont() const { return m_sharedFont; }
    Font* GetOwnFont() const { return m_ownFont; }
    const std::wstring& GetText() const { return m_text; }
    const Vector<Line>& GetLines() const { return m_lines; }
    float GetTextWidth() const { return m_textWidth; }
    float GetTextHeight() const { return m_textHeight; }
    float GetBoxWidth() const { return m_boxWidth; }
    float GetBoxHeight() const { return m_boxHeight; }
    bool IsAutoSize() const { return m_autoSize; }

private:
    TextRenderTextureObject& operator=(const TextRenderTextureObject&) = delete;
    void LoadSharedFont(const FontDescription& description);
    wchar_t DrawnCharacter(size_t index) const;

    Matrix44 m_worldMatrix;
    std::wstring m_text;
    Font* m_sharedFont = nullptr;
    Font* m_ownFont = nullptr;
    float m_boxWidth = 0.0f;
    float m_boxHeight = 0.0f;
    float m_textWidth = 0.0f;
    float m_textHeight = 0.0f;
    Vector<Line> m_lines;
    int32_t m_horizontalJustify = JustifyCenter;
    int32_t m_verticalJustify = JustifyCenter;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_passwordMode = false;
    wchar_t m_passwordCharacter = L'*';
    int32_t m_maxLength = -1;
};
