#pragma once
// The gas of a block grid: its gas grid (owned; none until one is made) and whether the
// gas is on. While it is on, the grid's update steps the gas grid, unless play is paused;
// a gas grid that is off keeps its amounts. The grid owns one; callers reach it through
// BlockGridObject::GetGas.
//
//   grid->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);   // through the grid:
//   grid->GetGas().SetEnabled(true);                              // subclasses add to it
//   if (GasGrid* gas = grid->GetGas().GetGrid()) ...

#include <cstdint>

class BlockGridObject;
class GasGrid;

class BlockGridGas
{
public:
    explicit BlockGridGas(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridGas(const BlockGridGas&) = delete;
    BlockGridGas& operator=(const BlockGridGas&) = delete;
    ~BlockGridGas();

    // Replaces the gas grid with a new one of the gas type over the grid's cells, its
    // strength clamped to 0..1, starting at initialLevel and moving toward targetLevel at
    // levelRate per second. While the grid's archive reads a saved gas grid, the new one's
    // cells are left for that record to fill. The grid's CreateGasGrid calls it.
    void Create(float strength, int32_t gasType, float initialLevel, float targetLevel, float levelRate);
    // Deletes the gas grid; the on flag stays as it is.
    void Delete();
    GasGrid* GetGrid() const { return m_gasGrid; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // One step of the gas grid while the gas is on and play is not paused.
    void Step(float dt);

private:
    BlockGridObject& m_grid;
    GasGrid* m_gasGrid = nullptr;
    bool m_enabled = false;
};
