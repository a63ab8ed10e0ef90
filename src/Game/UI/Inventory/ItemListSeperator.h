#pragma once
// A heading row between groups of rows in an item list; its child label "SeperatorText"
// carries the heading. Pages make it from their "ItemListSeperator" dynamic element.

#include "UI/UIElement.h"

#include <string>

class ItemListSeperator : public UIElement
{
public:
    explicit ItemListSeperator(ScriptTableAccessor& table);
    ~ItemListSeperator() override;
    ItemListSeperator* Clone() const override;

    // Reported when the row has no "SeperatorText" label.
    void SetText(const std::wstring& text);

protected:
    ItemListSeperator(const ItemListSeperator& other) : UIElement(other) {}
};
