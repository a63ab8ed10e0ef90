#pragma once
// Scatters clusters of ore through the rock of a new area's islands: small noise blobs
// around randomly chosen rock cells, turning the cells of the replaced type under the
// blob into the ore type.
//
//   OreClusterPlacer placer(L"../Data/Areas/Placement/OrePlacement.lua", world);
//   placer.Apply(world, area, islandBoxes);

#include "Core/Math/AABB.h"
#include "Core/Math/RandomSelector.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class ScriptTableAccessor;
class SharedBlockInfo;

// One entry of the cluster list.
struct OreClusterInfo
{
    virtual ~OreClusterInfo() {}

    // The ore type's record; null when "blockType" has none (the entry then places
    // nothing).
    const SharedBlockInfo* sharedInfo = nullptr;
    float placementWeight = 1.0f;
    int32_t clusterSize = 10;
    float noisePower = 1.0f;
    float noiseCutoff = 0.5f;
    float hitPointPercent = 1.0f;
};

class OreClusterPlacer
{
public:
    typedef RandomSelector<OreClusterInfo*> ClusterList;

    // Bounds of the file's values.
    static constexpr int32_t MaxClusterSize = 64;
    static constexpr float MaxClustersPerRockBlock = 0.05f;

    OreClusterPlacer(const std::wstring& file, GameWorld* world);
    virtual ~OreClusterPlacer();

    // Every island box in order gets its clusters.
    void Apply(GameWorld* world, BlockGridObject* area, const Vector<AABB>& islandBoxes) const;
    // One cluster of the entry centred on the cell.
    void PlaceCluster(GameWorld& world, BlockGridObject& area, const OreClusterInfo& entry, int32_t cx,
                      int32_t cy) const;

    float GetClustersPerRockBlock() const { return m_numClustersPerRockBlock; }
    const ClusterList& GetClusters() const { return m_clusters; }
    uint8_t GetClusterCenterBlockType() const { return m_clusterCenterBlockType; }
    uint8_t GetBlockTypeToReplace() const { return m_blockTypeToReplace; }

private:
    OreClusterPlacer(const OreClusterPlacer&) = delete;
    OreClusterPlacer& operator=(const OreClusterPlacer&) = delete;

    float m_numClustersPerRockBlock = 0.0f;
    ClusterList m_clusters;
    uint8_t m_clusterCenterBlockType;
    uint8_t m_blockTypeToReplace;
};
