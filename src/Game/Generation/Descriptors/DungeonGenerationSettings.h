#pragma once
// The settings that steer dungeon generation, read from the "dungeonSettings" table of an
// area file and held by the area's descriptor. A record loads on top of a defaults record:
// every key it leaves out keeps the value in force there.
//
// So far the record holds the values of its table (sizes, chances, block cells, object
// names, the connection-type and split-rule weights); the strategy objects, the room
// pattern map, the object lists and the secondary records come with the dungeon generator.

#include "Core/Math/IntVector2.h"
#include "Core/Math/RandomSelector.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

enum DungeonPlacementType : int32_t
{
    RandomPlacementType = 0,
    PlaceOnTopType = 1,
    PlaceOnBottomType = 2,
    PlaceInMiddleType = 3,
};

enum DungeonConnectionType : int32_t
{
    EmptyConnectionType = 0,
    ColumnsConnectionType = 1,
    DoorConnectionType = 2,
    OpeningConnectionType = 3,
};

// How a region chooses the axis it splits along.
enum DungeonSplitRule : int32_t
{
    SplitLongestSide = 0,
    SplitShortestSide = 1,
    SplitRandomSide = 2,
};

class DungeonGenerationSettings
{
public:
    // The defaults of every value.
    DungeonGenerationSettings();
    // A copy of defaults with the table's keys read over it.
    DungeonGenerationSettings(ScriptTableAccessor& table, const DungeonGenerationSettings& defaults);
    virtual ~DungeonGenerationSettings() {}

    void SetDefaults();
    // Becomes a copy of defaults, then reads every key of the table.
    void Load(ScriptTableAccessor& table, const DungeonGenerationSettings& defaults);

    // "RandomPlacementType" .. "PlaceInMiddleType"; another name reports
    // "Type not found for: %s" and gives RandomPlacementType.
    static DungeonPlacementType PlacementTypeFromName(const std::string& name);

    DungeonPlacementType m_dungeonPlacementType;
    IntVector2 m_maxDungeonDimensions;
    float m_minAspectRatio;
    float m_minArea;
    float m_maxArea;
    float m_islandAreaRatio;
    int32_t m_maxDungeonStickOutAmount;
    int32_t m_minDungeonDimension;
    bool m_clampWidthToSolidIsland;
    int32_t m_clampDistFromSolidEdge;
    int32_t m_distFromGridEdge;
    int32_t m_moveDungeonForSolidMaxPasses;
    int32_t m_moveDungeonForSolidMoveDist;
    float m_moveDungeonForSolidTerminatePercent;
    int32_t m_wallThickness;
    int32_t m_minRoomThickness;
    int32_t m_maxRoomThickness;
    float m_maxNoSplitChance;
    BlockInstance m_generatedWallBlock;
    BlockInstance m_nonGeneratedWallBlock;
    BlockInstance m_backgroundBlockPlain;
    BlockInstance m_backgroundBlockFancy1;
    BlockInstance m_backgroundBlockFancy2;
    BlockInstance m_generatedPlatformBlock;
    BlockInstance m_nonGeneratedPlatformBlock;
    BlockInstance m_columnTopBlock;
    BlockInstance m_columnMiddle1Block;
    BlockInstance m_columnMiddle2Block;
    BlockInstance m_columnMiddle3Block;
    BlockInstance m_columnBottomBlock;
    int32_t m_minWallPassThroughSize;
    int32_t m_minFloorPassThroughSize;
    int32_t m_doorSize;
    int32_t m_hatchSize;
    int32_t m_wallOpeningSize;
    int32_t m_floorOpeningSize;
    int32_t m_minTreasureRegions;
    int32_t m_maxTreasureRegions;
    float m_minAreaForTreasureRegion;
    bool m_addExtraEntranceConnections;
    bool m_placeEntranceTunnel;
    bool m_allowAnyBossRegion;
    int32_t m_entranceTunnelWidth;
    int32_t m_entranceTunnelMaxIterations;
    int32_t m_entranceTunnelMinOpeningBlocks;
    int32_t m_goalPlatformSize;
    IntVector2 m_platformExtendDist;
    IntVector2 m_minDistBetweenPlatforms;
    int32_t m_platformThickness;
    int32_t m_doorPlatformWidth;
    int32_t m_patternSubRegionMinSize;
    int32_t m_mediumRegionHeight;
    int32_t m_tallRegionHeight;
    float m_mediumRegionPlatformProb;
    float m_tallRegionPlatformProb;
    float m_noAboveConnectionPlatformProbMult;
    int32_t m_minLargeRegionDim;
    float m_horizOutsideRegionProb;
    int32_t m_bossRoomMaxEnlargeIterations;
    IntVector2 m_bossRoomMinDimensions;
    std::wstring m_doorObjectName;
    std::wstring m_hatchObjectName;
    std::wstring m_roofObjectName;
    std::wstring m_chimneyRoofObjectName;
    IntVector2 m_roofSize;
    float m_chimneyRoofProbability;
    RandomSelector<int32_t> m_connectionProbabilities;
    RandomSelector<int32_t> m_splitProbabilities;
    std::wstring m_bossObjectFile;
    std::wstring m_bossTreasureObject;
    bool m_bossTreasureIsPlaceable;
    std::wstring m_normalTreasureObject;
    bool m_normalTreasureIsPlaceable;
    float m_damageNoisePower;
    float m_damageNoiseBlurAmountX;
    float m_damageNoiseBlurAmountY;
    float m_damageNoiseMax;
    float m_damageNoiseMin;
    bool m_createRegionOccluders;
    std::wstring m_occluderMaterial;
    float m_useSecondarySettingsProb;
};
