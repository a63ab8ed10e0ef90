/*
 * Holds the parameters of dungeon generation and layers them: SetDefaults gives the built-in
 * values, Load copies a base record and replaces what a Lua table names, and each secondary record
 * repeats this with its parent as the base. A record owns its strategies and its secondaries, so
 * copying it clones both and records never share them. Load keeps a fixed order: plain values
 * first, then HoldInRange, then LoadSecondaries, so that secondaries inherit values that are
 * complete and within their limits. GetPatternForRegionType and PickSecondary answer from the
 * finished record.
 */
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonStrategy.h"
#include "Game/Generation/Descriptors/DungeonStrategyRegistry.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <utility>

namespace
{
// A default cell of two types: built from its bits, so that a record made before the
// world holds its block records is still complete; the hit points come from the records
// when they are there.
BlockInstance DefaultCell(uint8_t foreground, uint8_t background, bool revealed)
{
    // The foreground type fills the lowest bits and the background type is shifted above it. Both
    // are widened to 32 bits first, so the shift works on an unsigned value.
    BlockInstance cell(static_cast<uint32_t>(foreground) | (static_cast<uint32_t>(background) << BlockInstance::BackgroundShift));
    cell.SetRevealed(revealed);
    // The foreground decides which block record counts, and the background is looked up only when
    // the foreground is empty. With both empty, or with no record found, info stays null.
    const SharedBlockInfo* info = nullptr;
    if (foreground != ForegroundEmptyType)
        info = BlockInstance::FindInfo(foreground, false);
    else if (background != BackgroundEmptyType)
        info = BlockInstance::FindInfo(background, true);
    // Without a block record the cell keeps the hit points its bits gave it, since there is
    // nothing to take them from.
    if (info)
        cell.SetHitPointsFromInfo();
    return cell;
}

// Booleans are taken only from Lua booleans; anything else keeps the fallback quietly.
bool ReadInlineBool(ScriptTableAccessor& table, const char* key, bool fallback)
{
    return table.GetBool(key, fallback, false);
}

// The region types that have a pattern entry, with their default patterns.
const int32_t DefaultRegionPatterns[][2] = {
    {DefaultType, RuinBorderedSplitPattern1Type},
    {HallRegionType, RuinBorderedSplitPattern1Type},
    {ShaftRegionType, RuinBorderedSplitPattern1Type},
    {HubRegionType, RuinBorderedSplitPattern1Type},
    {BossRegionType, RuinBossRoomPattern1Type},
    {OrnateBossRegionType, RuinOrnateBossRoomPattern1Type},
    {BossTreasureRoomType, RuinBossTreasureRoomPattern1Type},
    {HallToBossTreasureRoomType, RuinHallToBossTreasureRoomPattern1Type},
    {TreasureRoomType, RuinTreasureRoomPattern1Type},
    {StorageRoomType, RuinStoragePattern1Type},
    {IntrestingRoomType, RuinInterestingPattern1Type},
    {TrapType, RuinTrapRegion1Type},
    {EntranceType, RuinBorderedSplitPattern1Type},
    {OutsideType, RuinBorderedSplitPattern1Type},
    {OpenType, RuinOpenPattern1Type},
    {InaccessibleRegionType, RuinBorderedSplitPattern1Type},
};

// An object list: emptied, then filled from the key's table elements.
void LoadObjectList(ScriptTableAccessor& table, const char* key, RandomSelector<DungeonObjectSelection>& list)
{
    // Emptied before the key is looked up, so object lists are not inherited: a table without the
    // key ends with an empty list even if the base record had entries.
    list = RandomSelector<DungeonObjectSelection>();
    ScriptTableAccessor entries;
    if (!table.GetTable(key, entries))
        return;
    entries.ForEachTableEntry(
        [&list](ScriptTableAccessor& entry) {
            // A fresh selection for each entry supplies the fallbacks, so a key missing in one
            // entry does not pick up the value of the entry before.
            DungeonObjectSelection selection;
            selection.objectName = entry.GetWString("objectName", selection.objectName, true);
            selection.isPlaceable = entry.GetBool("isPlaceable", selection.isPlaceable, true);
            selection.minDimToPlace = entry.GetIntVector2("minDimToPlace", selection.minDimToPlace, true);
            selection.weight = entry.GetFloat("weight", selection.weight, true);
            // The weight is kept twice: inside the selection as data and in the selector, where it
            // sets the chance of being drawn.
            list.AddSelection(selection, selection.weight);
        },
        []() { LogError(L"Error objectSelectionTable"); });
    list.UpdateProbabilities();
}
} // namespace

DungeonGenerationSettings::DungeonGenerationSettings()
{
    SetDefaults();
}

// SetDefaults gives the members definite values first; Load then assigns defaults over them before
// it reads the table.
DungeonGenerationSettings::DungeonGenerationSettings(ScriptTableAccessor& table,
                                                     const DungeonGenerationSettings& defaults)
{
    SetDefaults();
    Load(table, defaults);
}

// Strategies are held through base pointers, so a copy has to go through the virtual-style Clone
// of each one. An empty slot stays empty.
DungeonGenerationSettings::OwnedStrategies::OwnedStrategies(const OwnedStrategies& other)
{
    DungeonStrategyRegistry::CountSettingsCopy();
    for (int32_t slot = 0; slot < StrategySlotCount; ++slot)
        slots[slot] = other.slots[slot] ? other.slots[slot]->Clone() : nullptr;
}

DungeonGenerationSettings::OwnedStrategies&
DungeonGenerationSettings::OwnedStrategies::operator=(const OwnedStrategies& other)
{
    if (this != &other)
    {
        // The clones are made before anything of this object is touched, so the old strategies are
        // still whole if cloning fails by an exception.
        OwnedStrategies copy(other);
        // Leaves null in each slot, so after the swaps the temporary holds only nulls and its
        // destructor has nothing to delete.
        Clear();
        for (int32_t slot = 0; slot < StrategySlotCount; ++slot)
            std::swap(slots[slot], copy.slots[slot]);
    }
    return *this;
}

DungeonGenerationSettings::OwnedStrategies::~OwnedStrategies()
{
    Clear();
}

// The slots are set to null after the delete, which allows a second Clear, or the destructor after
// a Clear, without deleting twice. Empty slots need no test because deleting null does nothing.
void DungeonGenerationSettings::OwnedStrategies::Clear()
{
    for (DungeonStrategy*& strategy : slots)
    {
        delete strategy;
        strategy = nullptr;
    }
}

// Gathers the names this record and its secondaries can place, at any depth. Placeable names go to
// itemNames, the rest to objectFiles. Names are appended without a check for duplicates: a default
// record gives StoneDoor, StoneHatch and RuinsChest twice as items, and the boss file as the one
// object file. The strategies are not asked.
void DungeonGenerationSettings::AppendPlacedNames(Vector<std::wstring>& objectFiles,
                                                  Vector<std::wstring>& itemNames) const
{
    const auto add = [&](const std::wstring& name, bool placeable) {
        if (!name.empty())
            (placeable ? itemNames : objectFiles).push_back(name);
    };
    // Doors, hatches and roofs have no flag of their own and always count as placeables, while the
    // boss below always counts as an object file.
    for (const std::wstring* name : {&m_doorObjectName, &m_hatchObjectName, &m_roofObjectName, &m_chimneyRoofObjectName})
        add(*name, true);
    add(m_bossObjectFile, false);
    add(m_bossTreasureObject, m_bossTreasureIsPlaceable);
    add(m_normalTreasureObject, m_normalTreasureIsPlaceable);
    for (const RandomSelector<DungeonObjectSelection>* list :
         {&m_travelRegionObjects, &m_bossRegionObjects, &m_storageRegionObjects, &m_turretSelections})
        for (const auto& selection : list->GetSelections())
            add(selection.value.objectName, selection.value.isPlaceable);
    // The recursion ends because each record owns its secondaries outright: the records form a
    // tree, so none can contain itself.
    for (const auto& secondary : m_secondaries.records)
        if (secondary)
            secondary->AppendPlacedNames(objectFiles, itemNames);
}

// The selector's values are positions in records. Copying the records in the same order keeps
// these positions valid, so the selector can be taken over unchanged. The records are dereferenced
// without a test, so the list must not hold null.
DungeonGenerationSettings::SecondaryList::SecondaryList(const SecondaryList& other) : selector(other.selector)
{
    for (const auto& record : other.records)
        records.push_back(std::unique_ptr<DungeonGenerationSettings>(new DungeonGenerationSettings(*record)));
}

DungeonGenerationSettings::SecondaryList&
DungeonGenerationSettings::SecondaryList::operator=(const SecondaryList& other)
{
    if (this != &other)
    {
        // Copying first and swapping after keeps the old list whole until the new one is complete.
        // The old records are freed with the temporary at the end of the block.
        SecondaryList copy(other);
        std::swap(records, copy.records);
        std::swap(selector, copy.selector);
    }
    return *this;
}

DungeonGenerationSettings::SecondaryList::~SecondaryList() {}

// Both parts have to be emptied together: a selector left behind would still draw positions of
// records that are gone.
void DungeonGenerationSettings::SecondaryList::Clear()
{
    records.clear();
    selector = RandomSelector<int32_t>();
}

// Null stands both for a slot number out of range and for a slot without a strategy, so callers
// have to test the result. The record stays the owner.
DungeonStrategy* DungeonGenerationSettings::GetStrategy(int32_t slot) const
{
    return slot >= 0 && slot < StrategySlotCount ? m_strategies.slots[slot] : nullptr;
}

// Takes ownership of the strategy in every case. For a slot out of range it is deleted at once, so
// the caller must not use the pointer afterwards. Null empties the slot.
void DungeonGenerationSettings::SetStrategy(int32_t slot, DungeonStrategy* strategy)
{
    if (slot < 0 || slot >= StrategySlotCount)
    {
        delete strategy;
        return;
    }
    // Setting the strategy that is already there must not delete it, as the slot would then keep a
    // dangling pointer.
    if (m_strategies.slots[slot] != strategy)
        delete m_strategies.slots[slot];
    m_strategies.slots[slot] = strategy;
}

// Looks for the region's own entry, then for that of DefaultType, and last falls back to a fixed
// pattern, so there is an answer for any number. A region type without an entry therefore follows
// a DefaultType pattern changed by the data.
int32_t DungeonGenerationSettings::GetPatternForRegionType(int32_t regionType) const
{
    auto found = m_regionPatterns.find(regionType);
    if (found != m_regionPatterns.end())
        return found->second;
    found = m_regionPatterns.find(DefaultType);
    if (found != m_regionPatterns.end())
        return found->second;
    return RuinBorderedSplitPattern1Type;
}

// Draws one secondary by weight, or gives null when there is none. The pointer belongs to this
// record and ends with its list of secondaries. The chance m_useSecondarySettingsProb is not
// applied here.
const DungeonGenerationSettings* DungeonGenerationSettings::PickSecondary() const
{
    if (m_secondaries.records.empty())
        return nullptr;
    const int32_t index = m_secondaries.selector.Select();
    // Covers a selector that gives no valid position, such as a negative one; the cast to size_t
    // comes after the test for below 0, where it would turn into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_secondaries.records.size())
        return nullptr;
    return m_secondaries.records[index].get();
}

// Adds a full copy of settings, its own secondaries included, so later changes to the argument
// have no effect here.
void DungeonGenerationSettings::AddSecondary(const DungeonGenerationSettings& settings, float weight)
{
    // Copied before the list changes, so even this record itself can be passed in: the copy then
    // holds the secondaries as they were before the call.
    std::unique_ptr<DungeonGenerationSettings> record(new DungeonGenerationSettings(settings));
    // The size before the push is the position the new record will get: the first one added is 0,
    // the second 1. The push has to follow for the two to agree.
    m_secondaries.selector.AddSelection(static_cast<int32_t>(m_secondaries.records.size()), weight);
    m_secondaries.records.push_back(std::move(record));
    m_secondaries.selector.UpdateProbabilities();
}

// Resets the whole record, not just a fresh one: lists are emptied before they are filled, and the
// strategies and secondaries held so far are freed. A new member needs its default here, since
// both constructors without a source record rely on it.
void DungeonGenerationSettings::SetDefaults()
{
    m_dungeonPlacementType = RandomPlacementType;
    m_maxDungeonDimensions = IntVector2(1000, 1000);
    m_minAspectRatio = 0.2f;
    // The lower and upper limits are equal, so the default range is the single value 40000. Data
    // that changes just one of them should keep the two in order.
    m_minArea = 40000.0f;
    m_maxArea = 40000.0f;
    m_islandAreaRatio = 0.5f;
    m_maxDungeonStickOutAmount = 30;
    m_minDungeonDimension = 20;
    m_clampWidthToSolidIsland = false;
    m_clampDistFromSolidEdge = 10;
    m_distFromGridEdge = 20;
    m_moveDungeonForSolidMaxPasses = 10;
    m_moveDungeonForSolidMoveDist = 50;
    m_moveDungeonForSolidTerminatePercent = 0.6f;
    m_wallThickness = 3;
    m_minRoomThickness = 15;
    m_maxRoomThickness = 50;
    m_maxNoSplitChance = 0.8f;
    // Walls and columns start unrevealed, while plain backgrounds and platforms start revealed.
    // The plain backgrounds have an empty foreground, so their hit points come from the background
    // type.
    m_generatedWallBlock = DefaultCell(IslandRuinType, BackgroundIronBlockType, false);
    m_nonGeneratedWallBlock = DefaultCell(RuinBlockType, BackgroundIronBlockType, false);
    m_backgroundBlockPlain = DefaultCell(ForegroundEmptyType, BackgroundRuinBlockAType, true);
    m_backgroundBlockFancy1 = DefaultCell(ForegroundEmptyType, BackgroundRuinBlockBType, true);
    m_backgroundBlockFancy2 = DefaultCell(ForegroundEmptyType, BackgroundRuinBlockCType, true);
    m_generatedPlatformBlock = DefaultCell(RuinPlatformType, BackgroundIronBlockType, true);
    m_nonGeneratedPlatformBlock = DefaultCell(RuinPlatformType, BackgroundIronBlockType, true);
    m_columnTopBlock = DefaultCell(RuinColumnsTopType, BackgroundIronBlockType, false);
    m_columnMiddle1Block = DefaultCell(RuinColumnsMiddle1Type, BackgroundIronBlockType, false);
    m_columnMiddle2Block = DefaultCell(RuinColumnsMiddle2Type, BackgroundIronBlockType, false);
    m_columnMiddle3Block = DefaultCell(RuinColumnsMiddle3Type, BackgroundIronBlockType, false);
    m_columnBottomBlock = DefaultCell(RuinColumnsBottomType, BackgroundIronBlockType, false);
    m_minWallPassThroughSize = 8;
    m_minFloorPassThroughSize = 6;
    m_doorSize = 9;
    m_hatchSize = 6;
    m_wallOpeningSize = 9;
    m_floorOpeningSize = 6;
    m_minTreasureRegions = 1;
    m_maxTreasureRegions = 5;
    m_minAreaForTreasureRegion = 10000.0f;
    m_addExtraEntranceConnections = true;
    m_placeEntranceTunnel = true;
    m_allowAnyBossRegion = false;
    m_entranceTunnelWidth = 12;
    m_entranceTunnelMaxIterations = 20;
    m_entranceTunnelMinOpeningBlocks = 64;
    m_goalPlatformSize = 4;
    m_platformExtendDist = IntVector2(3, 0);
    m_minDistBetweenPlatforms = IntVector2(4, 8);
    m_platformThickness = 1;
    m_doorPlatformWidth = 4;
    m_patternSubRegionMinSize = 5;
    m_mediumRegionHeight = 15;
    m_tallRegionHeight = 30;
    m_mediumRegionPlatformProb = 0.5f;
    m_tallRegionPlatformProb = 0.8f;
    m_noAboveConnectionPlatformProbMult = 0.5f;
    m_minLargeRegionDim = 50;
    m_horizOutsideRegionProb = 0.0f;
    m_bossRoomMaxEnlargeIterations = 10;
    m_bossRoomMinDimensions = IntVector2(50, 50);
    m_doorObjectName = L"StoneDoor";
    m_hatchObjectName = L"StoneHatch";
    m_roofObjectName.clear();
    m_chimneyRoofObjectName.clear();
    m_roofSize = IntVector2(4, 7);
    m_chimneyRoofProbability = 0.0f;
    m_connectionProbabilities = RandomSelector<int32_t>();
    // Only three connection types here: columns are left out of a record made by defaults alone
    // and join when Load rebuilds this list.
    m_connectionProbabilities.AddSelection(EmptyConnectionType, 1.0f);
    m_connectionProbabilities.AddSelection(DoorConnectionType, 1.0f);
    m_connectionProbabilities.AddSelection(OpeningConnectionType, 0.5f);
    m_connectionProbabilities.UpdateProbabilities();
    m_splitProbabilities = RandomSelector<int32_t>();
    // The weights are relative, so a split of the longest side weighs eight times as much as one
    // of the shortest, 2 against 0.25.
    m_splitProbabilities.AddSelection(SplitLongestSide, 2.0f);
    m_splitProbabilities.AddSelection(SplitShortestSide, 0.25f);
    m_splitProbabilities.AddSelection(SplitRandomSide, 1.0f);
    m_splitProbabilities.UpdateProbabilities();
    m_bossObjectFile = L"../Data/Objects/Characters/Enemies/BossCultist.lua";
    m_bossTreasureObject = L"RuinsChest";
    m_bossTreasureIsPlaceable = true;
    m_normalTreasureObject = L"RuinsChest";
    m_normalTreasureIsPlaceable = true;
    m_damageNoisePower = 4.0f;
    m_damageNoiseBlurAmountX = 0.3f;
    m_damageNoiseBlurAmountY = 0.3f;
    m_damageNoiseMax = 0.25f;
    m_damageNoiseMin = 1.0f;
    m_createRegionOccluders = true;
    m_occluderMaterial = L"../Data/Materials/RuinRoomOccluderMaterial.lua";
    m_useSecondarySettingsProb = 0.0f;

    // Cleared first, so patterns set by earlier data do not survive for region types missing in
    // the table of defaults.
    m_regionPatterns.clear();
    for (const auto& entry : DefaultRegionPatterns)
        m_regionPatterns[entry[0]] = entry[1];
    m_largeRegionSectionSelections = RandomSelector<int32_t>();
    // The plain pattern outweighs the two solid ones together by ten to one.
    m_largeRegionSectionSelections.AddSelection(RuinPattern1Type, 10.0f);
    m_largeRegionSectionSelections.AddSelection(RuinSolidBlockPattern1Type, 0.5f);
    m_largeRegionSectionSelections.AddSelection(RuinSolidPlatformPattern1Type, 0.5f);
    m_largeRegionSectionSelections.UpdateProbabilities();
    m_travelRegionObjects = RandomSelector<DungeonObjectSelection>();
    m_bossRegionObjects = RandomSelector<DungeonObjectSelection>();
    m_storageRegionObjects = RandomSelector<DungeonObjectSelection>();
    m_turretSelections = RandomSelector<DungeonObjectSelection>();

    m_secondaries.Clear();
    // Has to come before the loop, which overwrites the slots without deleting what they point to.
    m_strategies.Clear();
    for (int32_t slot = 0; slot < StrategySlotCount; ++slot)
        m_strategies.slots[slot] = DungeonStrategyRegistry::CreateDefault(slot);
}

// The position in the list is cast to the enum, so the names must keep the order of its values:
// "PlaceOnBottomType" is found at 2 and gives value 2. The match is exact, including case. An
// unknown name is logged and becomes RandomPlacementType.
DungeonPlacementType DungeonGenerationSettings::PlacementTypeFromName(const std::string& name)
{
    static const char* const names[] = {"RandomPlacementType", "PlaceOnTopType", "PlaceOnBottomType",
                                        "PlaceInMiddleType"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i])
            return static_cast<DungeonPlacementType>(i);
    LogError(L"Type not found for: %S", name.c_str());
    return RandomPlacementType;
}

// Without the key the slot keeps the strategy inherited from the base record. With it, the
// inherited one is replaced as a whole and none of its settings are carried over.
void DungeonGenerationSettings::LoadStrategy(ScriptTableAccessor& table, const char* key, int32_t slot)
{
    ScriptTableAccessor sub;
    if (!table.GetTable(key, sub))
        return;
    // Indexed by slot number, so the order has to follow the slot constants; the first two slots
    // share one family.
    static const DungeonStrategyRegistry::Family families[StrategySlotCount] = {
        DungeonStrategyRegistry::RegionRemover, DungeonStrategyRegistry::RegionRemover,
        DungeonStrategyRegistry::ConnectionPlacer, DungeonStrategyRegistry::ConnectionAdjuster,
        DungeonStrategyRegistry::EntranceSelector};
    // Frees the inherited strategy first, because the next line writes the slot directly and would
    // lose the pointer.
    SetStrategy(slot, nullptr);
    m_strategies.slots[slot] = DungeonStrategyRegistry::Create(families[slot], sub);
}

// Reads the weighted alternatives of this record. Each is a complete record made from this one
// plus its own settings table, and may have alternatives in turn until the depth limit stops it.
void DungeonGenerationSettings::LoadSecondaries(ScriptTableAccessor& table, int32_t depth)
{
    // Drops the secondaries copied from the base record, even when the table names none, so these
    // are never inherited. It also keeps the copy made below free of them.
    m_secondaries.Clear();
    ScriptTableAccessor entries;
    if (!table.GetTable("secondaryGenSettings", entries))
        return;
    // Bounds the recursion between Load and this method, each step of which holds full copies of
    // the record. The record at the limit stays usable, just without secondaries.
    if (depth >= MaxSecondaryDepth)
    {
        LogError(L"secondaryGenSettings nested deeper than %d levels: the deeper records are left out",
                 MaxSecondaryDepth);
        return;
    }
    // The records read so far: a secondary inherits this record as it stands, without
    // the secondaries it is being given.
    const DungeonGenerationSettings parent(*this);
    entries.ForEachTableEntry(
        [this, &parent, depth](ScriptTableAccessor& entry) {
            // An entry without a weight is reported and counts as 1.
            const float weight = entry.GetFloat("weight", 1.0f, true);
            ScriptTableAccessor settingsTable;
            if (!entry.GetTable("settings", settingsTable))
            {
                LogError(L"Error settingsTable");
                // Leaves only this entry out. Positions are taken from the list's size, so they
                // stay without gaps: if the first entry fails, the second becomes position 0.
                return;
            }
            std::unique_ptr<DungeonGenerationSettings> record(new DungeonGenerationSettings(parent));
            // Starts from the parent copy once more, then reads the entry's table and holds its
            // values in range, so an override is checked in the same way as a top-level value. The
            // depth grows by one for its own secondaries.
            record->Load(settingsTable, parent, depth + 1);
            // Uses the size before the push, as in AddSecondary, and comes after Load, so an entry
            // is listed only once its record is complete.
            m_secondaries.selector.AddSelection(static_cast<int32_t>(m_secondaries.records.size()), weight);
            m_secondaries.records.push_back(std::move(record));
        },
        []() { LogError(L"Error objectSelectionTable"); });
    m_secondaries.selector.UpdateProbabilities();
}

// Brings values read from data back within their limits and logs each change with the value found.
// It has to run after all the reads of the fields it tests. Fields not tested here pass through as
// the data gives them.
void DungeonGenerationSettings::HoldInRange()
{
    // Written as a negated range so that NaN is caught too, since each comparison with it is
    // false. 1.5 becomes 1, while 0, a negative value and NaN become 0.2.
    if (!(m_minAspectRatio > 0.0f && m_minAspectRatio <= 1.0f))
    {
        const float held = m_minAspectRatio > 1.0f ? 1.0f : 0.2f;
        LogError(L"minAspectRatio %f lies outside (0, 1]: %f is used", m_minAspectRatio, held);
        m_minAspectRatio = held;
    }
    if (m_wallThickness < 1)
    {
        LogError(L"wallThickness %d is below 1: 1 is used", m_wallThickness);
        m_wallThickness = 1;
    }
    if (m_minRoomThickness < 1)
    {
        LogError(L"minRoomThickness %d is below 1: 1 is used", m_minRoomThickness);
        m_minRoomThickness = 1;
    }
    if (m_distFromGridEdge < 0)
    {
        LogError(L"distFromGridEdge %d is below 0: 0 is used", m_distFromGridEdge);
        m_distFromGridEdge = 0;
    }
    // The negated form also catches NaN, which a plain test for 0 or below would let through.
    if (!(m_minAreaForTreasureRegion > 0.0f))
    {
        LogError(L"minAreaForTreasureRegion %f is not above 0: 10000 is used", m_minAreaForTreasureRegion);
        m_minAreaForTreasureRegion = 10000.0f;
    }
    // Only the x part has a limit; the y part is taken as read.
    if (m_roofSize.x < 1)
    {
        LogError(L"roofSize x %d is below 1: 1 is used", m_roofSize.x);
        m_roofSize.x = 1;
    }
    if (m_patternSubRegionMinSize < 0)
    {
        LogError(L"patternSubRegionMinSize %d is below 0: 0 is used", m_patternSubRegionMinSize);
        m_patternSubRegionMinSize = 0;
    }
    if (m_entranceTunnelMaxIterations < 0 || m_entranceTunnelMaxIterations > MaxEntranceTunnelIterations)
    {
        // The nearer end of the range is used: -5 becomes 0, and a number above the maximum
        // becomes the maximum.
        const int32_t held = m_entranceTunnelMaxIterations < 0 ? 0 : MaxEntranceTunnelIterations;
        LogError(L"entranceTunnelMaxIterations %d lies outside [0, %d]: %d is used", m_entranceTunnelMaxIterations,
                 MaxEntranceTunnelIterations, held);
        m_entranceTunnelMaxIterations = held;
    }
}

// Layers a table over defaults. Most fields use their present value as the fallback, which after
// the first assignment is the value from defaults, so a table needs to name only what differs. The
// exceptions are the placement type, the normal treasure flag, the weight and object lists and the
// secondaries, which do not inherit.
void DungeonGenerationSettings::Load(ScriptTableAccessor& table, const DungeonGenerationSettings& defaults,
                                     int32_t depth)
{
    // A record may be loaded over itself, in which case its present values are the base. Otherwise
    // the assignment clones the strategies and secondaries of defaults.
    if (this != &defaults)
        *this = defaults;

    // Not inherited: without the key the type is RandomPlacementType, whatever defaults holds. A
    // secondary that should be placed like its parent has to name the type again.
    m_dungeonPlacementType = PlacementTypeFromName(table.GetString("dungeonPlacementType", "RandomPlacementType", false));
    m_maxDungeonDimensions = table.GetIntVector2("maxDungeonDimensions", m_maxDungeonDimensions, false);
    m_minAspectRatio = table.GetFloat("minAspectRatio", m_minAspectRatio, false);
    m_minArea = table.GetFloat("minArea", m_minArea, false);
    m_maxArea = table.GetFloat("maxArea", m_maxArea, false);
    m_islandAreaRatio = table.GetFloat("islandAreaRatio", m_islandAreaRatio, false);
    m_maxDungeonStickOutAmount = table.GetInt("maxDungeonStickOutAmount", m_maxDungeonStickOutAmount, false);
    m_minDungeonDimension = table.GetInt("minDungeonDimension", m_minDungeonDimension, false);
    m_clampWidthToSolidIsland = ReadInlineBool(table, "clampWidthToSolidIsland", m_clampWidthToSolidIsland);
    m_clampDistFromSolidEdge = table.GetInt("clampDistFromSolidEdge", m_clampDistFromSolidEdge, false);
    m_distFromGridEdge = table.GetInt("distFromGridEdge", m_distFromGridEdge, false);
    m_moveDungeonForSolidMaxPasses = table.GetInt("moveDungeonForSolidMaxPasses", m_moveDungeonForSolidMaxPasses, false);
    m_moveDungeonForSolidMoveDist = table.GetInt("moveDungeonForSolidMoveDist", m_moveDungeonForSolidMoveDist, false);
    m_moveDungeonForSolidTerminatePercent =
        table.GetFloat("moveDungeonForSolidTerminatePercent", m_moveDungeonForSolidTerminatePercent, false);
    m_wallThickness = table.GetInt("wallThickness", m_wallThickness, false);
    m_minRoomThickness = table.GetInt("minRoomThickness", m_minRoomThickness, false);
    m_maxRoomThickness = table.GetInt("maxRoomThickness", m_maxRoomThickness, false);
    m_maxNoSplitChance = table.GetFloat("maxNoSplitChance", m_maxNoSplitChance, false);

    // The inherited cell is passed as the fallback for each block, in the same way as the plain
    // values around it.
    m_generatedWallBlock = BlockInstance::LoadFromTable(table, "generatedWallBlock", m_generatedWallBlock);
    m_nonGeneratedWallBlock = BlockInstance::LoadFromTable(table, "nonGeneratedWallBlock", m_nonGeneratedWallBlock);
    m_backgroundBlockPlain = BlockInstance::LoadFromTable(table, "backgroundBlockPlain", m_backgroundBlockPlain);
    m_backgroundBlockFancy1 = BlockInstance::LoadFromTable(table, "backgroundBlockFancy1", m_backgroundBlockFancy1);
    m_backgroundBlockFancy2 = BlockInstance::LoadFromTable(table, "backgroundBlockFancy2", m_backgroundBlockFancy2);
    m_generatedPlatformBlock = BlockInstance::LoadFromTable(table, "generatedPlatformBlock", m_generatedPlatformBlock);
    m_nonGeneratedPlatformBlock =
        BlockInstance::LoadFromTable(table, "nonGeneratedPlatformBlock", m_nonGeneratedPlatformBlock);
    m_columnTopBlock = BlockInstance::LoadFromTable(table, "columnTopBlock", m_columnTopBlock);
    m_columnMiddle1Block = BlockInstance::LoadFromTable(table, "columnMiddle1Block", m_columnMiddle1Block);
    m_columnMiddle2Block = BlockInstance::LoadFromTable(table, "columnMiddle2Block", m_columnMiddle2Block);
    m_columnMiddle3Block = BlockInstance::LoadFromTable(table, "columnMiddle3Block", m_columnMiddle3Block);
    m_columnBottomBlock = BlockInstance::LoadFromTable(table, "columnBottomBlock", m_columnBottomBlock);

    m_minWallPassThroughSize = table.GetInt("minWallPassThroughSize", m_minWallPassThroughSize, false);
    m_minFloorPassThroughSize = table.GetInt("minFloorPassThroughSize", m_minFloorPassThroughSize, false);
    m_doorSize = table.GetInt("doorSize", m_doorSize, false);
    m_hatchSize = table.GetInt("hatchSize", m_hatchSize, false);
    m_wallOpeningSize = table.GetInt("wallOpeningSize", m_wallOpeningSize, false);
    m_floorOpeningSize = table.GetInt("floorOpeningSize", m_floorOpeningSize, false);
    m_minTreasureRegions = table.GetInt("minTreasureRegions", m_minTreasureRegions, false);
    m_maxTreasureRegions = table.GetInt("maxTreasureRegions", m_maxTreasureRegions, false);
    m_minAreaForTreasureRegion = table.GetFloat("minAreaForTreasureRegion", m_minAreaForTreasureRegion, false);
    m_addExtraEntranceConnections =
        ReadInlineBool(table, "addExtraEntranceConnections", m_addExtraEntranceConnections);
    m_placeEntranceTunnel = ReadInlineBool(table, "placeEntranceTunnel", m_placeEntranceTunnel);
    m_allowAnyBossRegion = ReadInlineBool(table, "allowAnyBossRegion", m_allowAnyBossRegion);
    m_entranceTunnelWidth = table.GetInt("entranceTunnelWidth", m_entranceTunnelWidth, false);
    m_entranceTunnelMaxIterations = table.GetInt("entranceTunnelMaxIterations", m_entranceTunnelMaxIterations, false);
    m_entranceTunnelMinOpeningBlocks =
        table.GetInt("entranceTunnelMinOpeningBlocks", m_entranceTunnelMinOpeningBlocks, false);
    m_goalPlatformSize = table.GetInt("goalPlatformSize", m_goalPlatformSize, false);
    m_platformExtendDist = table.GetIntVector2("platformExtendDist", m_platformExtendDist, false);
    m_minDistBetweenPlatforms = table.GetIntVector2("minDistBetweenPlatforms", m_minDistBetweenPlatforms, false);
    m_platformThickness = table.GetInt("platformThickness", m_platformThickness, false);
    m_doorPlatformWidth = table.GetInt("doorPlatformWidth", m_doorPlatformWidth, false);
    m_patternSubRegionMinSize = table.GetInt("patternSubRegionMinSize", m_patternSubRegionMinSize, false);
    m_mediumRegionHeight = table.GetInt("mediumRegionHeight", m_mediumRegionHeight, false);
    m_tallRegionHeight = table.GetInt("tallRegionHeight", m_tallRegionHeight, false);
    m_mediumRegionPlatformProb = table.GetFloat("mediumRegionPlatformProb", m_mediumRegionPlatformProb, false);
    m_tallRegionPlatformProb = table.GetFloat("tallRegionPlatformProb", m_tallRegionPlatformProb, false);
    m_noAboveConnectionPlatformProbMult =
        table.GetFloat("noAboveConnectionPlatformProbMult", m_noAboveConnectionPlatformProbMult, false);
    m_minLargeRegionDim = table.GetInt("minLargeRegionDim", m_minLargeRegionDim, false);
    m_horizOutsideRegionProb = table.GetFloat("horizOutsideRegionProb", m_horizOutsideRegionProb, false);
    m_bossRoomMaxEnlargeIterations =
        table.GetInt("bossRoomMaxEnlargeIterations", m_bossRoomMaxEnlargeIterations, false);
    m_bossRoomMinDimensions = table.GetIntVector2("bossRoomMinDimensions", m_bossRoomMinDimensions, false);
    m_doorObjectName = table.GetWString("doorObjectName", m_doorObjectName, false);
    m_hatchObjectName = table.GetWString("hatchObjectName", m_hatchObjectName, false);
    m_roofObjectName = table.GetWString("roofObjectName", m_roofObjectName, false);
    m_chimneyRoofObjectName = table.GetWString("chimneyRoofObjectName", m_chimneyRoofObjectName, false);
    m_roofSize = table.GetIntVector2("roofSize", m_roofSize, false);
    m_chimneyRoofProbability = table.GetFloat("chimneyRoofProbability", m_chimneyRoofProbability, false);

    // The weight lists are rebuilt from their keys with fixed fallbacks; a loaded record
    // always has all four connection types.
    m_connectionProbabilities = RandomSelector<int32_t>();
    m_connectionProbabilities.AddSelection(EmptyConnectionType, table.GetFloat("connectionEmptyProb", 1.0f, false));
    m_connectionProbabilities.AddSelection(ColumnsConnectionType, table.GetFloat("connectionColumnsProb", 1.0f, false));
    m_connectionProbabilities.AddSelection(DoorConnectionType, table.GetFloat("connectionDoorProb", 1.0f, false));
    m_connectionProbabilities.AddSelection(OpeningConnectionType, table.GetFloat("connectionOpeningProb", 0.5f, false));
    m_connectionProbabilities.UpdateProbabilities();
    m_splitProbabilities = RandomSelector<int32_t>();
    m_splitProbabilities.AddSelection(SplitLongestSide, table.GetFloat("splitDirLongestXYProb", 2.0f, false));
    m_splitProbabilities.AddSelection(SplitShortestSide, table.GetFloat("splitDirShortestXYProb", 0.25f, false));
    m_splitProbabilities.AddSelection(SplitRandomSide, table.GetFloat("splitDirRandomProb", 1.0f, false));
    m_splitProbabilities.UpdateProbabilities();

    m_bossObjectFile = table.GetWString("bossObjectFile", m_bossObjectFile, false);
    m_bossTreasureObject = table.GetWString("bossTreasureObject", m_bossTreasureObject, false);
    m_bossTreasureIsPlaceable = ReadInlineBool(table, "bossTreasureIsPlaceable", m_bossTreasureIsPlaceable);
    m_normalTreasureObject = table.GetWString("normalTreasureObject", m_normalTreasureObject, false);
    // The fallback is true rather than the inherited flag, unlike the boss treasure two lines
    // above. A table whose normal treasure is an object file has to say false itself, even when
    // its base record already did.
    m_normalTreasureIsPlaceable = ReadInlineBool(table, "normalTreasureIsPlaceable", true);
    m_damageNoisePower = table.GetFloat("damageNoisePower", m_damageNoisePower, false);
    m_damageNoiseBlurAmountX = table.GetFloat("damageNoiseBlurAmountX", m_damageNoiseBlurAmountX, false);
    m_damageNoiseBlurAmountY = table.GetFloat("damageNoiseBlurAmountY", m_damageNoiseBlurAmountY, false);
    m_damageNoiseMax = table.GetFloat("damageNoiseMax", m_damageNoiseMax, false);
    m_damageNoiseMin = table.GetFloat("damageNoiseMin", m_damageNoiseMin, false);
    m_createRegionOccluders = ReadInlineBool(table, "createRegionOccluders", m_createRegionOccluders);
    m_occluderMaterial = table.GetWString("occluderMaterial", m_occluderMaterial, false);
    m_useSecondarySettingsProb = table.GetFloat("useSecondarySettingsProb", m_useSecondarySettingsProb, false);

    // The slots already hold clones of the base record's strategies, so each call replaces one
    // only when the table has its key.
    LoadStrategy(table, "beforeConnectionRegionRemover", BeforeConnectionRemoverSlot);
    LoadStrategy(table, "afterConnectionRegionRemover", AfterConnectionRemoverSlot);
    LoadStrategy(table, "connectionPlacer", ConnectionPlacerSlot);
    LoadStrategy(table, "connectionAdjuster", ConnectionAdjusterSlot);
    LoadStrategy(table, "entranceSelector", EntranceSelectorSlot);

    // Walks the region types by number, which needs them to be consecutive from DefaultType to
    // InaccessibleRegionType. Each type's own name is the key, and types the table does not name
    // keep their inherited pattern.
    for (int32_t type = DefaultType; type <= InaccessibleRegionType; ++type)
    {
        const std::wstring name = table.GetWString(DungeonTypeNames::RegionTypeName(type), std::wstring(), false);
        if (!name.empty())
            m_regionPatterns[type] = DungeonTypeNames::PatternTypeFromName(name);
    }

    // Emptied like the object lists: without the key no section patterns remain, neither inherited
    // ones nor those from SetDefaults.
    m_largeRegionSectionSelections = RandomSelector<int32_t>();
    ScriptTableAccessor sections;
    if (table.GetTable("largeRegionSectionSelections", sections))
    {
        sections.ForEachTableEntry(
            [this](ScriptTableAccessor& entry) {
                const std::wstring name = entry.GetWString("subRegionType", L"RuinPattern1Type", true);
                // The weight read here is kept even when the pattern is replaced below, so the
                // entry then adds its share to RuinPattern1Type.
                const float weight = entry.GetFloat("weight", 1.0f, true);
                int32_t type = DungeonTypeNames::PatternTypeFromName(name);
                // A section that splits would split its rectangle again, without end.
                if (type == RuinBorderedSplitPattern1Type || type == RuinSplitPattern1Type ||
                    type == RuinSectionOfLargeRegionPattern1Type || type == RuinStoragePattern1Type)
                {
                    LogError(L"largeRegionSectionSelections: %s splits its section again: RuinPattern1Type is used",
                             name.c_str());
                    type = RuinPattern1Type;
                }
                m_largeRegionSectionSelections.AddSelection(type, weight);
            },
            []() { LogError(L"Error objectSelectionTable"); });
    }
    // Outside the block above, so the selector is brought up to date for an empty list as well.
    m_largeRegionSectionSelections.UpdateProbabilities();
    LoadObjectList(table, "travelRegionObjects", m_travelRegionObjects);
    LoadObjectList(table, "bossRegionObjects", m_bossRegionObjects);
    LoadObjectList(table, "storageRegionObjects", m_storageRegionObjects);
    LoadObjectList(table, "turretSelections", m_turretSelections);

    // Has to come before the secondaries, which copy this record: a wallThickness of 0 is thus
    // raised to 1 and logged once here, and a secondary that does not name it inherits 1.
    HoldInRange();
    // Last, because the copy that the secondaries start from must already hold everything read
    // above.
    LoadSecondaries(table, depth);
}
