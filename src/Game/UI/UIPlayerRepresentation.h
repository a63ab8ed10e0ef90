#pragma once
// The element that shows the player's figure on the game's screens. Built from its element
// table like every other element; the figure itself is drawn by the game's character code.

#include "UI/UIElement.h"

class UIPlayerRepresentation : public UIElement
{
public:
    explicit UIPlayerRepresentation(ScriptTableAccessor& table) : UIElement(table) {}
    ~UIPlayerRepresentation() override {}
};
