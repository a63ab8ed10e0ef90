#pragma once
// Shows a text in a bitmap font ("font", "text", "textSize", "wordWrap", "justifyHoriz",
// "justifyVert", "color"). Its extent is the text box centred on the element.

#include "Core/Math/Vector4.h"
#include "UI/TextJustify.h"
#include "UI/UIElement.h"

class TextRenderTextureObject;

class UILabel : public UIElement
{
public:
    explicit UILabel(ScriptTableAccessor& table);
    ~UILabel() override;
    UILabel* Clone() const override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void UpdateTransform() override;

    void SetText(const std::wstring& text);
    std::wstring GetText() const;
    // The laid-out size of the text; zero without a font.
    Vector2 GetTextExtent() const;
    // The line height of the font the label draws with; 0 without one.
    int32_t GetFontLineHeight() const;
    bool HasFont() const { return m_textObject != nullptr; }
    TextRenderTextureObject* GetTextObject() const { return m_textObject; }

protected:
    UILabel(const UILabel& other);

private:
    TextRenderTextureObject* m_textObject = nullptr;
};
