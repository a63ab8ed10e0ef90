#pragma once
// Decorates the islands of a new area from the area's object placement file: background
// plants and rocks on island tops at three depths (the first pass, before the surface
// blocks), then interactive objects on tops, things hanging under islands and objects in
// caves (the second pass, once the grid is finished).
//
//   SceneryObjectPlacer placer(L"../Data/Areas/Placement/ObjectPlacement.lua");
//   placer.RunFirstPass(world, area);
//   ...
//   placer.RunSecondPass(world, area);

#include "Core/Math/RandomSelector.h"
#include "Core/STL/STLTypes.h"
#include "Game/Generation/Placers/SurfaceObjectPlacer.h"

#include <string>

class WorldArea;
class ScriptTableAccessor;
struct ObjectPlacementInfo;

class SceneryObjectPlacer
{
public:
    typedef RandomSelector<ObjectPlacementInfo*> PlacementList;

    // The most objects tried per surface spot.
    static constexpr float MaxObjectsPerPlacementTile = 4.0f;

    explicit SceneryObjectPlacer(const std::wstring& file);
    virtual ~SceneryObjectPlacer();

    // The island-top background lists: front, mid, back.
    void RunFirstPass(GameWorld* world, WorldArea* area);
    // The interactive list on tops, the island-bottom list under islands, the cave list on
    // cave floors.
    void RunSecondPass(GameWorld* world, WorldArea* area);

    float GetObjectsPerPlacementTile() const { return m_numObjectsPerPlacementTile; }
    const PlacementList& GetIslandTopInteractive() const { return m_islandTopInteractive; }
    const PlacementList& GetIslandTopBackgroundFront() const { return m_islandTopBackgroundFront; }
    const PlacementList& GetIslandTopBackgroundMid() const { return m_islandTopBackgroundMid; }
    const PlacementList& GetIslandTopBackgroundBack() const { return m_islandTopBackgroundBack; }
    const PlacementList& GetCave() const { return m_cave; }
    const PlacementList& GetIslandBottom() const { return m_islandBottom; }
    // Appends the object files and the item names of every entry, for loading ahead.
    void AppendNames(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames) const;

    // Reads the list global key of the file's globals: every table entry becomes an
    // ObjectPlacementInfo, other entries are reported and skipped.
    static void ReadList(ScriptTableAccessor& globals, const char* key, const std::wstring& file,
                         PlacementList& list);
    static void DeleteList(PlacementList& list);

private:
    SceneryObjectPlacer(const SceneryObjectPlacer&) = delete;
    SceneryObjectPlacer& operator=(const SceneryObjectPlacer&) = delete;

    void PlaceList(GameWorld* world, WorldArea* area, const PlacementList& list,
                   SurfaceObjectPlacer::CellTest openTest, float direction) const;

    PlacementList m_islandTopInteractive;
    PlacementList m_islandTopBackgroundFront;
    PlacementList m_islandTopBackgroundMid;
    PlacementList m_islandTopBackgroundBack;
    PlacementList m_cave;
    PlacementList m_islandBottom;
    float m_numObjectsPerPlacementTile = 0.0f;
};
