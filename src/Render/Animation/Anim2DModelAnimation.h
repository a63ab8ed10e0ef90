#pragma once
// One animation a segmented model supports: its name, whether it loops, and the segments
// it moves (read from the "Animations" table of the model file).

#include "Core/STL/STLTypes.h"

#include <string>

class Anim2DModelAnimation
{
public:
    Anim2DModelAnimation() {}
    virtual ~Anim2DModelAnimation() {}

    bool MovesSegment(const std::wstring& segmentName) const
    {
        for (const std::wstring& name : segmentNames)
        {
            if (name == segmentName)
                return true;
        }
        return false;
    }

    std::wstring name;
    bool looping = true;
    Vector<std::wstring> segmentNames;
};
