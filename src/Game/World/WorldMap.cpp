/*
 * Builds the grid of areas a game is played on, tracks the player's place in it and stores it in
 * saves. Generate runs a Lua configuration and fills the map in a fixed order, while Load reads a
 * saved chunk into a second map and swaps it in. The grid holds its records by value and the
 * special areas are owned through pointers; the layer lists only point at records, so whatever
 * replaces the grid must also renew the lists. The current place is a special area's name when one
 * is set, and grid coordinates otherwise.
 */
#include "Game/World/WorldMap.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Math/Random.h"
#include "Core/Math/RandomSelector.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/SavedTextLimit.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// Indexed by layer number plus one, because the numbers start at -1: "SpaceLayer" stands at index
// 4 and is layer 3. The configuration's layer tables are looked up by these exact strings, so a
// changed spelling would no longer find existing data.
const char* const LayerNames[] = {"InvalidLayer",
                                  "GasLayer",
                                  "WildLayer",
                                  "UpperAtmosphereLayer",
                                  "SpaceLayer",
                                  "CoreLayer",
                                  "GasLuftartLayer",
                                  "WildLuftartLayer",
                                  "UpperAtmosphereLuftartLayer",
                                  "GasLuftveinLayer",
                                  "WildLuftveinLayer",
                                  "UpperAtmosphereLufveinLayer",
                                  "LeviathansDriftLayer",
                                  "TradewyndeRouteLayer",
                                  "DeadLayer",
                                  "DeadLuftartLayer",
                                  "DeadLuftveinLayer",
                                  "CloudLuftartLayer",
                                  "CloudLuftveinLayer",
                                  "SpaceLuftartLayer",
                                  "SpaceLuftveinLayer",
                                  "ParallelDimension",
                                  "MaxLayers"};
constexpr int32_t LayerNameCount = 23;
// Shifted by one as well: index 0 is type -1, so type 1 gives "Text". Generated, Text and Binary
// have the same values here as in the AreaFileType table that Generate defines for the
// configuration.
const char* const AreaFileTypeNames[] = {"InvalidLoadType", "Generated", "Text", "Binary", "MaxLoadTypes"};
// Not shifted, unlike the two tables above: the index is the landmark type itself, so
// "RuinLandmark" is 1.
const char* const LandmarkNames[] = {"NoLandmark", "RuinLandmark", "TownLandmark", "AbandonedTownLandmark",
                                     "QuestLandmark"};

// The fewest bytes one saved area record can take: every field with empty strings.
constexpr int64_t MinAreaRecordBytes = 4 + 3 * 4 + 4 + 8 + 4 + 1 + 1 + 4 + 4;
// The fewest bytes of one landmark: an empty name and its coordinates.
constexpr int64_t MinLandmarkBytes = 4 + 8;

// The field order and widths are the save format. ReadAreaInfo must read the same sequence, and
// MinAreaRecordBytes (42) must still match when a field is added or removed.
void WriteAreaInfo(OutputArchive& archive, const AreaInfo& area)
{
    archive.WriteInt32(area.layerType);
    archive.WriteWString(area.areaFile);
    archive.WriteWString(area.areaName);
    archive.WriteWString(area.displayName);
    archive.WriteInt32(area.areaType);
    archive.WriteInt32(area.coords.x);
    archive.WriteInt32(area.coords.y);
    archive.WriteInt32(area.landmarkType);
    archive.WriteInt8(area.visited ? 1 : 0);
    archive.WriteInt8(area.isQuestDestination ? 1 : 0);
    archive.WriteFloat(area.dangerPercent);
    archive.WriteFloat(area.minDistFromTown);
}

// Does not look at the archive's status, so after a cut record the fields mean nothing; the caller
// checks the status before it uses them. A flag byte counts as set only when it is exactly 1.
void ReadAreaInfo(InputArchive& archive, AreaInfo& area)
{
    area.layerType = archive.ReadInt32();
    archive.ReadWString(area.areaFile);
    archive.ReadWString(area.areaName);
    archive.ReadWString(area.displayName);
    area.areaType = archive.ReadInt32();
    area.coords.x = archive.ReadInt32();
    area.coords.y = archive.ReadInt32();
    area.landmarkType = archive.ReadInt32();
    area.visited = archive.ReadInt8() == 1;
    area.isQuestDestination = archive.ReadInt8() == 1;
    area.dangerPercent = archive.ReadFloat();
    area.minDistFromTown = archive.ReadFloat();
}

// False, logged, for a saved text of the map longer than any writer makes.
bool WorldMapTextFits(const std::wstring& text, const wchar_t* field)
{
    if (text.size() <= MaxSavedTextLength)
        return true;
    LogError(L"World map: a saved %s is %d characters long (at most %d).", std::wstring(field),
             static_cast<int32_t>(text.size()), static_cast<int32_t>(MaxSavedTextLength));
    return false;
}

bool WorldMapAreaTextsFit(const AreaInfo& area)
{
    // Stops at the first text that is too long, so one record logs at most one of its three texts.
    return WorldMapTextFits(area.areaFile, L"area file") && WorldMapTextFits(area.areaName, L"area name") &&
           WorldMapTextFits(area.displayName, L"area's shown name");
}

int64_t BytesLeft(InputArchive& archive)
{
    // A position past the end counts as nothing left, so the size checks never compare against a
    // negative number.
    int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    return left < 0 ? 0 : left;
}

// A count read as uint32 that must fit, at minBytes each, in what is left.
bool ReadCount(InputArchive& archive, int64_t minBytes, uint32_t& count, const wchar_t* what)
{
    // Refuses a damaged count before a loop relies on it. At 12 bytes per landmark, a count of 100
    // is taken only with at least 1200 bytes left. The count is widened to 64 bits first, since
    // the product of a large count would not fit in 32.
    count = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
        return false;
    if (static_cast<int64_t>(count) * minBytes > BytesLeft(archive))
    {
        LogError(L"World map: %u %s do not fit in the %d bytes left.", count, what,
                 static_cast<int32_t>(BytesLeft(archive)));
        return false;
    }
    return true;
}
} // namespace

std::string LayerTypeToName(int32_t layer)
{
    // The valid range is -1 to 21, the table's 23 entries less the shift of one. Both end markers
    // have names too; any other number gives an empty string.
    if (layer < -1 || layer > 21)
        return std::string();
    return LayerNames[layer + 1];
}

int32_t LayerTypeFromName(const std::string& name)
{
    // Undoes the shift of LayerTypeToName, so "InvalidLayer" gives -1, the same result as an
    // unknown name, but without the log entry.
    for (int32_t i = 0; i < LayerNameCount; ++i)
        if (name == LayerNames[i])
            return i - 1;
    LogError(L"Layer type not found for: %S", name);
    return -1;
}

std::string AreaFileTypeToName(int32_t type)
{
    if (type < -1 || type > 3)
        return std::string();
    return AreaFileTypeNames[type + 1];
}

int32_t LandmarkTypeFromName(const std::string& name)
{
    for (int32_t i = 0; i < 5; ++i)
        if (name == LandmarkNames[i])
            return i;
    // An unknown name is reported and then treated as no landmark, so the caller carries on with a
    // valid type.
    ASSERT(false, L"Type not found for: %s", NarrowToWide(name));
    return NoLandmark;
}

std::wstring MakeAreaName(const AreaCoords& coords)
{
    return FormatWide(L"Area_%i_%i", coords.x, coords.y);
}

WorldMap::~WorldMap()
{
    // Only the special areas need deleting, since the grid's records live inside the vector and
    // the layer lists own nothing.
    DeleteSpecialAreas();
}

void WorldMap::DeleteSpecialAreas()
{
    DeleteAllAndClear(m_specialAreas);
}

void WorldMap::Reset()
{
    // The lists go first because they point into the grid that is cleared below. The seed, the
    // current place and the gas depth are left as they are; CopyFrom overwrites them itself.
    for (Vector<AreaInfo*>& layer : m_layerAreas)
        layer.clear();
    m_landmarks.clear();
    DeleteSpecialAreas();
    m_grid.clear();
    m_width = 0;
    m_height = 0;
    m_startHereAssigned = false;
}

void WorldMap::CopyFrom(const WorldMap& other)
{
    // Copying a map onto itself would otherwise empty it in Reset before anything was read from
    // it.
    if (&other == this)
        return;
    Reset();
    m_worldSeed = other.m_worldSeed;
    m_landmarks = other.m_landmarks;
    m_width = other.m_width;
    m_height = other.m_height;
    m_grid = other.m_grid;
    for (const auto& entry : other.m_specialAreas)
    {
        if (!entry.second)
            continue;
        // Each map deletes its own special areas, so the records are duplicated; sharing the
        // pointers would delete them twice.
        AreaInfo* area = ENGINE_NEW AreaInfo(*entry.second);
        if (area)
            m_specialAreas[entry.first] = area;
    }
    // The layer lists in the same order, pointing at this map's records.
    for (int32_t layer = 0; layer < LayerCount; ++layer)
    {
        for (const AreaInfo* area : other.m_layerAreas[layer])
        {
            // A pointer into the other grid is carried over by its offset: the record at other's
            // index 7 becomes this map's index 7. A record outside that grid is looked up among
            // the special areas by name, which is why those are copied first. The order within a
            // list matters, because PlaceLandmark shuffles from it.
            AreaInfo* own = nullptr;
            if (!other.m_grid.empty() && area >= other.m_grid.data() && area < other.m_grid.data() + other.m_grid.size())
                own = &m_grid[static_cast<size_t>(area - other.m_grid.data())];
            else if (area)
                own = GetSpecialArea(area->areaName);
            if (own)
                m_layerAreas[layer].push_back(own);
        }
    }
    m_currentSpecialArea = other.m_currentSpecialArea;
    m_currentCoords = other.m_currentCoords;
    m_startHereAssigned = other.m_startHereAssigned;
    m_maxGasDepth = other.m_maxGasDepth;
}

void WorldMap::ResizeGrid(int32_t width, int32_t height)
{
    // The lists point into the old cells, which the resize destroys. They stay empty until
    // RebuildLayerLists or BuildAreaGrid fills them again.
    for (Vector<AreaInfo*>& layer : m_layerAreas)
        layer.clear();
    m_grid.clear();
    // A size that is not positive in one direction makes both 0, so the grid is either a full
    // rectangle or empty.
    m_width = width > 0 && height > 0 ? width : 0;
    m_height = width > 0 && height > 0 ? height : 0;
    m_grid.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    // Cells are stored row by row from y 0, at index y * width + x. In a grid 10 wide, (3, 2) is
    // index 23.
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x)
            m_grid[static_cast<size_t>(y) * m_width + x].coords = AreaCoords(x, y);
}

void WorldMap::RebuildLayerLists()
{
    // The lists come out in grid order, from y 0 upwards, whereas BuildAreaGrid adds the highest
    // row first. Cells without a valid layer go into no list.
    for (Vector<AreaInfo*>& layer : m_layerAreas)
        layer.clear();
    for (AreaInfo& area : m_grid)
        if (area.layerType >= 0 && area.layerType < LayerCount)
            m_layerAreas[area.layerType].push_back(&area);
}

const Vector<AreaInfo*>& WorldMap::GetLayerAreas(int32_t layer) const
{
    // A layer out of range, -1 included, gets the list of layer 0, so the caller always receives a
    // valid reference.
    if (layer < 0 || layer >= LayerCount)
        layer = 0;
    return m_layerAreas[layer];
}

AreaInfo* WorldMap::GetAreaInfo(const AreaCoords& coords)
{
    if (!IsInGrid(coords))
        return nullptr;
    // The pointer leads straight into the grid's storage and is dangling once the grid is resized,
    // reset or replaced by Load.
    return &m_grid[static_cast<size_t>(coords.y) * m_width + coords.x];
}

AreaInfo* WorldMap::GetSpecialArea(const std::wstring& name) const
{
    auto found = m_specialAreas.find(name);
    return found == m_specialAreas.end() ? nullptr : found->second;
}

bool WorldMap::AddSpecialArea(AreaInfo* area)
{
    // Takes ownership in both outcomes: a record whose name is already present is deleted here and
    // the earlier one is kept. After false the caller must not touch the record again.
    if (!area)
        return false;
    if (m_specialAreas.find(area->areaName) != m_specialAreas.end())
    {
        delete area;
        return false;
    }
    area->coords = SpecialAreaCoords;
    m_specialAreas[area->areaName] = area;
    return true;
}

void WorldMap::SetLandmark(const std::wstring& name, const AreaCoords& coords)
{
    m_landmarks[name] = coords;
}

AreaCoords WorldMap::GetLandmarkCoords(const std::wstring& name) const
{
    auto found = m_landmarks.find(name);
    // An unknown name gives InvalidAreaCoords, so callers need no separate lookup unless they must
    // tell the two cases apart.
    return found == m_landmarks.end() ? InvalidAreaCoords : found->second;
}

AreaInfo* WorldMap::GetCurrentAreaInfo()
{
    // The special area's name has priority, and the coordinates count only while it is empty.
    // SetCurrentArea and EnterSpecialArea change both together to keep that true. Null is possible
    // when neither names a record.
    AreaInfo* area = m_currentSpecialArea.empty() ? GetAreaInfo(m_currentCoords) : GetSpecialArea(m_currentSpecialArea);
    ASSERT(area != nullptr, L"areaInfo is NULL");
    return area;
}

void WorldMap::SetCurrentArea(const AreaCoords& coords)
{
    // Coordinates outside the grid leave the current place untouched, so a rejected move does not
    // strand the player half way between two areas.
    AreaInfo* area = GetAreaInfo(coords);
    if (!area)
    {
        ASSERT(false, L"Invalid area coords:  (%d, %d)", coords.x, coords.y);
        return;
    }
    m_currentCoords = coords;
    // Without this the old special area would still win in GetCurrentAreaInfo.
    m_currentSpecialArea.clear();
    area->visited = true;
}

void WorldMap::EnterSpecialArea(const std::wstring& name)
{
    AreaInfo* area = GetSpecialArea(name);
    if (!area)
    {
        ASSERT(false, L"areaInfo is NULL");
        return;
    }
    area->visited = true;
    m_currentSpecialArea = name;
    // Replaces the grid position, so the place the player came from is not remembered here;
    // FindNearestTown recognises this value and gives no town.
    m_currentCoords = SpecialAreaCoords;
}

void WorldMap::SetLandmarkQuestDestination(const std::wstring& name)
{
    AreaCoords coords = GetLandmarkCoords(name);
    // Asking the table whether the name exists keeps an unknown landmark from being looked up by
    // the InvalidAreaCoords that stand in for it.
    AreaInfo* area = m_landmarks.count(name) ? GetAreaInfo(coords) : nullptr;
    if (!area)
    {
        ASSERT(false, L"Could not find landmark: '%s'", name);
        return;
    }
    area->isQuestDestination = true;
}

void WorldMap::SetLandmarkVisited(const std::wstring& name)
{
    AreaCoords coords = GetLandmarkCoords(name);
    AreaInfo* area = m_landmarks.count(name) ? GetAreaInfo(coords) : nullptr;
    if (!area)
    {
        ASSERT(false, L"Could not find landmark: '%s'", name);
        return;
    }
    area->visited = true;
    // The milestone is raised on every call that finds all landmarks visited, not only on the one
    // that completes them.
    if (AreAllLandmarksVisited())
        GameplayEventChannel::RaiseInGame(
            GameplayEvent(GameplayEventType::Milestone, nullptr, Milestones::AllLandmarksVisited));
}

bool WorldMap::AreAllLandmarksVisited() const
{
    for (const auto& landmark : m_landmarks)
    {
        // The cast only reaches the non-const lookup; nothing is changed through the pointer. A
        // landmark whose coordinates lie outside the grid counts as not visited.
        const AreaInfo* area = const_cast<WorldMap*>(this)->GetAreaInfo(landmark.second);
        if (!area || !area->visited)
            return false;
    }
    return true;
}

void WorldMap::CheckRoundTheWorld()
{
    // Going round means having visited at least one area in each column, at whatever height and in
    // whatever order. The first column without a visit ends the check.
    for (int32_t x = 0; x < m_width; ++x)
    {
        bool visited = false;
        for (int32_t y = 0; y < m_height && !visited; ++y)
            visited = m_grid[static_cast<size_t>(y) * m_width + x].visited;
        if (!visited)
            return;
    }
    GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, nullptr, Milestones::RoundTheWorld));
}

AreaCoords WorldMap::ResolveTransition(const AreaCoords& from, int32_t kind, const AreaCoords& target) const
{
    // Kinds 0 to 3 step one area along y or x. The map wraps round in x: in a width of 100, kind 3
    // leads from x 99 to 0 and kind 1 from 0 to 99. It does not wrap in y, so the result can lie
    // outside the grid, which SetCurrentArea refuses.
    switch (kind)
    {
    case 0:
        return AreaCoords(from.x, from.y + 1);
    case 1:
        return AreaCoords(from.x - 1 < 0 ? m_width - 1 : from.x - 1, from.y);
    case 2:
        return AreaCoords(from.x, from.y - 1);
    case 3:
        return AreaCoords(from.x + 1 >= m_width ? 0 : from.x + 1, from.y);
    case 4:
    case 5:
        return target;
    default:
        ASSERT(false, L"Unknown transition type sent to WorldMap. No transition performed.");
        return from;
    }
}

float WorldMap::Distance(const AreaCoords& a, const AreaCoords& b) const
{
    // Measures the shorter way round in x: in a width of 100, x 2 and x 97 are 95 apart directly
    // but 5 across the edge, so 5 is used. The difference is taken in 64 bits so that extreme
    // coordinates cannot overflow.
    int64_t d = std::llabs(static_cast<int64_t>(a.x) - b.x);
    int64_t dx = std::min<int64_t>(d, m_width - d);
    // Happens when the two are further apart than the map is wide, as with coordinates outside the
    // grid or a width of 0; the direct difference is used then.
    if (dx < 0)
        dx = d;
    double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + dy * dy));
}

AreaCoords WorldMap::FindNearestTown() const
{
    // Neither value is a place on the grid, so there is nothing to measure a distance from.
    if (m_currentCoords == InvalidAreaCoords || m_currentCoords == SpecialAreaCoords)
        return InvalidAreaCoords;
    AreaCoords best = InvalidAreaCoords;
    float bestDistance = 0.0f;
    for (const auto& landmark : m_landmarks)
    {
        const AreaInfo* area = const_cast<WorldMap*>(this)->GetAreaInfo(landmark.second);
        // Only towns the player has already visited qualify, so the result can be
        // InvalidAreaCoords even on a map with towns.
        if (!area || area->landmarkType != TownLandmark || !area->visited)
            continue;
        float distance = Distance(m_currentCoords, landmark.second);
        // An invalid best marks that no town was found yet. The strict comparison keeps the first
        // of two equally distant towns in the table's order.
        if (best == InvalidAreaCoords || distance < bestDistance)
        {
            best = landmark.second;
            bestDistance = distance;
        }
    }
    return best;
}

void WorldMap::Save(OutputArchive& archive) const
{
    // The tag belongs to the chunk but Load starts at the seed, so whoever calls Load must have
    // read the tag already.
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::WorldMap));
    archive.WriteInt32(m_worldSeed);
    archive.WriteUInt32(static_cast<uint32_t>(m_landmarks.size()));
    for (const auto& landmark : m_landmarks)
    {
        archive.WriteWString(landmark.first);
        archive.WriteInt32(landmark.second.x);
        archive.WriteInt32(landmark.second.y);
    }
    archive.WriteUInt32(static_cast<uint32_t>(m_width));
    archive.WriteUInt32(static_cast<uint32_t>(m_height));
    // The cells carry no count of their own; Load works it out from the width and height written
    // just before.
    for (const AreaInfo& area : m_grid)
        WriteAreaInfo(archive, area);
    archive.WriteUInt32(static_cast<uint32_t>(m_specialAreas.size()));
    for (const auto& special : m_specialAreas)
        WriteAreaInfo(archive, *special.second);
    archive.WriteWString(m_currentSpecialArea);
    archive.WriteInt32(m_currentCoords.x);
    archive.WriteInt32(m_currentCoords.y);
    archive.WriteInt8(m_startHereAssigned ? 1 : 0);
    archive.WriteInt32(m_maxGasDepth);
}

bool WorldMap::Load(InputArchive& archive)
{
    // Everything is read into a map of its own and taken over only when it is whole.
    WorldMap loaded;
    // Archives older than the gas depth field do not hold it, so the value this map already has is
    // kept for them.
    loaded.m_maxGasDepth = m_maxGasDepth;

    loaded.m_worldSeed = archive.ReadInt32();
    uint32_t landmarks = 0;
    if (!ReadCount(archive, MinLandmarkBytes, landmarks, L"landmarks"))
        return false;
    for (uint32_t i = 0; i < landmarks && archive.GetStatus() == ArchiveOk; ++i)
    {
        std::wstring name;
        archive.ReadWString(name);
        AreaCoords coords;
        coords.x = archive.ReadInt32();
        coords.y = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            break;
        if (!WorldMapTextFits(name, L"landmark name"))
            return false;
        // The writer lists each landmark once, from its own table.
        if (loaded.m_landmarks.count(name) != 0)
        {
            LogError(L"World map: the landmark '%s' is saved twice.", name);
            return false;
        }
        loaded.m_landmarks[name] = coords;
    }

    uint32_t width = archive.ReadUInt32();
    uint32_t height = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // The product is formed in 64 bits and compared with what the archive can still hold before
    // the grid is allocated. A grid of 100 x 50 needs at least 5000 * 42 = 210000 bytes. The sides
    // are also held to the int32 range, because ResizeGrid takes signed values.
    uint64_t cells = static_cast<uint64_t>(width) * height;
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu ||
        cells * static_cast<uint64_t>(MinAreaRecordBytes) > static_cast<uint64_t>(BytesLeft(archive)))
    {
        LogError(L"World map: a grid of %u x %u areas does not fit in the %d bytes left.", width, height,
                 static_cast<int32_t>(BytesLeft(archive)));
        return false;
    }
    loaded.ResizeGrid(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (cells > 0 && loaded.m_grid.size() != cells)
        return false;
    for (AreaInfo& area : loaded.m_grid)
    {
        ReadAreaInfo(archive, area);
        if (archive.GetStatus() != ArchiveOk || !WorldMapAreaTextsFit(area))
            return false;
    }
    // The lists are not saved; they follow from the layer each record has just been given.
    loaded.RebuildLayerLists();

    uint32_t specials = 0;
    if (!ReadCount(archive, MinAreaRecordBytes, specials, L"special areas"))
        return false;
    for (uint32_t i = 0; i < specials; ++i)
    {
        AreaInfo* area = ENGINE_NEW AreaInfo();
        if (!area)
            return false;
        ReadAreaInfo(archive, *area);
        if (archive.GetStatus() != ArchiveOk || !WorldMapAreaTextsFit(*area))
        {
            // The record belongs to no map yet at this point, so it has to be deleted by hand.
            delete area;
            return false;
        }
        // Copied because AddSpecialArea deletes a duplicate record, and the name is still needed
        // for the message.
        std::wstring name = area->areaName;
        if (!loaded.AddSpecialArea(area))
        {
            LogError(L"World map: the special area '%s' is saved twice.", name);
            return false;
        }
    }

    archive.ReadWString(loaded.m_currentSpecialArea);
    loaded.m_currentCoords.x = archive.ReadInt32();
    loaded.m_currentCoords.y = archive.ReadInt32();
    loaded.m_startHereAssigned = archive.ReadInt8() == 1;
    // The field was added at the chunk's end, so for an older archive reading simply stops before
    // it.
    if (archive.GetVersion() >= FirstArchiveVersionWithGasDepth)
        loaded.m_maxGasDepth = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World map: the chunk ends early.");
        return false;
    }

    // The current area must name a record; a map never generated (no cells, no special
    // areas) is the one exception, at the coordinates it had when it was written.
    bool emptyMap = loaded.m_grid.empty() && loaded.m_specialAreas.empty() && loaded.m_currentSpecialArea.empty();
    if (!loaded.m_currentSpecialArea.empty())
    {
        if (!loaded.GetSpecialArea(loaded.m_currentSpecialArea))
        {
            LogError(L"World map: the current special area '%s' does not exist.", loaded.m_currentSpecialArea);
            return false;
        }
    }
    else if (!emptyMap && !loaded.IsInGrid(loaded.m_currentCoords))
    {
        LogError(L"World map: the current area (%d, %d) is outside the %d x %d grid.", loaded.m_currentCoords.x,
                 loaded.m_currentCoords.y, loaded.m_width, loaded.m_height);
        return false;
    }

    // The former contents move into the local map and are freed with it, special areas included.
    // Pointers to areas obtained before a successful load are therefore dangling afterwards.
    Swap(loaded);
    return true;
}

void WorldMap::Swap(WorldMap& other)
{
    std::swap(m_worldSeed, other.m_worldSeed);
    m_landmarks.swap(other.m_landmarks);
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    // Vector swaps keep the element addresses, so the layer lists stay valid.
    m_grid.swap(other.m_grid);
    for (int32_t i = 0; i < LayerCount; ++i)
        m_layerAreas[i].swap(other.m_layerAreas[i]);
    m_specialAreas.swap(other.m_specialAreas);
    m_currentSpecialArea.swap(other.m_currentSpecialArea);
    std::swap(m_currentCoords, other.m_currentCoords);
    std::swap(m_startHereAssigned, other.m_startHereAssigned);
    std::swap(m_maxGasDepth, other.m_maxGasDepth);
}

AreaInfo::AreaInfo(ScriptTableAccessor& table)
{
    // Reads one entry of the configuration's SpecialAreas list. These areas stand outside the
    // grid, so they get the special coordinates, and ComputeDangerLevels, which walks the grid
    // only, leaves the danger and town distance given here as they are.
    layerType = LayerTypeFromName(table.GetString("layerType", "", true));
    areaFile = table.GetWString("areaFile", L"", true);
    areaName = table.GetWString("areaName", L"", true);
    areaType = table.GetInt("areaType", 0, true);
    landmarkType = LandmarkTypeFromName(table.GetString("landmarkType", "", true));
    visited = table.GetBool("visisted", false, false);
    isQuestDestination = table.GetBool("isQuestDestination", true, true);
    dangerPercent = table.GetFloat("dangerPercent", 1.0f, true);
    minDistFromTown = table.GetFloat("minDistFromTown", 3.4028235e38f, true);
    displayName = table.GetWString("displayName", L"", true);
    coords = SpecialAreaCoords;
}

namespace
{
// The list under the key as a sequence of its elements; calls visit with the accessor of
// each element that is a table, and notTable for the others.
template <typename Visit, typename NotTable>
void ForEachListEntry(ScriptTableAccessor& parent, const char* key, Visit visit, NotTable notTable)
{
    // A missing list calls neither callback, so a layer without entries needs no special
    // treatment.
    ScriptTableAccessor list;
    if (parent.GetTable(key, list))
        list.ForEachTableEntry(visit, notTable);
}

// The layer of a map cell character: '0'..'9' are 0..9, 'A'..'J' 10..19; -1 otherwise.
int32_t LayerOfCell(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'J')
        return 10 + (c - 'A');
    return -1;
}
} // namespace

void WorldMap::Generate(const wchar_t* configPath)
{
    Reset();
    ScriptSpace space;
    // Must run before the configuration, which can then write area types as AreaFileType.Text and
    // the like.
    space.RunString("AreaFileType = { Generated = 0, Text = 1, Binary = 2 }");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
        ASSERT(false, L"Could not access environment");
    space.RunFile(configPath);

    int32_t seed = globals.GetInt("WorldSeed", -1, false);
    // A seed of -1 has the same effect as leaving it out: the clock picks one. The chosen value is
    // kept in m_worldSeed and goes into the save.
    if (seed == -1)
        seed = static_cast<int32_t>(Platform::GetMilliseconds());
    m_worldSeed = seed;
    RandomSeed(static_cast<uint32_t>(seed));

    // The order counts: landmarks are placed on the cells and layer lists of the grid, and the
    // danger levels need the towns among those landmarks. The steps also draw random numbers in
    // turn, so reordering them would change the world a seed gives.
    BuildAreaGrid(globals);
    PlaceLayerLandmarks(globals);
    LoadSpecialAreas(globals);
    ComputeDangerLevels(globals);

    if (m_grid.empty())
    {
        LogError(L"The world map has no areas: %s", configPath ? configPath : L"");
        m_currentCoords = InvalidAreaCoords;
    }
    else if (!IsInGrid(m_currentCoords))
    {
        // Reached when no landmark set a start and the position from before is not on the new
        // grid.
        m_currentCoords = AreaCoords(0, 0);
    }
}

void WorldMap::BuildAreaGrid(ScriptTableAccessor& globals)
{
    if (!globals.IsTable("LayerAreaGenerationFiles"))
    {
        ASSERT(false, L"LayerAreaGenerationFiles table missing from WorldMap config file.");
        return;
    }
    // One weighted choice of area files per layer, filled here and drawn from once for each cell
    // of that layer below.
    RandomSelector<std::wstring> selectors[LayerCount];
    {
        ScriptTableAccessor files;
        globals.GetTable("LayerAreaGenerationFiles", files);
        for (int32_t layer = 0; layer < LayerCount; ++layer)
        {
            RandomSelector<std::wstring>& selector = selectors[layer];
            ForEachListEntry(
                files, LayerTypeToName(layer).c_str(),
                [&selector](ScriptTableAccessor& entry) {
                    selector.AddSelection(entry.GetWString("fileName", L"", true), entry.GetFloat("weight", 0.0f, true));
                },
                [] { ASSERT(false, L"Error getting selectorTable"); });
            selector.UpdateProbabilities();
        }
    }

    m_maxGasDepth = globals.GetInt("maxGasDepth", 0, true);
    int32_t width = globals.GetInt("mapWidth", 0, true);
    int32_t height = globals.GetInt("mapHeight", 0, true);
    // The product is taken in 64 bits so that two large sides cannot overflow past the MaxCells
    // limit. A refused size becomes 0 x 0, and the cell loops below then do nothing.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > MaxCells)
    {
        LogError(L"Invalid world map size: %d x %d", width, height);
        width = 0;
        height = 0;
    }
    ResizeGrid(width, height);
    std::string cells = globals.GetString("mapCells", "", true);
    const int64_t expected = static_cast<int64_t>(width) * height;
    if (static_cast<int64_t>(cells.size()) != expected)
        ASSERT(false, L"The number of map cells does not match the map cell string length.  (%d vs %d)",
               static_cast<int32_t>(expected), static_cast<int32_t>(cells.size()));

    for (int32_t r = 0; r < height; ++r)
        for (int32_t x = 0; x < width; ++x)
        {
            // The text lists the top row first while y grows upwards, so the rows are turned over.
            // In a 4 x 3 map, character 0 is (0, 2), character 5 is (1, 1) and character 11 is (3,
            // 0).
            AreaCoords coords(x, height - 1 - r);
            AreaInfo* area = GetAreaInfo(coords);
            area->areaName = MakeAreaName(coords);
            size_t index = static_cast<size_t>(r) * width + x;
            // Cells past the end of a short string stay without a layer.
            if (index >= cells.size())
                continue;
            char c = cells[index];
            int32_t layer = LayerOfCell(c);
            // An unknown character is reported and its cell keeps its name but gets no layer, no
            // file and no place in a layer list.
            if (layer < 0)
            {
                ASSERT(false, L"Invalid cell character: '%c' (%d)", static_cast<wchar_t>(static_cast<unsigned char>(c)),
                       static_cast<int32_t>(static_cast<unsigned char>(c)));
                continue;
            }
            area->layerType = layer;
            area->areaFile = selectors[layer].Select();
            area->areaType = 0;
            m_layerAreas[layer].push_back(area);
        }
}

void WorldMap::PlaceLayerLandmarks(ScriptTableAccessor& globals)
{
    ScriptTableAccessor layers;
    // The table is optional; without it the map simply has no landmarks.
    if (!globals.GetTable("LayerLandmarkGeneration", layers))
        return;
    // Earlier layers and entries choose first, and the cells they take are closed to the later
    // ones.
    for (int32_t layer = 0; layer < LayerCount; ++layer)
        ForEachListEntry(
            layers, LayerTypeToName(layer).c_str(), [this, layer](ScriptTableAccessor& entry) { PlaceLandmark(entry, layer); },
            [] {});
}

void WorldMap::PlaceLandmark(ScriptTableAccessor& entry, int32_t layer)
{
    std::wstring areaName = entry.GetWString("areaName", L"", true);
    std::wstring displayName = entry.GetWString("displayName", areaName, false);
    std::wstring areaFile = entry.GetWString("areaFile", L"", true);
    int32_t areaType = entry.GetInt("areaType", 0, true);
    int32_t landmarkType = LandmarkTypeFromName(entry.GetString("landmarkType", "", true));
    int32_t minCount = entry.GetInt("minCount", 0, true);
    int32_t maxCount = entry.GetInt("maxCount", 0, true);
    bool startVisited = entry.GetBool("startVisited", false, false);
    bool startHere = entry.GetBool("startHere", false, false);

    bool hasBounds = false;
    AreaCoords lower;
    AreaCoords upper;
    {
        ScriptTableAccessor bounds;
        if (entry.GetTable("bounds", bounds))
        {
            lower = bounds.GetIntVector2("lower", IntVector2(0, 0), true);
            upper = bounds.GetIntVector2("upper", IntVector2(0, 0), true);
            // Both corners belong to the rectangle. Bounds that are reversed or leave the grid are
            // reported and ignored, and the entry then chooses from its layer as if it had none.
            hasBounds = IsInGrid(lower) && IsInGrid(upper) && lower.x <= upper.x && lower.y <= upper.y;
            if (!hasBounds)
                ASSERT(false, L"Invalid landmark bounds: min (%d, %d), max(%d, %d)", lower.x, lower.y, upper.x, upper.y);
        }
    }

    // A range that is empty or negative would divide by zero: the data is reported and the
    // fewest copies are placed.
    if (minCount < 0)
        minCount = 0;
    if (maxCount < minCount)
    {
        LogError(L"Invalid landmark counts for %s: min %d, max %d", displayName, minCount, maxCount);
        maxCount = minCount;
    }
    int32_t count = minCount;
    // The added 1 makes the maximum reachable: with 2 and 5 the remainder of 4 is 0 to 3, giving 2
    // to 5 copies. Equal limits draw no random number.
    if (maxCount != minCount)
        count = minCount + static_cast<int32_t>(static_cast<uint32_t>(RandomNext()) %
                                                static_cast<uint32_t>(maxCount - minCount + 1));

    Vector<AreaInfo*> candidates;
    if (hasBounds)
    {
        // Within bounds every cell is a candidate, whatever its layer.
        for (int32_t y = lower.y; y <= upper.y; ++y)
            for (int32_t x = lower.x; x <= upper.x; ++x)
                candidates.push_back(GetAreaInfo(AreaCoords(x, y)));
    }
    else
    {
        // A copy, so the shuffle below does not disturb the layer's own list.
        candidates = m_layerAreas[layer];
    }
    if (candidates.empty())
        return;

    const size_t n = candidates.size();
    // Shuffles by swapping each position with a random one from itself onwards; with 4 candidates,
    // position 1 swaps with 1, 2 or 3. The last needs no draw. Taking cells from the front
    // afterwards gives a random choice without repeats.
    for (size_t i = 0; i + 1 < n; ++i)
    {
        size_t j = i + static_cast<size_t>(static_cast<uint32_t>(RandomNext()) % static_cast<uint32_t>(n - i));
        std::swap(candidates[i], candidates[j]);
    }

    int32_t placed = 0;
    for (AreaInfo* area : candidates)
    {
        if (placed >= count)
            break;
        // A cell carries one landmark at most, so a taken one is passed over without counting as
        // placed.
        if (area->landmarkType != NoLandmark)
            continue;
        area->landmarkType = landmarkType;
        area->areaName = areaName;
        area->areaType = areaType;
        area->areaFile = areaFile;
        area->displayName = displayName;
        area->visited = startVisited;
        // The table is keyed by name and all copies share one, so with several copies it holds the
        // coordinates of the last one placed.
        m_landmarks[areaName] = area->coords;
        ++placed;
        if (startHere)
        {
            if (m_startHereAssigned)
            {
                ASSERT(false, L"Multiple startHere landmarks assigned. Only the first one will be used.");
            }
            else
            {
                m_startHereAssigned = true;
                // Also marks the cell visited, even when startVisited is false, so it must come
                // after the assignment above.
                SetCurrentArea(area->coords);
            }
        }
    }
    // Fewer free candidates than copies is reported, and the copies already placed stay.
    if (placed < count)
        ASSERT(false, L"Could not place all landmarks of type %s", displayName);
}

void WorldMap::LoadSpecialAreas(ScriptTableAccessor& globals)
{
    ForEachListEntry(
        globals, "SpecialAreas",
        [this](ScriptTableAccessor& entry) {
            AreaInfo* area = ENGINE_NEW AreaInfo(entry);
            if (!area)
                return;
            // Here the later of two entries with the same name replaces the earlier one, the
            // opposite of AddSpecialArea. The old record is deleted before its entry goes, since
            // the map holds only a pointer.
            auto found = m_specialAreas.find(area->areaName);
            if (found != m_specialAreas.end())
            {
                delete found->second;
                m_specialAreas.erase(found);
            }
            m_specialAreas[area->areaName] = area;
        },
        [] {});
}

void WorldMap::ComputeDangerLevels(ScriptTableAccessor& globals)
{
    float maxDistance = globals.GetFloat("maxDangerTownDist", 1.0f, true);
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the distance is divided by this below.
    if (!(maxDistance > 0.0f))
    {
        LogError(L"maxDangerTownDist must be above 0; 1 is used.");
        maxDistance = 1.0f;
    }
    for (const AreaInfo& town : m_grid)
    {
        if (town.landmarkType != TownLandmark)
            continue;
        // Keeps the smallest distance over all towns, so a town's own cell ends at 0.
        for (AreaInfo& area : m_grid)
            area.minDistFromTown = std::min(area.minDistFromTown, Distance(town.coords, area.coords));
    }
    // Danger grows in proportion to the distance from the nearest town and stops at 1: with a
    // maximum of 20, a distance of 5 gives 0.25 and one of 30 gives 1.
    for (AreaInfo& area : m_grid)
        area.dangerPercent = std::max(0.0f, std::min(1.0f, area.minDistFromTown / maxDistance));
}
