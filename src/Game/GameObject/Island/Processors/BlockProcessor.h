#pragma once
// A long-running, randomised rewrite of the cells of one block grid (craters healing,
// ruins decaying, meat spreading). A grid holds at most one; the grid drives it: Update
// every frame and ProcessCell for the cells around the camera every 1/30 s.
//
// A processor never ends by itself: it runs until a new one replaces it, or its grid is
// cleared or destroyed. A processor replaced while one of its own operations runs (a
// script started by an object it creates installs another) is deleted by the grid only
// once that operation has returned.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class InputArchive;
class OutputArchive;
class PhysicalObject;
class WorldProjectile;

enum BlockProcessorType : int32_t
{
    BlockProcessor_BlockHeal = 1,
    BlockProcessor_DeformAroundCircle = 2,
    BlockProcessor_Exploding = 3,
    BlockProcessor_GenerateMeatRing = 4,
    BlockProcessor_GrowBlocks = 5,
    BlockProcessor_MeatToDirt = 6,
    BlockProcessor_RandomBlockMove = 7,
    BlockProcessor_RuinToDirt = 8,
    BlockProcessor_RuinToFloorSpikes = 9,
    BlockProcessor_TeleportFlower = 10,
};

class BlockProcessor
{
public:
    explicit BlockProcessor(int32_t type) : m_type(type) {}
    virtual ~BlockProcessor() {}

    int32_t GetType() const { return m_type; }

    // The per-frame step.
    virtual void Update(float dt) { (void)dt; }
    // The per-cell rule. True: the cell was handled this pass, and the grid skips its own
    // crumbling test for it.
    virtual bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) = 0;
    // The kind's state, written and read back in the same order.
    virtual void Serialize(OutputArchive& archive) const { (void)archive; }
    virtual void Unserialize(InputArchive& archive) { (void)archive; }
    // The object file the kind's state names (what it spawns), or null for a kind that
    // names none: a saved one goes through the same check as any object file a save names.
    virtual const std::wstring* GetNamedObjectFile() const { return nullptr; }

    // Shared rules of the kinds.

    // One chance draw: a pseudo-random integer of the program's generator over 32767, a
    // float in [0, 1].
    static float Draw();
    // The cell lies inside the grid and holds no mineable foreground (empty, destroyed,
    // non-solid construction, or a placeable or reserved cell).
    static bool IsFreeCell(const BlockGridObject& grid, const IntVector2& coords);
    // When the cell's placeable index names an existing placeable, it takes a melee hit of
    // 100 physical damage and the result is true; false without a placeable.
    static bool DamagePlaceableAt(BlockGridObject& grid, const IntVector2& coords);
    // A projectile of the object file made by the grid's world at the cell's centre (plus
    // the grid's collision offset) with the world's next id, flying at the velocity, the
    // grid its attacker, and added to the world. Null without a world, when the file gives
    // nothing ("Could not create object:  %s") or no projectile ("Could convert object to
    // specified type:  %s"; the object is discarded).
    static WorldProjectile* SpawnProjectileAt(BlockGridObject& grid, const IntVector2& coords,
                                              const std::wstring& objectFile, const Vector3& velocity);

private:
    BlockProcessor(const BlockProcessor&) = delete;
    BlockProcessor& operator=(const BlockProcessor&) = delete;

    int32_t m_type;
};

// An empty processor of the type, in its default state, for loading (its Unserialize fills
// it in). Any other type logs "Failed to create BlockProccessor, invalid type." and gives
// null.
BlockProcessor* CreateBlockProcessor(int32_t type);
