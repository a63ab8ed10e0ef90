#pragma once
// A group that stacks its children from top to bottom, centred on x = 0, with a gap of
// "elementOffset" between them; its extent is "dimensions" with the height the layout
// computes. Laid out at initialisation and on every AddChild; the content of a scroll list
// is then placed in its list at once.

#include "UI/UIElement.h"

class UIContainer : public UIElement
{
public:
    explicit UIContainer(ScriptTableAccessor& table);
    ~UIContainer() override;

    void Initialise(UIElement* parent, UIPage* page) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void AddChild(UIElement* child) override;

    void Layout();

    const Vector2& GetDimensions() const { return m_dimensions; }
    int32_t GetElementOffset() const { return m_elementOffset; }

private:
    Vector2 m_dimensions;
    int32_t m_elementOffset = 0;
};
