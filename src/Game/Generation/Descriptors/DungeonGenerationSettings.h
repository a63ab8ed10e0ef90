#pragma once
// The settings that steer dungeon generation, read from the "dungeonSettings" table of an
// area file and held by the area's descriptor. A record loads on top of a defaults record:
// every key it leaves out keeps the value in force there.
//
// A copy is deep: the strategy objects are cloned and the secondary records copied.
// Secondary records ("secondaryGenSettings") load on top of the record that holds them and
// may hold records of their own, at most MaxSecondaryDepth levels deep; deeper tables are
// reported and left out, so a table that holds itself ends.
//
// Values that would break generation are reported at load and held in range: the
// aspect-ratio bound in (0, 1], wall and room thickness at least 1, the grid margin at
// least 0, the treasure area above 0, roofs at least a cell wide, pattern sections at least
// 0 cells and entrance tunnels of at most MaxEntranceTunnelIterations squares. Sections of
// large rooms that would split again are reported and become ordinary rooms.

#include "Core/Math/IntVector2.h"
#include "Core/Math/RandomSelector.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include "Game/Generation/Descriptors/DungeonTypeNames.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class DungeonStrategy;
class ScriptTableAccessor;

enum DungeonPlacementType : int32_t
{
    RandomPlacementType = 0,
    PlaceOnTopType = 1,
    PlaceOnBottomType = 2,
    PlaceInMiddleType = 3,
};

// How a region chooses the axis it splits along.
enum DungeonSplitRule : int32_t
{
    SplitLongestSide = 0,
    SplitShortestSide = 1,
    SplitRandomSide = 2,
};

// One entry of the object lists that rooms pick from.
struct DungeonObjectSelection
{
    std::wstring objectName;
    bool isPlaceable = false;
    IntVector2 minDimToPlace = IntVector2(1, 1);
    float weight = 1.0f;
};

class DungeonGenerationSettings
{
public:
    // The deepest nesting of secondary records that loads.
    static constexpr int32_t MaxSecondaryDepth = 8;
    // The most squares an entrance tunnel digs: a tunnel of the narrowest squares across the
    // largest area grid; more would only let a turning tunnel circle.
    static constexpr int32_t MaxEntranceTunnelIterations = 1000;

    // The defaults of every value (the default strategies when the strategy classes are
    // registered, DungeonStrategyRegistry).
    DungeonGenerationSettings();
    // A copy of defaults with the table's keys read over it.
    DungeonGenerationSettings(ScriptTableAccessor& table, const DungeonGenerationSettings& defaults);
    DungeonGenerationSettings(const DungeonGenerationSettings& other) = default;
    DungeonGenerationSettings& operator=(const DungeonGenerationSettings& other) = default;
    virtual ~DungeonGenerationSettings() {}

    void SetDefaults();
    // Becomes a copy of defaults, then reads every key of the table. depth is the nesting
    // of this record among secondary records (0 for an area's own record).
    void Load(ScriptTableAccessor& table, const DungeonGenerationSettings& defaults, int32_t depth = 0);

    // The strategy slots, owned; null for none. Content casts them to their families.
    enum StrategySlot
    {
        BeforeConnectionRemoverSlot = 0,
        AfterConnectionRemoverSlot = 1,
        ConnectionPlacerSlot = 2,
        ConnectionAdjusterSlot = 3,
        EntranceSelectorSlot = 4,
        StrategySlotCount = 5
    };
    DungeonStrategy* GetStrategy(int32_t slot) const;
    // Takes strategy as its own, deleting the one before.
    void SetStrategy(int32_t slot, DungeonStrategy* strategy);

    // The pattern of a region type: its entry, else DefaultType's, else
    // RuinBorderedSplitPattern1Type.
    int32_t GetPatternForRegionType(int32_t regionType) const;

    // Appends the object files and item names that a dungeon of these settings places by
    // name: doors, hatches, roofs, the boss, the treasures and the object lists, of this
    // record and of every secondary record. Empty names are left out.
    void AppendPlacedNames(Vector<std::wstring>& objectFiles, Vector<std::wstring>& itemNames) const;

    // The secondary records, in the order read, and the weights of their pick.
    size_t GetSecondaryCount() const { return m_secondaries.records.size(); }
    const DungeonGenerationSettings& GetSecondary(size_t index) const { return *m_secondaries.records[index]; }
    // One weighted pick among the secondary records (one draw); null when there are none.
    const DungeonGenerationSettings* PickSecondary() const;
    void AddSecondary(const DungeonGenerationSettings& settings, float weight);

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
    // Region type -> room pattern type.
    std::map<int32_t, int32_t> m_regionPatterns;
    RandomSelector<int32_t> m_largeRegionSectionSelections;
    RandomSelector<DungeonObjectSelection> m_travelRegionObjects;
    RandomSelector<DungeonObjectSelection> m_bossRegionObjects;
    RandomSelector<DungeonObjectSelection> m_storageRegionObjects;
    RandomSelector<DungeonObjectSelection> m_turretSelections;

private:
    // The strategies, owned: a copy clones them.
    struct OwnedStrategies
    {
        OwnedStrategies() {}
        OwnedStrategies(const OwnedStrategies& other);
        OwnedStrategies& operator=(const OwnedStrategies& other);
        ~OwnedStrategies();
        void Clear();

        DungeonStrategy* slots[StrategySlotCount] = {};
    };
    // The secondary records, owned: a copy copies them. Indices into records, weighted.
    struct SecondaryList
    {
        SecondaryList() {}
        SecondaryList(const SecondaryList& other);
        SecondaryList& operator=(const SecondaryList& other);
        ~SecondaryList();
        void Clear();

        Vector<std::unique_ptr<DungeonGenerationSettings>> records;
        RandomSelector<int32_t> selector;
    };

    void LoadStrategy(ScriptTableAccessor& table, const char* key, int32_t slot);
    void LoadSecondaries(ScriptTableAccessor& table, int32_t depth);
    void HoldInRange();

    OwnedStrategies m_strategies;
    // Last, so that assigning a record one of its own secondaries reads every value
    // before the list that holds it changes.
    SecondaryList m_secondaries;
};
