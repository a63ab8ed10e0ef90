#pragma once
// The item tooltip element of a page (the element named "PageToolTip"). This is the part
// the UI framework relies on: a state and the element it currently describes. States: 0
// hidden, 1 waiting to show, 2 showing, 3 fading out, 4 shown and held.

#include "UI/UIElement.h"

class ToolTip : public UIElement
{
public:
    explicit ToolTip(ScriptTableAccessor& table) : UIElement(table) {}
    ~ToolTip() override {}

    // Fills and places the tooltip for source at position.
    virtual void ShowItem(UIElement* source, const Vector3& position);

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    UIElement* GetSource() const { return m_source; }
    void SetSource(UIElement* source) { m_source = source; }

private:
    int32_t m_state = 0;
    UIElement* m_source = nullptr;
};
