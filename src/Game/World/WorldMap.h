#pragma once
// The map of the world's areas: a grid of areas (column x, row y; row 0 at the bottom,
// wrapping horizontally) and a set of named special areas outside the grid. It knows the
// current area, the landmarks and what the player has visited, and writes all of it into
// every full save as one chunk. The world creates it with itself and owns it.
//
//   WorldMap* map = world->GetWorldMap();
//   map->SetCurrentArea(AreaCoords(2, 3));
//   if (const AreaInfo* area = map->GetCurrentAreaInfo())
//       cachePath = folder + area->areaName + L".bin";

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class InputArchive;
class OutputArchive;
class ScriptTableAccessor;

typedef IntVector2 AreaCoords;

// No area, or not found.
const AreaCoords InvalidAreaCoords(-1, -1);
// Where every special area lies, and the current coordinates while the player is in one.
const AreaCoords SpecialAreaCoords(-999, -999);

// The world layers ("GasLayer" 0 .. "ParallelDimension" 20, "MaxLayers" 21, "InvalidLayer" -1).
// Outside -1..21 the name is empty.
std::string LayerTypeToName(int32_t layer);
// Exact names; an unknown one logs "Layer type not found for: %S" and gives -1.
int32_t LayerTypeFromName(const std::string& name);

// How an area's file builds it: "Generated" 0, "Text" 1, "Binary" 2 ("InvalidLoadType" -1,
// "MaxLoadTypes" 3).
std::string AreaFileTypeToName(int32_t type);

enum LandmarkType : int32_t
{
    NoLandmark = 0,
    RuinLandmark = 1,
    TownLandmark = 2,
    AbandonedTownLandmark = 3,
    QuestLandmark = 4,
};
// Exact names; an unknown one reports "Type not found for: %s" and gives NoLandmark.
int32_t LandmarkTypeFromName(const std::string& name);

// "Area_%i_%i" with x and y.
std::wstring MakeAreaName(const AreaCoords& coords);

// The record of one area.
struct AreaInfo
{
    AreaInfo() {}
    // A special area's record from its entry in the map configuration.
    explicit AreaInfo(ScriptTableAccessor& table);

    int32_t layerType = -1;
    std::wstring areaFile;
    std::wstring areaName;
    std::wstring displayName;
    int32_t areaType = -1;
    AreaCoords coords;
    int32_t landmarkType = 0;
    bool visited = false;
    bool isQuestDestination = false;
    float dangerPercent = 1.0f;
    float minDistFromTown = 3.4028235e38f;
};

class WorldMap
{
public:
    // The number of world layers; an area of any other layer type is in no layer list.
    static constexpr int32_t LayerCount = 21;

    static constexpr const wchar_t* ConfigPath = L"../Data/Areas/WorldMap.lua";
    // The largest grid a configuration may ask for.
    static constexpr int64_t MaxCells = 1 << 20;

    // An empty map; Generate builds one from the configuration.
    WorldMap() {}
    virtual ~WorldMap();

    // Builds a new map from the configuration file: the grid of areas with their layers
    // and files, the landmarks, the special areas, the start and the danger of every area.
    // Every draw comes from the program's generator seeded with the map's seed, so a seed
    // gives the same map. A configuration without areas is reported and leaves the current
    // coordinates invalid.
    void Generate() { Generate(ConfigPath); }
    void Generate(const wchar_t* configPath);

    // Empties the grid, the layer lists, the landmarks and the special areas. Keeps the
    // seed, the current area and the gas depth.
    void Reset();
    // Makes this map the same as other: its grid, layer lists, landmarks, special areas
    // (copies of them), seed, current area and gas depth. Draws nothing from the program's
    // generator.
    void CopyFrom(const WorldMap& other);

    // The current special area when there is one, else the grid cell at the current
    // coordinates; null (reported) when either names nothing.
    AreaInfo* GetCurrentAreaInfo();
    // Makes the grid cell current and visited; coordinates outside the grid are reported
    // and change nothing.
    void SetCurrentArea(const AreaCoords& coords);
    // Makes the special area current and visited; an unknown name is reported and
    // changes nothing.
    void EnterSpecialArea(const std::wstring& name);

    // Sets the landmark's quest-destination flag; an unknown name is reported.
    void SetLandmarkQuestDestination(const std::wstring& name);
    // Marks the landmark's area visited (an unknown name is reported); once every landmark
    // is visited the achievement for visiting the whole world is unlocked.
    void SetLandmarkVisited(const std::wstring& name);
    bool AreAllLandmarksVisited() const;
    // Unlocks the achievement for going round the world once every column holds a
    // visited area.
    void CheckRoundTheWorld();
    // The area a transition of the kind leads to from the coordinates: 0 up, 1 left,
    // 2 down, 3 right (left and right wrap around), 4 and 5 straight to target. Rows are not
    // checked here. Another kind is reported and gives the starting coordinates.
    AreaCoords ResolveTransition(const AreaCoords& from, int32_t kind, const AreaCoords& target) const;
    // The distance between two cells, columns measured around the cylinder.
    float Distance(const AreaCoords& a, const AreaCoords& b) const;
    // The visited town nearest to the current area (of equally near ones, the first by
    // name); InvalidAreaCoords in a special area or without a visited town.
    AreaCoords FindNearestTown() const;

    // Writes the map's chunk, its tag first.
    void Save(OutputArchive& archive) const;
    // Reads the chunk after its tag. The map changes only when the whole chunk is sound:
    // a cut or inconsistent chunk (counts beyond the data, a current area that names
    // nothing) is logged and leaves the map as it was; false then. The archive's version
    // tells whether the chunk ends with the gas depth.
    bool Load(InputArchive& archive);

    // Lookups and members.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsInGrid(const AreaCoords& coords) const
    {
        return coords.x >= 0 && coords.y >= 0 && coords.x < m_width && coords.y < m_height;
    }
    // The grid cell, or null outside the grid.
    AreaInfo* GetAreaInfo(const AreaCoords& coords);
    // The special area of that exact name, or null.
    AreaInfo* GetSpecialArea(const std::wstring& name) const;
    // Adds a special area (owned by the map from then on) under its area name, at the
    // special coordinates; false, with the record deleted, when the name is taken.
    bool AddSpecialArea(AreaInfo* area);
    // Resizes the grid to default records, each knowing its own coordinates.
    void ResizeGrid(int32_t width, int32_t height);
    void SetLandmark(const std::wstring& name, const AreaCoords& coords);
    // The landmark's coordinates, InvalidAreaCoords when there is none.
    AreaCoords GetLandmarkCoords(const std::wstring& name) const;
    const Map<std::wstring, AreaCoords>& GetLandmarks() const { return m_landmarks; }
    const Map<std::wstring, AreaInfo*>& GetSpecialAreas() const { return m_specialAreas; }
    const Vector<AreaInfo*>& GetLayerAreas(int32_t layer) const;
    // Rebuilds the layer lists from the grid's records.
    void RebuildLayerLists();

    int32_t GetWorldSeed() const { return m_worldSeed; }
    void SetWorldSeed(int32_t seed) { m_worldSeed = seed; }
    const AreaCoords& GetCurrentCoords() const { return m_currentCoords; }
    const std::wstring& GetCurrentSpecialArea() const { return m_currentSpecialArea; }
    bool IsStartHereAssigned() const { return m_startHereAssigned; }
    void SetStartHereAssigned(bool assigned) { m_startHereAssigned = assigned; }
    int32_t GetMaxGasDepth() const { return m_maxGasDepth; }
    void SetMaxGasDepth(int32_t depth) { m_maxGasDepth = depth; }
    void AdvanceMaxGasDepth() { ++m_maxGasDepth; }

    // Exchanges every member with the other map.
    void Swap(WorldMap& other);

private:
    void BuildAreaGrid(ScriptTableAccessor& globals);
    void PlaceLayerLandmarks(ScriptTableAccessor& globals);
    void PlaceLandmark(ScriptTableAccessor& entry, int32_t layer);
    void LoadSpecialAreas(ScriptTableAccessor& globals);
    void ComputeDangerLevels(ScriptTableAccessor& globals);

    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    void DeleteSpecialAreas();

    int32_t m_worldSeed = 0;
    Map<std::wstring, AreaCoords> m_landmarks;
    int32_t m_width = 0;
    int32_t m_height = 0;
    // Row by row from y = 0.
    Vector<AreaInfo> m_grid;
    Vector<AreaInfo*> m_layerAreas[LayerCount];
    Map<std::wstring, AreaInfo*> m_specialAreas;
    std::wstring m_currentSpecialArea;
    AreaCoords m_currentCoords;
    bool m_startHereAssigned = false;
    int32_t m_maxGasDepth = 0;
};
