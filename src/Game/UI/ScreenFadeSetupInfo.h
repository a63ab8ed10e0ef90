#pragma once
// The timeline of one screen fade: the scene fades out to a colour, the colour holds, and
// the scene fades back in; then the completion script runs. Read from a Lua fade table
// ("fadeInTime", "holdTime", "fadeOutTime", "fadeColour", "completionScript"), where an
// absent key keeps the value the record had.

#include "Core/Math/Vector4.h"

#include <string>

class ScriptTableAccessor;

class ScreenFadeSetupInfo
{
public:
    ScreenFadeSetupInfo() {}
    virtual ~ScreenFadeSetupInfo() {}

    void Load(ScriptTableAccessor& table);

    // Seconds of the last phase, in which the scene reappears.
    float fadeInTime = 0.0f;
    float holdTime = 0.0f;
    // Seconds of the first phase, in which the colour covers the scene.
    float fadeOutTime = 0.0f;
    // Only its red, green and blue are used; the fade decides the opacity.
    Vector4 fadeColour = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    // A script file or chunk run once the fade has ended; empty: none.
    std::string completionScript;
};
