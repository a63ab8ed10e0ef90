/*
 * Keeps the pieces of wall along one side of a region and carries them over when that region is
 * split in two. Divide cuts the parent's pieces at the new wall, puts corner pieces under it and
 * hands everything to the two children's sets, which Check can then test. A piece between two
 * regions is the same object on both sides, so whoever deletes or splits one must also tell the
 * region across. Each piece is owned once, by the connection list passed in, so adding or deleting
 * one here has to update that list as well. Removal swaps in the last element, so the order of
 * pieces means nothing.
 */
#include "Game/Generation/Dungeon/RegionConnectionSet.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"

namespace
{
// A new corner piece over [start, end) of the set's side, in the set and the list.
void AddCornerPiece(RegionConnectionSet& set, int32_t start, int32_t end, RegionConnectionList& connections)
{
    // An empty range adds nothing, so callers can pass a clipped range without testing it first.
    if (end <= start)
        return;
    // Both regions are null, which is why Detach and Divide treat corners apart from the other
    // pieces.
    RegionConnection* corner = ENGINE_NEW RegionConnection(set.GetThickness(), IntRange{start, end},
                                                           CornerConnectionType, set.IsHorizontal(), nullptr, nullptr);
    connections.push_back(corner);
    set.GetConnections().push_back(corner);
}

// Points connection's pointer to from at to instead; false when neither pointer is from.
bool Redirect(RegionConnection* connection, GenerationRegion* from, GenerationRegion* to)
{
    // Both pointers are tested, because the caller does not say on which side of the wall the
    // region lies.
    bool found = false;
    if (connection->m_regionA == from)
    {
        connection->m_regionA = to;
        found = true;
    }
    if (connection->m_regionB == from)
    {
        connection->m_regionB = to;
        found = true;
    }
    return found;
}
} // namespace

RegionConnectionSet::RegionConnectionSet(RegionConnection* connection)
{
    // A null connection leaves the set empty, with the default vertical side.
    if (connection)
    {
        m_horizontal = connection->m_horizontal;
        m_thickness = connection->m_thickness;
        m_connections.push_back(connection);
    }
}

void RegionConnectionSet::SetSide(bool horizontal, const IntRange& thickness)
{
    m_horizontal = horizontal;
    m_thickness = thickness;
}

void RegionConnectionSet::Add(RegionConnection* connection)
{
    if (!connection)
        return;
    // A mismatch is only reported; the connection is still appended below.
    if (connection->m_horizontal != m_horizontal || connection->m_thickness.first != m_thickness.first ||
        connection->m_thickness.second != m_thickness.second)
        LogError(L"connection thickness and direction do not match set.");
    m_connections.push_back(connection);
}

bool RegionConnectionSet::Replace(RegionConnection* connection, RegionConnection* first, RegionConnection* second)
{
    // The old connection goes first, so first or second may be that same connection, as when
    // Divide shortens a piece and keeps it. With both null this equals Remove.
    if (!RemoveSwapLast(m_connections, connection))
        return false;
    if (first)
        m_connections.push_back(first);
    if (second)
        m_connections.push_back(second);
    return true;
}

bool RegionConnectionSet::Remove(RegionConnection* connection)
{
    return RemoveSwapLast(m_connections, connection);
}

bool RegionConnectionSet::Contains(const RegionConnection* connection) const
{
    for (const RegionConnection* held : m_connections)
        if (held == connection)
            return true;
    return false;
}

void RegionConnectionSet::Detach(GenerationRegion* region, RegionConnectionList& connections)
{
    size_t i = 0;
    while (i < m_connections.size())
    {
        RegionConnection* connection = m_connections[i];
        // Corner pieces made here have no regions, so without this skip the test for two null
        // pointers below would delete them.
        if (connection->IsCorner())
        {
            ++i;
            continue;
        }
        if (connection->m_regionA == region)
            connection->m_regionA = nullptr;
        if (connection->m_regionB == region)
            connection->m_regionB = nullptr;
        if (!connection->m_regionA && !connection->m_regionB)
        {
            // The last element moves into slot i, so i stays put and that element is looked at
            // next. The piece leaves both lists before the delete, so neither keeps a dangling
            // pointer.
            m_connections[i] = m_connections.back();
            m_connections.pop_back();
            RemoveSwapLast(connections, connection);
            delete connection;
            continue;
        }
        ++i;
    }
}

void RegionConnectionSet::Divide(RegionConnectionSet& parentSet, const IntRange& wall, GenerationRegion* parent,
                                 GenerationRegion* firstChild, GenerationRegion* secondChild,
                                 RegionConnectionSet& firstSet, RegionConnectionSet& secondSet,
                                 RegionConnectionList& connections)
{
    const int32_t c0 = wall.first;
    const int32_t c1 = wall.second;
    firstSet.SetSide(parentSet.m_horizontal, parentSet.m_thickness);
    secondSet.SetSide(parentSet.m_horizontal, parentSet.m_thickness);

    // 1. Cut at the wall. Pieces appended during the walk are walked too: they lie
    // before, after or exactly under the wall and are left as they are.
    RegionConnectionList& list = parentSet.m_connections;
    size_t i = 0;
    while (i < list.size())
    {
        RegionConnection* connection = list[i];
        const int32_t s = connection->m_length.first;
        const int32_t e = connection->m_length.second;
        // A corner already under the wall stays. This also stops the walk from replacing the
        // corners it appends itself, which would never end.
        if (connection->IsCorner() && s >= c0 && e <= c1)
        {
            ++i;
            continue;
        }
        // A piece wholly under the wall has no room left on either side. The region across must
        // drop it before the delete, and a corner over the whole wall width takes its place.
        if (s >= c0 && e <= c1)
        {
            list[i] = list.back();
            list.pop_back();
            RemoveSwapLast(connections, connection);
            bool attached = false;
            GenerationRegion* other = connection->GetOtherRegion(parent, attached);
            if (other)
                other->ReplaceConnection(connection, nullptr, nullptr);
            delete connection;
            AddCornerPiece(parentSet, c0, c1, connections);
            continue;
        }
        // The piece sticks out on both sides and becomes three. With the wall at [10, 12), a piece
        // [4, 20) is cut to [4, 10), a new one covers [12, 20) and a corner covers [10, 12).
        if (s < c0 && e > c1)
        {
            // Copied while the pointers still name the parent; the second step redirects them to
            // the second child.
            RegionConnection* after = ENGINE_NEW RegionConnection(connection->m_thickness, IntRange{c1, e},
                                                                  connection->m_type, connection->m_horizontal,
                                                                  connection->m_regionA, connection->m_regionB);
            connection->m_length.second = c0;
            connection->ComputeBox();
            list.push_back(after);
            connections.push_back(after);
            bool attached = false;
            GenerationRegion* other = connection->GetOtherRegion(parent, attached);
            // The region across held one piece and now borders two, so its own set has to gain the
            // new one.
            if (other)
                other->ReplaceConnection(connection, connection, after);
            AddCornerPiece(parentSet, c0, c1, connections);
        }
        else if (c0 <= s && s < c1 && c1 < e)
        {
            // Only the start lies under the wall: with the wall at [10, 12), a piece [11, 20)
            // becomes [12, 20) plus a corner [11, 12). The object stays the same, so the region
            // across needs no update.
            connection->m_length.first = c1;
            connection->ComputeBox();
            AddCornerPiece(parentSet, s, c1, connections);
        }
        else if (s < c0 && c0 < e && e <= c1)
        {
            // The mirrored case: a piece [4, 11) becomes [4, 10) plus a corner [10, 11).
            connection->m_length.second = c0;
            connection->ComputeBox();
            AddCornerPiece(parentSet, c0, e, connections);
        }
        ++i;
    }

    // 2. Distribute.
    for (RegionConnection* connection : list)
    {
        const int32_t s = connection->m_length.first;
        const int32_t e = connection->m_length.second;
        // After the cuts a piece ends at or before c0, starts at or after c1, or is a corner under
        // the wall. Corners name no region, so a failed redirect is an error only for other
        // pieces.
        if (e <= c0)
        {
            firstSet.m_connections.push_back(connection);
            if (!Redirect(connection, parent, firstChild) && !connection->IsCorner())
                LogError(L"Could not find region to replace");
        }
        else if (s >= c1)
        {
            secondSet.m_connections.push_back(connection);
            if (!Redirect(connection, parent, secondChild) && !connection->IsCorner())
                LogError(L"Could not find region to replace");
        }
        else
        {
            if (!connection->IsCorner())
                LogError(L"This case should not happen.");
            // What lies under the wall borders both children, so both sets share the one object.
            firstSet.m_connections.push_back(connection);
            secondSet.m_connections.push_back(connection);
        }
    }
}

bool RegionConnectionSet::Check(const GenerationRegion* region, bool isLowSide, int32_t wallThickness) const
{
    for (const RegionConnection* connection : m_connections)
    {
        if (!connection->IsCorner())
        {
            // Region A is the lower or left one, so seen from its left or bottom side a region is
            // B, and from its right or top side A.
            const GenerationRegion* mine = isLowSide ? connection->m_regionB : connection->m_regionA;
            const GenerationRegion* theirs = isLowSide ? connection->m_regionA : connection->m_regionB;
            if (mine != region || theirs == region)
                return false;
        }
        // Corners may reach past a region by the wall thickness: with thickness 2 and a region
        // from 10 to 20, a corner may span [8, 22). Other pieces must stay within 10 to 20. Null
        // regions are skipped.
        const int32_t widen = connection->IsCorner() ? wallThickness : 0;
        for (const GenerationRegion* named : {connection->m_regionA, connection->m_regionB})
        {
            if (!named)
                continue;
            const int32_t low = connection->m_horizontal ? named->m_minX : named->m_minY;
            const int32_t high = connection->m_horizontal ? named->m_maxX : named->m_maxY;
            if (connection->m_length.first < low - widen || connection->m_length.second > high + widen)
                return false;
        }
    }
    return true;
}

bool RegionConnectionSet::HasExteriorConnection() const
{
    // Exactly one null region means the piece lies between a region and the outside.
    for (const RegionConnection* connection : m_connections)
        if (!connection->IsCorner() && ((connection->m_regionA == nullptr) != (connection->m_regionB == nullptr)))
            return true;
    return false;
}

int32_t RegionConnectionSet::CountPassableInteriorConnections() const
{
    int32_t count = 0;
    // Both regions must be present, so ways to the outside are not counted.
    for (const RegionConnection* connection : m_connections)
        if (connection->m_regionA && connection->m_regionB && connection->IsPassable())
            ++count;
    return count;
}

RegionConnection* RegionConnectionSet::FirstPassable() const
{
    // Which one comes first depends on earlier swap removals, so callers should not rely on a
    // position along the wall.
    for (RegionConnection* connection : m_connections)
        if (connection->IsPassable())
            return connection;
    return nullptr;
}

bool RegionConnectionSet::HasDoor() const
{
    // Only the two door types count; a piece that is passable in another way does not.
    for (const RegionConnection* connection : m_connections)
        if (connection->m_type == DoorConnectionType || connection->m_type == TreasureDoorConnectionType)
            return true;
    return false;
}
