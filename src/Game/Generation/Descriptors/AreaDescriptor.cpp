/*
 * Turns an area's Lua file into a plain record of values. The constructor with a path runs the
 * file in a script space of its own, wraps the resulting globals in an accessor and passes them to
 * Load, which copies out one value after another. Nested tables go to the Load of the part they
 * describe: startup script, noise descriptors and dungeon settings. After that the record holds no
 * link to Lua. Keys read with true as their last argument are reported when missing, the others
 * fall back quietly.
 */
#include "Game/Generation/Descriptors/AreaDescriptor.h"

#include "Core/Assert.h"
#include "Engine/Timer/SystemTime.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// A stamp list: entries {stampFile, selectionWeight} in order, then the cumulative
// probabilities.
void ReadStampList(ScriptTableAccessor& globals, const char* key, RandomSelector<std::wstring>& selector)
{
    // Without the key the selector is left exactly as it was.
    ScriptTableAccessor list;
    if (!globals.GetTable(key, list))
        return;
    list.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const std::wstring file = entry.GetWString("stampFile", L"", true);
            // An entry that leaves out its weight is reported but still takes part, with weight 1.
            const float weight = entry.GetFloat("selectionWeight", 1.0f, true);
            selector.AddSelection(file, weight);
        },
        []() { LogError(L"Error getting stamp selection table"); });
    // Done once after the last entry, because each further weight changes the share of all the
    // earlier ones.
    selector.UpdateProbabilities();
}
} // namespace

AreaDescriptor::AreaDescriptor() : m_primaryBlockType(IslandRock1Type), m_startupScript("")
{
}

// Delegating first means that each early return leaves a complete default record, with only the
// path added.
AreaDescriptor::AreaDescriptor(const std::wstring& path) : AreaDescriptor()
{
    m_filePath = path;
    // Declared before globals and therefore destroyed after it, so the accessor does not outlive
    // the script state it reads.
    ScriptSpace space;
    if (!space.RunFile(path))
        return;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }
    Load(globals, path);
}

// Absent keys mostly get the literal fallbacks below, not the values the record holds now. Stamps
// and object spawners are added to those already present, so a second Load on the same record
// extends these lists.
void AreaDescriptor::Load(ScriptTableAccessor& globals, const std::wstring& path)
{
    m_filePath = path;

    // Without this key the block type keeps its present value, which is IslandRock1Type in a fresh
    // record.
    const std::string primary = globals.GetString("primaryBlockType", "", false);
    if (!primary.empty())
        m_primaryBlockType = StringToBlockType(primary.c_str());
    m_useTimeBasedSeed = globals.GetBool("useTimeBasedSeed", false, false);
    // The mask keeps the low 31 bits, so the seed is never negative: 0x80000005 becomes 5. The
    // file's own seed is not read in this case, so its absence is not reported.
    if (m_useTimeBasedSeed)
        m_seed = static_cast<int32_t>(GetSystemTimeMilliseconds() & 0x7FFFFFFFu);
    else
        m_seed = globals.GetInt("seed", 0, true);
    m_worldMaxTilesX = globals.GetInt("worldMaxTilesX", 64, true);
    m_worldMaxTilesY = globals.GetInt("worldMaxTilesY", 64, true);
    m_numEmptyBorderTiles = globals.GetInt("numEmptyBorderTiles", 10, true);
    m_cellsPerTile = globals.GetInt("cellsPerTile", 10, true);
    m_islandPositionVariance = globals.GetFloat("islandPositionVariance", 8.0f, true);
    m_caveTileSize = globals.GetFloat("caveTileSize", 5.0f, true);
    m_cavePositionVariance = globals.GetFloat("cavePositionVariance", 3.5f, true);
    m_cavePlacementCutoff = globals.GetFloat("cavePlacementCutoff", 0.4f, true);
    m_caveTilePower = globals.GetFloat("caveTilePower", 10.0f, true);
    m_minCaveCutoutRadius = globals.GetFloat("minCaveCutoutRadius", 3.0f, true);
    m_maxCaveCutoutRadius = globals.GetFloat("maxCaveCutoutRadius", 7.0f, true);
    m_maxTunnelLength = globals.GetInt("maxTunnelLength", 100, true);
    m_maxTunnels = globals.GetFloat("maxTunnels", 20.0f, true);
    m_minTunnels = globals.GetFloat("minTunnels", 0.0f, true);
    m_volumeForMinTunnels = globals.GetFloat("volumeForMinTunnels", 16.0f, true);
    m_volumeForMaxTunnels = globals.GetFloat("volumeForMaxTunnels", 5000.0f, true);
    m_boundarySize = globals.GetIntVector2("boundarySize", IntVector2(0, 0), true);
    m_backgroundScrollVel = globals.GetVector2("backgroundScrollVel", Vector2(0.0f, 0.0f), false);
    m_windVelocity = globals.GetVector3("windVelocity", Vector3(0.0f, 0.0f, 0.0f), false);
    m_windForce = globals.GetFloat("windForce", 0.0f, false);
    m_gasType = StringToGasType(globals.GetWString("gasType", L"None", false));
    // The default constructor leaves the material names empty; the default materials come in only
    // through these fallbacks.
    m_gasDisplayMaterial = globals.GetWString("gasDisplayMaterial", DefaultGasDisplayMaterial, false);
    m_gasRenderMaterial = globals.GetWString("gasRenderMaterial", DefaultGasRenderMaterial, false);
    m_skyTintMaterial = globals.GetWString("skyTintMaterial", DefaultSkyTintMaterial, false);
    ReadStampList(globals, "middleStamps", m_middleStamps);
    ReadStampList(globals, "topStamps", m_topStamps);
    ReadStampList(globals, "groundStamps", m_groundStamps);
    m_sky = globals.GetWString("sky", L"", true);
    m_npcPlacement = globals.GetWString("npcPlacement", L"", false);
    m_objectPlacement = globals.GetWString("objectPlacement", L"", false);
    m_backgroundObjectPlacement = globals.GetWString("backgroundObjectPlacement", L"", true);
    m_dirtPlacement = globals.GetWString("dirtPlacement", L"", true);
    m_orePlacement = globals.GetWString("orePlacement", L"", true);
    m_surfaceOrePlacement = globals.GetWString("surfaceOrePlacement", L"", true);
    m_gameDirection = globals.GetWString("gameDirection", L"", false);
    m_areaName = globals.GetWString("areaName", L"", false);
    m_townArea = globals.GetBool("townArea", false, false);
    m_ruinArea = globals.GetBool("ruinArea", false, false);

    {
        ScriptTableAccessor startup;
        if (globals.GetTable("StartupScript", startup))
            m_startupScript.Load(startup);
    }
    {
        // The first noise table is required: without it an error is logged and the values already
        // in the descriptor stay.
        ScriptTableAccessor noise;
        if (globals.GetTable("noiseDescriptor1", noise))
            m_noiseDescriptor1.Load(noise);
        else
            LogError(L"Noise descriptor1 not defined");
    }
    {
        ScriptTableAccessor noise;
        if (globals.GetTable("noiseDescriptor2", noise))
        {
            m_noiseDescriptor2.Load(noise);
            // Set only after a table was read, so a reader can tell a second descriptor from the
            // file from one that merely holds its defaults.
            m_hasNoiseDescriptor2 = true;
        }
    }
    {
        ScriptTableAccessor spawners;
        if (globals.GetTable("objectSpawners", spawners))
        {
            // By position: Lua's order of pairs is not the file's order.
            ScriptTableIterator spawner(spawners, ScriptTableIterator::ListElements);
            while (spawner.Next())
                m_objectSpawners.push_back(spawner.GetWString(std::wstring(), true));
        }
    }
    // A file that names no probability gets 0.25, whereas a record that never went through Load
    // stays at 0.
    m_dungeonProbability = globals.GetFloat("dungeonProbability", 0.25f, false);
    m_allowFloatingDungeon = globals.GetBool("allowFloatingDungeon", false, false);
    {
        ScriptTableAccessor dungeon;
        if (globals.GetTable("dungeonSettings", dungeon))
        {
            // Fresh defaults are the base, so nothing from dungeon settings read earlier into this
            // record carries over.
            const DungeonGenerationSettings defaults;
            m_dungeonSettings.Load(dungeon, defaults);
        }
    }
}
