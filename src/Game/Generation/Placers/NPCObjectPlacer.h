#pragma once
// Puts characters and creatures into a new area until a danger budget is spent. Entries
// name the region they live in (island tops, undersides, cave floors, cave ceilings) and
// the danger they add; they are drawn at random and placed on the flat surface runs of
// their region.
//
//   NPCObjectPlacer placer(L"../Data/Areas/Placement/NpcPlacement.lua");
//   placer.Apply(world, area);

#include "Core/Math/RandomSelector.h"
#include "Game/Generation/Placers/ObjectPlacementInfo.h"
#include "Game/Generation/Placers/SurfaceObjectPlacer.h"

#include <cstdint>
#include <string>

class GameWorld;
class WorldArea;

enum PlacementRegionType : int32_t
{
    IslandGround = 0,
    IslandCeiling = 1,
    CaveGround = 2,
    CaveCeiling = 3,
    MaxPlacementRegionTypes = 4
};

// The region of a name; an unknown name reports "Type not found for: %s" and gives
// IslandGround.
PlacementRegionType StringToPlacementRegionType(const std::wstring& name);

struct NPCPlacementInfo : public ObjectPlacementInfo
{
    // The entry's seven placement keys, then "placementRegionType" and "dangerAmount".
    void Load(ScriptTableAccessor& entry, const std::wstring& file) override;

    PlacementRegionType placementRegionType = IslandGround;
    float dangerAmount = 0.0f;
};

class NPCObjectPlacer
{
public:
    typedef RandomSelector<NPCPlacementInfo*> PlacementList;

    // The most draws one area may take.
    static constexpr int32_t MaxNpcCount = 10000;

    explicit NPCObjectPlacer(const std::wstring& file);
    virtual ~NPCObjectPlacer();

    void Apply(GameWorld* world, WorldArea* area);

    // Ground cell: solid, intact, island, not a ruin.
    static bool IsGroundCell(BlockInstance cell);
    // Empty foreground, whatever the island bit.
    static bool IsEmptyCell(BlockInstance cell);

    int32_t GetMaxNpcCount() const { return m_maxNpcCount; }
    float GetGoalDangerAmount() const { return m_goalDangerAmount; }
    const PlacementList& GetPlacementInfo() const { return m_placementInfo; }
    // Appends the object files and the item names of every entry, for loading ahead.
    void AppendNames(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames) const;

private:
    NPCObjectPlacer(const NPCObjectPlacer&) = delete;
    NPCObjectPlacer& operator=(const NPCObjectPlacer&) = delete;

    int32_t m_maxNpcCount = 100;
    float m_goalDangerAmount = 1.0f;
    PlacementList m_placementInfo;
    SurfaceObjectPlacer m_regions[MaxPlacementRegionTypes];
};
