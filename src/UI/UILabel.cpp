#include "UI/UILabel.h"

#include "Lua/ScriptTableAccessor.h"

namespace
{
const float SizeEpsilon = 1e-12f;
}

UILabel::UILabel(ScriptTableAccessor& table) : UIElement(table)
{
    m_hasFont = table.IsTable("font");
    if (m_hasFont)
    {
        m_text = table.GetWString("text", std::wstring(), false);
        Vector2 size = table.GetVector2("textSize", Vector2(0.0f, 0.0f), false);
        m_autoSize = size.LengthSquared() <= SizeEpsilon;
        if (!m_autoSize)
            m_boxSize = size;
        m_wordWrap = table.GetBool("wordWrap", false, false);
        m_justifyHoriz = table.GetInt("justifyHoriz", TextJustify_Left, false);
        m_justifyVert = table.GetInt("justifyVert", TextJustify_Center, false);
    }
    if (table.IsTable("color"))
        m_color = table.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
    ASSERT(m_hasFont, L"UILabel %s does not have a font table specified.", m_name);
}

UILabel::~UILabel() {}

void UILabel::Update(float dt)
{
    UIElement::Update(dt);
}

void UILabel::UpdateTransform()
{
    UIElement::UpdateTransform();
}

void UILabel::SetParent(UIElement* parent)
{
    UIElement::SetParent(parent);
}

void UILabel::SetText(const std::wstring& text)
{
    if (m_hasFont)
        m_text = text;
}

Vector2 UILabel::GetTextExtent() const
{
    // Without font metrics an auto-sized text has no measured extent.
    return m_hasFont && !m_autoSize ? m_boxSize : Vector2(0.0f, 0.0f);
}

void UILabel::AddSelfToRenderQueue(const Frustum&, RenderQueue*)
{
    // Text is not drawn yet: the label keeps its text and box but queues nothing.
}

AABB UILabel::GetBoundingBox(bool includeChildren)
{
    AABB box = UIEmptyBox();
    if (m_hasFont)
        box = UICentredBox(GetWorldPosition(), m_boxSize.x * 0.5f, m_boxSize.y * 0.5f);
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
