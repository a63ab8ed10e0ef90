/*
 * Puts a script-described text on the UI by wrapping one reference-counted text object, which
 * holds the string, box, colour and layout. The constructor builds and lays it out from the table;
 * after that, updates pass the element's world matrix on to it and the render queue receives it
 * with its material. A label without a font has no text object, so the methods here test the
 * pointer first.
 */
#include "UI/UILabel.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Font/Font.h"
#include "Render/RenderQueue.h"
#include "Render/TextRenderTextureObject.h"

#include <typeinfo>

namespace
{
// Compared with a squared length, so it stands for a length of 1e-6.
const float SizeEpsilon = 1e-12f;
}

UILabel::UILabel(ScriptTableAccessor& table) : UIElement(table)
{
    bool hasFont = false;
    {
        ScriptTableAccessor font;
        if (table.GetTable("font", font))
        {
            hasFont = true;
            m_textObject = ENGINE_NEW TextRenderTextureObject(font);
        }
    }
    // The layout is computed once, after text, box, wrapping and justification are all set.
    if (m_textObject)
    {
        m_textObject->SetText(table.GetWString("text", std::wstring(), false));
        Vector2 size = table.GetVector2("textSize", Vector2(0.0f, 0.0f), false);
        // A missing or zero textSize gives a 0 by 0 box; (200, 40) has the squared length 41600
        // and is used as it stands.
        if (size.LengthSquared() <= SizeEpsilon)
            m_textObject->SetBoxSize(0.0f, 0.0f);
        else
            m_textObject->SetBoxSize(size.x, size.y);
        m_textObject->SetWordWrap(table.GetBool("wordWrap", false, false));
        m_textObject->SetJustification(table.GetInt("justifyHoriz", TextJustify_Left, false),
                                       table.GetInt("justifyVert", TextJustify_Center, false));
        m_textObject->UpdateLayout();
    }
    if (table.IsTable("color"))
    {
        Vector4 color = table.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
        if (m_textObject)
            m_textObject->SetColor(color);
    }
    ASSERT(hasFont, L"UILabel %s does not have a font table specified.", m_name);
}

UILabel::UILabel(const UILabel& other) : UIElement(other)
{
    if (other.m_textObject)
        m_textObject = ENGINE_NEW TextRenderTextureObject(*other.m_textObject);
}

UILabel* UILabel::Clone() const
{
    // A derived class that does not override Clone gets null instead of a copy cut down to a plain
    // label.
    if (typeid(*this) != typeid(UILabel))
        return nullptr;
    UILabel* copy = ENGINE_NEW UILabel(*this);
    // A copy that lost its text object to a failed allocation is discarded, so callers get a
    // complete label or null.
    if (copy && m_textObject && !copy->m_textObject)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

UILabel::~UILabel()
{
    if (m_textObject)
        m_textObject->RemoveReference();
    m_textObject = nullptr;
}

void UILabel::Update(float dt)
{
    UIElement::Update(dt);
    if (m_textObject)
        m_textObject->SetWorldMatrix(m_worldMatrix);
}

void UILabel::UpdateTransform()
{
    UIElement::UpdateTransform();
    if (m_textObject)
        m_textObject->SetWorldMatrix(m_worldMatrix);
}

void UILabel::SetText(const std::wstring& text)
{
    if (!m_textObject)
        return;
    // The layout must follow the new text, or the extents would still describe the old one.
    m_textObject->SetText(text);
    m_textObject->UpdateLayout();
}

std::wstring UILabel::GetText() const
{
    return m_textObject ? m_textObject->GetText() : std::wstring();
}

Vector2 UILabel::GetTextExtent() const
{
    if (!m_textObject)
        return Vector2(0.0f, 0.0f);
    return Vector2(m_textObject->GetTextWidth(), m_textObject->GetTextHeight());
}

int32_t UILabel::GetFontLineHeight() const
{
    Font* font = m_textObject ? m_textObject->GetFont() : nullptr;
    return font ? font->lineHeight : 0;
}

void UILabel::AddSelfToRenderQueue(const Frustum&, RenderQueue* queue)
{
    if (m_textObject && queue)
        queue->Add(m_textObject, m_textObject->GetMaterial());
}

AABB UILabel::GetBoundingBox(bool includeChildren)
{
    AABB box = AABB::Empty();
    if (m_textObject)
        box = UICentredBox(GetWorldPosition(), m_textObject->GetBoxWidth() * 0.5f, m_textObject->GetBoxHeight() * 0.5f);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
