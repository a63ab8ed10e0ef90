#pragma once
// Mouse cursors: the desktop's arrow and the program's own cursor images, which are
// numbered like resources (113 to 118) and drawn here.

#include <cstdint>

namespace Platform
{
typedef void* CursorHandle;

// The program's cursor numbers: 113 pointer, 114 target, 115 selection frame,
// 116 tool, 117 diamond marker, 118 ring marker.
constexpr int32_t FirstCursorResource = 113;
constexpr int32_t LastCursorResource = 118;

struct CursorImage
{
    static constexpr int Size = 32;
    uint32_t pixels[Size * Size]; // 0xAARRGGBB, row by row from the top
    int32_t hotX;
    int32_t hotY;
};

// Draws the image of one of the program's cursors; false for a number it does not hold.
bool BuildCursorImage(int32_t resourceId, CursorImage& out);

// Null on failure. A cursor handle is freed with FreeCursor.
CursorHandle LoadArrowCursor();
CursorHandle LoadCursorResource(int32_t resourceId);
void FreeCursor(CursorHandle cursor);
// Makes the cursor the one shown over the program's windows.
void ShowCursorImage(CursorHandle cursor);
// The cursor shown now (the desktop's default when the program set none).
CursorHandle GetShownCursor();
} // namespace Platform
