#pragma once
// Lays a skin of one block type (dirt, sand) over the top surfaces of a new area's
// islands, a few blocks deep with a smoothly varying depth. A skin of a type that
// crumbles always rests on rock: where it would hang over air its lowest block becomes
// rock.
//
//   SurfaceBlockPlacer placer(L"../Data/Areas/Placement/DirtPlacement.lua");
//   placer.Apply(area, world);

#include "Core/STL/STLTypes.h"
#include "Core/Math/IntVector2.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class SharedBlockInfo;

class SurfaceBlockPlacer
{
public:
    explicit SurfaceBlockPlacer(const std::wstring& file);
    virtual ~SurfaceBlockPlacer() {}

    void Apply(BlockGridObject* area, GameWorld* world) const;

    uint8_t GetBlockType() const { return m_blockType; }
    int32_t GetMaxBlockDepth() const { return m_maxBlockDepth; }
    int32_t GetHeightVariation() const { return m_groundSectionHeightVariation; }

    // Solid and intact, in the top row or under a sky cell (empty, not island).
    static bool IsTopSurfaceCell(const BlockGridObject& area, int32_t x, int32_t y);
    // When the type crumbles and the cell below (x, row) is not an intact solid block,
    // the cell becomes rock (IslandRock1Type on an empty background); true when it did.
    static bool GiveSupport(BlockGridObject& area, GameWorld& world, const SharedBlockInfo& type, int32_t x,
                            int32_t row);

private:
    // The ground section from (x, y): one top surface cell a column, the start, then
    // those to its left, then those to its right.
    void CollectSection(const BlockGridObject& area, int32_t x, int32_t y, Vector<uint8_t>& visited,
                        Vector<IntVector2>& section) const;
    void FillColumn(BlockGridObject& area, GameWorld& world, const SharedBlockInfo& info, int32_t x, int32_t y,
                    int32_t depth) const;

    uint8_t m_blockType;
    int32_t m_maxBlockDepth = 1;
    int32_t m_groundSectionHeightVariation = 2;
};
