/*
 * Points the item tooltip at an element, sets its state to 1 and moves it to the given position.
 */
#include "Game/UI/ToolTip.h"

void ToolTip::ShowItem(UIElement* source, const Vector3& position)
{
    m_source = source;
    m_state = 1;
    SetWorldPosition(position);
}
