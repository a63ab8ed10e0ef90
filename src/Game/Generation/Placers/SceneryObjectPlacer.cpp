/*
 * Reads six weighted object lists from one placement file and scatters their objects over an
 * area's surface cells in two passes. The placer owns the list records from construction to
 * destruction. Both passes go through PlaceList, which finds the sections anew for the list at
 * hand, so the lists do not share spots. When the file cannot be opened, the lists stay empty and
 * both passes place nothing.
 */
#include "Game/Generation/Placers/SceneryObjectPlacer.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"
#include "Game/Generation/Placers/PlacementListReader.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

SceneryObjectPlacer::SceneryObjectPlacer(const std::wstring& file)
{
    // Declared before the globals so that it is destroyed after them, as OpenPlacementFile
    // requires.
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenPlacementFile(space, file, globals))
        return;
    m_numObjectsPerPlacementTile = globals.GetFloat("numObjectsPerPlacementTile", 0.0f, true);
    m_numObjectsPerPlacementTile = BoundPlacementValue(file, "numObjectsPerPlacementTile", m_numObjectsPerPlacementTile,
                                                       0.0f, MaxObjectsPerPlacementTile);
    ReadList(globals, "islandTopInteractivePlacementInfo", file, m_islandTopInteractive);
    ReadList(globals, "islandTopBackgroundFrontPlacementInfo", file, m_islandTopBackgroundFront);
    ReadList(globals, "islandTopBackgroundMidPlacementInfo", file, m_islandTopBackgroundMid);
    ReadList(globals, "islandTopBackgroundBackPlacementInfo", file, m_islandTopBackgroundBack);
    ReadList(globals, "cavePlacementInfo", file, m_cave);
    ReadList(globals, "islandBottomPlacementInfo", file, m_islandBottom);
}

SceneryObjectPlacer::~SceneryObjectPlacer()
{
    DeleteList(m_islandTopInteractive);
    DeleteList(m_islandTopBackgroundFront);
    DeleteList(m_islandTopBackgroundMid);
    DeleteList(m_islandTopBackgroundBack);
    DeleteList(m_cave);
    DeleteList(m_islandBottom);
}

void SceneryObjectPlacer::ReadList(ScriptTableAccessor& globals, const char* key, const std::wstring& file,
                                   PlacementList& list)
{
    // Load has to run before the record is returned, because ReadPlacementList takes
    // placementWeight from it straight away; a null record is passed over there.
    ReadPlacementList(globals, key, list, [&](ScriptTableAccessor& entry) {
        ObjectPlacementInfo* info = ENGINE_NEW ObjectPlacementInfo();
        if (info)
            info->Load(entry, file);
        return info;
    });
}

void SceneryObjectPlacer::DeleteList(PlacementList& list)
{
    DeletePlacementList(list);
}

// A name used by several entries is appended once for each of them. The values need no null test,
// since ReadPlacementList adds no null records.
void SceneryObjectPlacer::AppendNames(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames) const
{
    for (const PlacementList* list : {&m_islandTopInteractive, &m_islandTopBackgroundFront, &m_islandTopBackgroundMid,
                                      &m_islandTopBackgroundBack, &m_cave, &m_islandBottom})
        for (const auto& selection : list->GetSelections())
            if (!selection.value->objectName.empty())
                (selection.value->isPlaceable ? itemNames : objectFiles).push_back(selection.value->objectName);
}

void SceneryObjectPlacer::RunFirstPass(GameWorld* world, WorldArea* area)
{
    // This test also accepts a foreground that is neither solid nor empty, which the IsSkyCell of
    // the second pass refuses.
    for (const PlacementList* list : {&m_islandTopBackgroundFront, &m_islandTopBackgroundMid, &m_islandTopBackgroundBack})
        PlaceList(world, area, *list, &SurfaceObjectPlacer::IsNonSolidOutsideCell, 1.0f);
}

void SceneryObjectPlacer::RunSecondPass(GameWorld* world, WorldArea* area)
{
    PlaceList(world, area, m_islandTopInteractive, &SurfaceObjectPlacer::IsSkyCell, 1.0f);
    // With -1 the room is measured downwards, so the sections lie on undersides.
    PlaceList(world, area, m_islandBottom, &SurfaceObjectPlacer::IsSkyCell, -1.0f);
    PlaceList(world, area, m_cave, &SurfaceObjectPlacer::IsCaveCell, 1.0f);
}

void SceneryObjectPlacer::PlaceList(GameWorld* world, WorldArea* area, const PlacementList& list,
                                    SurfaceObjectPlacer::CellTest openTest, float direction) const
{
    if (!area || list.GetNumSelections() == 0)
        return;
    SurfaceObjectPlacer placer(direction);
    placer.FindSections(*area, direction, &SurfaceObjectPlacer::IsSurfaceCell, openTest);
    const double spots = static_cast<double>(placer.CountSpots());
    // The spots are counted once, before anything is placed, and the fraction is dropped: 0.25 per
    // tile over 10 spots gives 2 tries, over 3 spots none. A try that finds no room is not
    // repeated.
    const int64_t count = static_cast<int64_t>(static_cast<double>(m_numObjectsPerPlacementTile) * spots);
    for (int64_t i = 0; i < count; ++i)
    {
        // Once every section is used up the tries left could place nothing.
        if (placer.GetSections().empty())
            break;
        const ObjectPlacementInfo* info = list.Select();
        if (info && !info->objectName.empty())
            placer.PlaceIntoSections(world, *info);
    }
}
