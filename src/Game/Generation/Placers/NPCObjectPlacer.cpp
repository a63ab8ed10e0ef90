/*
 * Spends a danger budget on characters drawn from a weighted list. Apply first has each region
 * search the area for its sections, using the direction and open-cell test from the table below,
 * then draws entries and places each in the region it names. The loop ends when the budget is
 * reached or the allowed number of draws runs out.
 */
#include "Game/Generation/Placers/NPCObjectPlacer.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Placers/PlacementListReader.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// One row of the table below. Apply uses the PlacementRegionType value as the index, so the rows
// must follow the enum's order.
struct RegionSetup
{
    float direction;
    SurfaceObjectPlacer::CellTest openTest;
};

// The four regions in their order: direction and open test (all stand on ground cells).
const RegionSetup Regions[MaxPlacementRegionTypes] = {
    {1.0f, &NPCObjectPlacer::IsEmptyCell},
    {-1.0f, &NPCObjectPlacer::IsEmptyCell},
    {1.0f, &SurfaceObjectPlacer::IsCaveCell},
    {-1.0f, &SurfaceObjectPlacer::IsCaveCell},
};
} // namespace

PlacementRegionType StringToPlacementRegionType(const std::wstring& name)
{
    static const wchar_t* const Names[] = {L"IslandGround", L"IslandCeiling", L"CaveGround", L"CaveCeiling",
                                           L"MaxPlacementRegionTypes"};
    // The bound is inclusive, so the fifth name is accepted as well and gives the value 4; Apply
    // skips entries with that region.
    for (int32_t i = 0; i <= MaxPlacementRegionTypes; ++i)
        if (name == Names[i])
            return static_cast<PlacementRegionType>(i);
    LogError(L"Type not found for: %s", name);
    return IslandGround;
}

void NPCPlacementInfo::Load(ScriptTableAccessor& entry, const std::wstring& file)
{
    ObjectPlacementInfo::Load(entry, file);
    placementRegionType = StringToPlacementRegionType(entry.GetWString("placementRegionType", L"IslandGround", true));
    dangerAmount = entry.GetFloat("dangerAmount", 0.0f, true);
}

NPCObjectPlacer::NPCObjectPlacer(const std::wstring& file)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenPlacementFile(space, file, globals))
        return;
    m_maxNpcCount = globals.GetInt("maxNpcCount", 100, true);
    m_maxNpcCount = BoundPlacementValue(file, "maxNpcCount", m_maxNpcCount, 0, MaxNpcCount);
    m_goalDangerAmount = globals.GetFloat("goalDangerAmount", 1.0f, true);

    ReadPlacementList(globals, "npcPlacementInfo", m_placementInfo, [&](ScriptTableAccessor& entry) {
        NPCPlacementInfo* info = ENGINE_NEW NPCPlacementInfo();
        if (info)
            info->Load(entry, file);
        return info;
    });
}

NPCObjectPlacer::~NPCObjectPlacer()
{
    DeletePlacementList(m_placementInfo);
}

bool NPCObjectPlacer::IsGroundCell(BlockInstance cell)
{
    return IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed() && cell.IsIsland() &&
           !cell.IsRuin();
}

bool NPCObjectPlacer::IsEmptyCell(BlockInstance cell)
{
    return cell.GetForegroundType() == ForegroundEmptyType;
}

void NPCObjectPlacer::AppendNames(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames) const
{
    // The same flag chooses between CreateObjectAt and PlaceObjectThroughItem in
    // FlatPlacementSection, so the two places must agree on what the name means.
    for (const auto& selection : m_placementInfo.GetSelections())
        if (!selection.value->objectName.empty())
            (selection.value->isPlaceable ? itemNames : objectFiles).push_back(selection.value->objectName);
}

void NPCObjectPlacer::Apply(GameWorld* world, WorldArea* area)
{
    if (!area || m_placementInfo.GetNumSelections() == 0)
        return;
    for (int32_t region = 0; region < MaxPlacementRegionTypes; ++region)
    {
        m_regions[region].FindSections(*area, Regions[region].direction, &NPCObjectPlacer::IsGroundCell,
                                       Regions[region].openTest);
        // Every region hands its sections the upward normal, ceilings included.
        m_regions[region].SetPlacementDirection(1.0f);
    }
    float total = 0.0f;
    // Each pass counts, placed or not, so the limit bounds draws rather than characters and ends
    // the loop even when nothing fits.
    for (int32_t i = 0; i < m_maxNpcCount; ++i)
    {
        const NPCPlacementInfo* info = m_placementInfo.Select();
        if (!info || info->placementRegionType < 0 || info->placementRegionType >= MaxPlacementRegionTypes)
            continue;
        // An entry that would overshoot is passed over while the loop goes on, as a smaller one
        // may still fit: with goal 1 and total 0.75, an entry of 0.5 is skipped and one of 0.25
        // can be placed. The negated test also turns away a sum that is not a number.
        if (!(total + info->dangerAmount <= m_goalDangerAmount))
            continue;
        if (!m_regions[info->placementRegionType].PlaceIntoSections(world, *info))
            continue;
        // Reached only after a successful placement, so failed ones cost no budget.
        total += info->dangerAmount;
        if (total >= m_goalDangerAmount)
            break;
    }
}
