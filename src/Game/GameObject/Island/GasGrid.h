#pragma once
// The gas that fills deep caves: one amount per cell, 0 (clean air) to 1 (full gas), on a
// lattice that covers the owning block grid plus a margin on every side. Gas cell (x, y)
// lies over block cell (x - margin.x, y - margin.y).
//
// Each step only the cells within 25 cells of the camera's view are simulated: every cell
// relaxes toward the average of its open neighbours, cells open to the sky are pulled
// toward the ambient level, solid blocks hold no gas, and a smoothed display amount per
// cell follows the amount for the gas texture. Two cell buffers are swapped every step, so
// a step is one pass that reads one buffer and writes the other.
//
// The amounts other code reads are those of the current buffer.

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/Containers/StaticArray2D.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class InputArchive;
class OutputArchive;

enum GasType : int32_t
{
    GasType_None = 0,
    GasType_Mist = 1,
    GasType_Poison = 2,
};

// "None", "Mist" or "Poison", matched exactly; anything else logs "Type not found for: %s"
// and gives None.
GasType StringToGasType(const std::wstring& name);

enum GasCellKind : int32_t
{
    // Open to the sky: pulled toward the ambient level.
    GasOpen = 0,
    // Behind a background, a support or island ground.
    GasEnclosed = 1,
    // Treated as enclosed.
    GasEnclosedOther = 2,
    // A solid block: no gas.
    GasBlocked = 3,
};

// Stored raw (12 bytes) in archives; the three pad bytes are always written as zeros.
struct GasCell
{
    // -1 in blocked cells.
    float amount = 1.0f;
    int32_t kind = GasOpen;
    // A locked cell neither gives nor keeps its own amount.
    uint8_t locked = 0;
    uint8_t pad[3] = {0, 0, 0};
};
static_assert(sizeof(GasCell) == 12, "GasCell must be 12 bytes");

struct GasDisplayCell
{
    // The smoothed amount that is drawn.
    float displayAmount = 1.0f;
    // Whether the player may see gas here.
    bool visible = false;
    // Size factor of the cell's hole in the gas texture, 0.75..3.0.
    float holeScale = 1.0f;
};

class GasGrid
{
public:
    // The simulated range reaches this many cells beyond the camera's view.
    static constexpr int32_t ActiveRangeMargin = 25;

    // owner is required ("GasGrid created without an owning BlockGridObject"); without one
    // the lattice is empty and stepping does nothing. The margin is the owner's (a world
    // area's boundary size, none for other grids).
    GasGrid(BlockGridObject* owner, int32_t gasType, float initialLevel, float targetLevel, float levelRate);
    // The same grid for a Load that follows at once: the arrays get their size but their
    // fill waits, since a Load that succeeds overwrites every cell. A Load that refuses the
    // record fills them then, so the grid is just what the constructor above makes.
    struct ToBeLoaded
    {
    };
    GasGrid(BlockGridObject* owner, int32_t gasType, float initialLevel, float targetLevel, float levelRate,
            ToBeLoaded);
    ~GasGrid() {}

    void Step(float dt);

    // The gas cell under a world position (rounded down, so a point just left of or below
    // the lattice is never inside); true when it lies in the lattice.
    bool GetCellCoords(IntVector2& cell, const Vector3& position) const;
    Vector3 GetCellCentre(const IntVector2& cell) const;
    // min: the cell of box.min less growMin, not below 0; max (exclusive): the cell of
    // box.max plus growMax, not above the lattice size. True when the range holds a cell.
    bool GetCellRangeForAABB(const AABB& box, int32_t growMax, int32_t growMin, IntVector2& min,
                             IntVector2& max) const;
    // Every cell the box overlaps that is not blocked and holds gas loses amount (never
    // below 0).
    void RemoveGas(const AABB& box, float amount);
    // Fills with full gas every open cell that reaches the outside of the lattice or the
    // grid through open cells (at most 100 passes).
    void FloodFillFromOutside();
    // Restarts the classification of the active range: kind open, unlocked, both buffers
    // equal. The gas renderer calls it after drawing.
    void ResetKinds();
    // Whether one of the 3 x 2 block cells drawn over the gas cell above block (bx, by)
    // (to its left and one row up, where island quads reach) is solid.
    bool HasSolidBlockNear(int32_t bx, int32_t by) const;

    void Save(OutputArchive& archive) const;
    // Refuses (logged, the grid unchanged, the record skipped) a lattice whose size is not
    // the owner's size plus the margin, or a record cut short. Returns whether it loaded.
    bool Load(InputArchive& archive);

    BlockGridObject* GetOwner() const { return m_owner; }
    int32_t GetGasType() const { return m_gasType; }
    float GetStrength() const { return m_strength; }
    void SetStrength(float strength);
    float GetLevel() const { return m_level; }
    void SetLevel(float level) { m_level = level; }
    float GetTargetLevel() const { return m_targetLevel; }
    void SetTargetLevel(float level) { m_targetLevel = level; }
    float GetLevelRate() const { return m_levelRate; }
    void SetLevelRate(float rate) { m_levelRate = rate; }
    const IntVector2& GetMargin() const { return m_margin; }
    const AABB& GetWorldBox() const { return m_worldBox; }
    const IntVector2& GetActiveMin() const { return m_activeMin; }
    const IntVector2& GetActiveMax() const { return m_activeMax; }
    int32_t GetWidth() const { return m_cells[m_current].GetWidth(); }
    int32_t GetHeight() const { return m_cells[m_current].GetHeight(); }
    int32_t GetCurrentBuffer() const { return m_current; }

    // The present state of the cells, and the other buffer (written by the next step).
    StaticArray2D<GasCell>& GetCells() { return m_cells[m_current]; }
    const StaticArray2D<GasCell>& GetCells() const { return m_cells[m_current]; }
    StaticArray2D<GasCell>& GetNextCells() { return m_cells[1 - m_current]; }
    StaticArray2D<GasDisplayCell>& GetDisplay() { return m_display; }
    const StaticArray2D<GasDisplayCell>& GetDisplay() const { return m_display; }
    // The current amount of a cell; 0 outside the lattice.
    float GetAmount(const IntVector2& cell) const;

    // Whether a foreground block lets gas through (empty, platform, support, decorative and
    // the other see-through types).
    static bool IsOpenForeground(uint8_t foreground);

private:
    GasGrid(const GasGrid&) = delete;
    GasGrid& operator=(const GasGrid&) = delete;

    // The whole lattice, narrowed to the camera's view plus ActiveRangeMargin when there is a
    // camera. False when the range is empty.
    bool UpdateActiveRange();
    // Load's work; Load settles a pending fill after it.
    bool ReadRecord(InputArchive& archive);
    static float NewHoleScale();
    // Sizes the lattice to the owner; fills it with the initial level and one hole scale
    // unless the fill is left pending for a Load.
    void Build(float initialLevel, bool fill);
    // The fill the constructor left pending, if any.
    void FillPending();

    BlockGridObject* m_owner;
    int32_t m_gasType;
    float m_strength = 1.0f;
    IntVector2 m_activeMin;
    IntVector2 m_activeMax;
    AABB m_worldBox;
    IntVector2 m_margin;
    float m_level;
    float m_targetLevel;
    float m_levelRate;
    StaticArray2D<GasCell> m_cells[2];
    int32_t m_current = 0;
    StaticArray2D<GasDisplayCell> m_display;
    bool m_fillPending = false;
    float m_pendingLevel = 0.0f;
    float m_pendingHoleScale = 1.0f;
};
