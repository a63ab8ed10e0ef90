#pragma once
// The in-memory record of one area file ("../Data/Areas/..."): how the area is generated
// (size, island noise, stamps, caves and tunnels, placement files, dungeon) and what it
// holds (gas, wind, sky, town flag, startup script). The world area keeps a copy; world
// generation reads it.
//
//   AreaDescriptor descriptor(L"../Data/Areas/Town.lua");   // failures logged, defaults kept
//   area->InitFromDescriptor(descriptor);
//
// The record is a plain value: copies are member-wise and independent.

#include "Core/Math/IntVector2.h"
#include "Core/Math/RandomSelector.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/Generation/Descriptors/AreaNoiseDescriptor.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class AreaDescriptor
{
public:
    // What a read file gives for the materials when it names none.
    static constexpr const wchar_t* DefaultGasDisplayMaterial = L"../Data/Materials/FullScreenTexture.lua";
    static constexpr const wchar_t* DefaultGasRenderMaterial = L"../Data/Materials/GasMaterial.lua";
    static constexpr const wchar_t* DefaultSkyTintMaterial = L"../Data/Materials/SkyTintMaterial.lua";

    // The default record (no file).
    AreaDescriptor();
    // Reads the area file at path over the default record.
    explicit AreaDescriptor(const std::wstring& path);
    virtual ~AreaDescriptor() {}

    // Reads an area file's globals over the current values (the path is only recorded).
    void Load(ScriptTableAccessor& globals, const std::wstring& path);

    const std::wstring& GetFilePath() const { return m_filePath; }
    uint8_t GetPrimaryBlockType() const { return m_primaryBlockType; }
    int32_t GetSeed() const { return m_seed; }
    int32_t GetWorldMaxTilesX() const { return m_worldMaxTilesX; }
    int32_t GetWorldMaxTilesY() const { return m_worldMaxTilesY; }
    int32_t GetCellsPerTile() const { return m_cellsPerTile; }
    const IntVector2& GetBoundarySize() const { return m_boundarySize; }
    void SetBoundarySize(const IntVector2& size) { m_boundarySize = size; }
    const Vector2& GetBackgroundScrollVel() const { return m_backgroundScrollVel; }
    const Vector3& GetWindVelocity() const { return m_windVelocity; }
    float GetWindForce() const { return m_windForce; }
    int32_t GetGasType() const { return m_gasType; }
    const std::wstring& GetGasDisplayMaterial() const { return m_gasDisplayMaterial; }
    const std::wstring& GetGasRenderMaterial() const { return m_gasRenderMaterial; }
    const std::wstring& GetSkyTintMaterial() const { return m_skyTintMaterial; }
    const std::wstring& GetSky() const { return m_sky; }
    void SetSky(const std::wstring& sky) { m_sky = sky; }
    const std::wstring& GetAreaName() const { return m_areaName; }
    const std::wstring& GetGameDirection() const { return m_gameDirection; }
    const Vector<std::wstring>& GetObjectSpawners() const { return m_objectSpawners; }
    const ScriptedEvent& GetStartupScript() const { return m_startupScript; }
    bool IsTownArea() const { return m_townArea; }
    void SetTownArea(bool town) { m_townArea = town; }
    bool IsRuinArea() const { return m_ruinArea; }
    bool HasNoiseDescriptor2() const { return m_hasNoiseDescriptor2; }
    float GetDungeonProbability() const { return m_dungeonProbability; }
    const DungeonGenerationSettings& GetDungeonSettings() const { return m_dungeonSettings; }

    uint8_t m_primaryBlockType;
    bool m_useTimeBasedSeed = false;
    int32_t m_seed = 0;
    int32_t m_worldMaxTilesX = 64;
    int32_t m_worldMaxTilesY = 64;
    int32_t m_numEmptyBorderTiles = 10;
    int32_t m_cellsPerTile = 10;
    float m_islandPositionVariance = 8.0f;
    float m_caveTileSize = 5.0f;
    float m_cavePositionVariance = 3.5f;
    float m_cavePlacementCutoff = 0.4f;
    float m_caveTilePower = 10.0f;
    float m_minCaveCutoutRadius = 3.0f;
    float m_maxCaveCutoutRadius = 7.0f;
    int32_t m_maxTunnelLength = 100;
    float m_maxTunnels = 20.0f;
    float m_minTunnels = 0.0f;
    float m_volumeForMinTunnels = 16.0f;
    float m_volumeForMaxTunnels = 5000.0f;
    IntVector2 m_boundarySize = IntVector2(0, 0);
    Vector2 m_backgroundScrollVel = Vector2(0.0f, 0.0f);
    Vector3 m_windVelocity = Vector3(0.0f, 0.0f, 0.0f);
    float m_windForce = 0.0f;
    // A GasType value (0 none).
    int32_t m_gasType = 0;
    std::wstring m_gasDisplayMaterial;
    std::wstring m_gasRenderMaterial;
    std::wstring m_skyTintMaterial;
    std::wstring m_sky;
    std::wstring m_npcPlacement;
    std::wstring m_objectPlacement;
    std::wstring m_backgroundObjectPlacement;
    std::wstring m_dirtPlacement;
    std::wstring m_orePlacement;
    std::wstring m_surfaceOrePlacement;
    std::wstring m_filePath;
    Vector<std::wstring> m_objectSpawners;
    std::wstring m_gameDirection;
    std::wstring m_areaName;
    ScriptedEvent m_startupScript;
    bool m_townArea = false;
    bool m_ruinArea = false;
    RandomSelector<std::wstring> m_middleStamps;
    RandomSelector<std::wstring> m_topStamps;
    RandomSelector<std::wstring> m_groundStamps;
    AreaNoiseDescriptor m_noiseDescriptor1;
    AreaNoiseDescriptor m_noiseDescriptor2;
    bool m_hasNoiseDescriptor2 = false;
    float m_dungeonProbability = 0.0f;
    bool m_allowFloatingDungeon = false;
    DungeonGenerationSettings m_dungeonSettings;
};
