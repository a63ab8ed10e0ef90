#pragma once
// The connections along one side of a region, with the side's orientation and thickness
// range (every connection in the set shares them). The set does not own its connections:
// the generator's connection list does.

#include "Core/STL/STLTypes.h"
#include "Game/Generation/GenerationUtilities.h"

#include <cstdint>

class DungeonGenerationSettings;
class GenerationRegion;
class RegionConnection;

typedef Vector<RegionConnection*> RegionConnectionList;

class RegionConnectionSet
{
public:
    RegionConnectionSet() {}
    // A set of one connection, taking its flag and thickness.
    explicit RegionConnectionSet(RegionConnection* connection);

    void SetSide(bool horizontal, const IntRange& thickness);
    // Appends; reports "connection thickness and direction do not match set." when the
    // connection's flag or thickness differ from the set's.
    void Add(RegionConnection* connection);
    // Removes connection (the last takes its place) and appends the non-null
    // replacements. False when the set does not hold it.
    bool Replace(RegionConnection* connection, RegionConnection* first, RegionConnection* second);
    // Removes connection (the last takes its place); false when the set does not hold it.
    bool Remove(RegionConnection* connection);

    // For every non-corner connection, a pointer to region becomes null; one left without
    // regions leaves the set and the list and is deleted.
    void Detach(GenerationRegion* region, RegionConnectionList& connections);

    // Divides the parent's set at the wall [c0, c1) between the children's sets (cutting
    // straddling connections, putting corner pieces under the wall and redirecting the
    // pointers to the parent).
    static void Divide(RegionConnectionSet& parentSet, const IntRange& wall, GenerationRegion* parent,
                       GenerationRegion* firstChild, GenerationRegion* secondChild, RegionConnectionSet& firstSet,
                       RegionConnectionSet& secondSet, RegionConnectionList& connections);

    // The post-split check of a child's set: isLowSide for a left or bottom set.
    bool Check(const GenerationRegion* region, bool isLowSide, int32_t wallThickness) const;

    // Queries.
    bool HasExteriorConnection() const;
    int32_t CountPassableInteriorConnections() const;
    RegionConnection* FirstPassable() const;
    bool HasDoor() const;
    bool Contains(const RegionConnection* connection) const;

    const RegionConnectionList& GetConnections() const { return m_connections; }
    RegionConnectionList& GetConnections() { return m_connections; }
    bool IsHorizontal() const { return m_horizontal; }
    const IntRange& GetThickness() const { return m_thickness; }

private:
    RegionConnectionList m_connections;
    bool m_horizontal = false;
    IntRange m_thickness;
};

// Removes the element (the last takes its place); false when the list does not hold it.
template <typename T>
bool RemoveSwapLast(Vector<T*>& list, const T* element)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i] == element)
        {
            list[i] = list.back();
            list.pop_back();
            return true;
        }
    }
    return false;
}
