#pragma once
// One entry of a scenery or character placement list: what is placed (an object file, or
// the item name of a placeable), how likely it is chosen, how many surface cells it needs
// side by side with how much free height, and the random offset it is moved by (whose z
// gives its depth).

#include "Core/Math/Vector3.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

struct ObjectPlacementInfo
{
    virtual ~ObjectPlacementInfo() {}

    // The seven keys of an entry table, all required (a missing one is reported by the
    // reader and keeps its default). A "placementWidth" below one cell reports and takes
    // one cell; file names the placement file in the report.
    virtual void Load(ScriptTableAccessor& entry, const std::wstring& file);

    // The cells a placement takes side by side: "placementWidth" truncated, at least 1.
    int32_t GetWidthInCells() const;

    std::wstring objectName;
    bool isPlaceable = false;
    float placementWeight = 1.0f;
    float placementWidth = 1.0f;
    float minHeight = 1.0f;
    Vector3 perspectiveOffsetMax;
    Vector3 perspectiveOffsetMin;
};
