#pragma once
// The item tooltip element of a page (the element named "PageToolTip"), so far as much of it
// as the UI's tooltip interface asks for: a state and the element it currently describes.

#include "UI/UIToolTip.h"

class ToolTip : public UIToolTip
{
public:
    explicit ToolTip(ScriptTableAccessor& table) : UIToolTip(table) {}
    ~ToolTip() override {}

    // Fills and places the tooltip for source at position.
    void ShowItem(UIElement* source, const Vector3& position) override;

    int32_t GetState() const override { return m_state; }
    void SetState(int32_t state) override { m_state = state; }
    UIElement* GetSource() const override { return m_source; }
    void SetSource(UIElement* source) override { m_source = source; }

private:
    int32_t m_state = 0;
    UIElement* m_source = nullptr;
};
