#pragma once
// What a page needs of its tooltip (its element named "PageToolTip"): showing it for a source
// element, and hiding it through its state and source. The game's item tooltip implements it
// and is registered as an element type; a page without one shows no tooltip.
// States: 0 hidden, 1 waiting to show, 2 showing, 3 fading out, 4 shown and held.

#include "UI/UIElement.h"

#include <cstdint>

class UIToolTip : public UIElement
{
public:
    explicit UIToolTip(ScriptTableAccessor& table) : UIElement(table) {}
    ~UIToolTip() override {}

    // Fills and places the tooltip for source at position.
    virtual void ShowItem(UIElement* source, const Vector3& position) = 0;
    virtual int32_t GetState() const = 0;
    virtual void SetState(int32_t state) = 0;
    virtual UIElement* GetSource() const = 0;
    virtual void SetSource(UIElement* source) = 0;
};
