#pragma once
// The landmark arrow of the dock master: the world object named "DockMaster" (the first of
// the world, names compared without case), looked up by name once and then followed by
// its id; looked up again once it is gone.

#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/World/GameObjectId.h"

class DockMasterIndicator : public LandmarkIndicator
{
public:
    static constexpr const wchar_t* TargetName = L"DockMaster";

    explicit DockMasterIndicator(ScriptTableAccessor& table) : LandmarkIndicator(table) {}
    ~DockMasterIndicator() override {}

    // The dock master's bounding box; false when the world has none.
    bool GetTargetBounds(AABB& box) override;

private:
    ObjectReference m_target;
};
