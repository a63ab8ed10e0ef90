#pragma once
// Justification of UI texts, exported to every page's Lua state as "TextJustify".

#include <cstdint>

enum TextJustify : int32_t
{
    TextJustify_Left = 1,
    TextJustify_Center = 2,
    TextJustify_Right = 3,
    TextJustify_Top = 4,
    TextJustify_Bottom = 5,
    TextJustify_None = 6,
};

// "Left" ... "None"; any other value logs "Invalid mode: %d" and gives "".
const char* GetTextJustifyName(int value);
