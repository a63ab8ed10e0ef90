/*
 * Reads one placement entry from its script table and turns its width into whole cells. Load
 * bounds the width, and GetWidthInCells guards it again, as the field is public and can be set
 * without Load.
 */
#include "Game/Generation/Placers/ObjectPlacementInfo.h"

#include "Game/Generation/GenerationUtilities.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// No run of surface cells is wider than this.
constexpr float MaxPlacementWidth = 1.0e6f;
} // namespace

void ObjectPlacementInfo::Load(ScriptTableAccessor& entry, const std::wstring& file)
{
    objectName = entry.GetWString("objectName", L"", true);
    isPlaceable = entry.GetBool("isPlaceable", false, true);
    placementWeight = entry.GetFloat("placementWeight", 1.0f, true);
    placementWidth = entry.GetFloat("placementWidth", 1.0f, true);
    // Below one cell the window of spots would be empty.
    placementWidth = BoundPlacementValue(file, "placementWidth", placementWidth, 1.0f, MaxPlacementWidth);
    minHeight = entry.GetFloat("minHeight", 1.0f, true);
    perspectiveOffsetMax = entry.GetVector3("perspectiveOffsetMax", Vector3(), true);
    perspectiveOffsetMin = entry.GetVector3("perspectiveOffsetMin", Vector3(), true);
}

int32_t ObjectPlacementInfo::GetWidthInCells() const
{
    // Written as a negation so that a width that is not a number also gives 1; 2.9 gives 2 below.
    if (!(placementWidth >= 1.0f))
        return 1;
    // Tested before the cast, since converting a float beyond the int range is undefined.
    if (placementWidth >= MaxPlacementWidth)
        return static_cast<int32_t>(MaxPlacementWidth);
    return static_cast<int32_t>(placementWidth);
}
