/*
 * Turns a justification value into its name; an unknown value is logged and gives an empty string,
 * not a null pointer.
 */
#include "UI/TextJustify.h"

#include "Core/Assert.h"

const char* GetTextJustifyName(int value)
{
    switch (value)
    {
    case TextJustify_Left: return "Left";
    case TextJustify_Center: return "Center";
    case TextJustify_Right: return "Right";
    case TextJustify_Top: return "Top";
    case TextJustify_Bottom: return "Bottom";
    case TextJustify_None: return "None";
    default: break;
    }
    LogError(L"Invalid mode: %d", value);
    return "";
}
