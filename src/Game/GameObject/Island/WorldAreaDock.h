#pragma once
// An area's dock rectangle, reserved for docking ships, and what lies in it. The area's
// operations of the same names forward here (see WorldArea).

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

class GameObject;
class WorldArea;

class WorldAreaDock
{
public:
    explicit WorldAreaDock(WorldArea& area) : m_area(area) {}
    WorldAreaDock(const WorldAreaDock&) = delete;
    WorldAreaDock& operator=(const WorldAreaDock&) = delete;

    void SetDockArea(const IntVector2& min, const IntVector2& max);
    bool IsInDockArea(const IntVector2& cell) const;
    AABB GetDockBox() const;
    GameObject* FindDockAreaOccupant();
    void GetObjectsInDockArea(Vector<GameObject*>& out);

private:
    WorldArea& m_area;
};
