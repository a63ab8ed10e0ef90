#pragma once
// How a pass combines its colour with the frame buffer. Exported to the material files as
// the table "BlendMode".

enum BlendMode
{
    BlendDisable = 1,
    BlendAlpha = 2,
    BlendPremultipliedAlpha = 3,
    BlendMultiply = 4,
    BlendAlphaRef = 5,
    BlendAdditive = 6,
    BlendAlphaAdditive = 7,
    BlendInvert = 8,
    BlendModeFirst = BlendDisable,
    BlendModeEnd = BlendInvert + 1,
};

// The name of a mode ("BlendAlpha"); outside 1..8 logs "Invalid mode: %d" and gives "".
const char* BlendModeToString(int mode);
