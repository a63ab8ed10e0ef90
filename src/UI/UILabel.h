#pragma once
// Shows a text in a bitmap font ("font", "text", "textSize", "wordWrap", "justifyHoriz",
// "justifyVert", "color"). Its extent is the text box centred on the element.

#include "Core/Math/Vector4.h"
#include "UI/TextJustify.h"
#include "UI/UIElement.h"

class UILabel : public UIElement
{
public:
    explicit UILabel(ScriptTableAccessor& table);
    ~UILabel() override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void UpdateTransform() override;
    void SetParent(UIElement* parent) override;

    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return m_text; }
    // The laid-out size of the text; zero without a font.
    Vector2 GetTextExtent() const;
    bool HasFont() const { return m_hasFont; }
    const Vector2& GetBoxSize() const { return m_boxSize; }
    const Vector4& GetColor() const { return m_color; }

private:
    bool m_hasFont = false;
    std::wstring m_text;
    Vector2 m_boxSize;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    int32_t m_justifyHoriz = TextJustify_Left;
    int32_t m_justifyVert = TextJustify_Center;
    Vector4 m_color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
};
