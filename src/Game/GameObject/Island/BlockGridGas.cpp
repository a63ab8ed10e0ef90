#include "Game/GameObject/Island/BlockGridGas.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/World/PlayControl.h"

BlockGridGas::~BlockGridGas()
{
    Delete();
}

void BlockGridGas::Create(float strength, int32_t gasType, float initialLevel, float targetLevel, float levelRate)
{
    Delete();
    // While a saved gas grid is read, its cells come from the record (or from the gas
    // grid itself when it refuses the record): the grid is not filled first.
    if (m_grid.GetGridArchive().IsReadingGasGrid())
        m_gasGrid = ENGINE_NEW GasGrid(&m_grid, gasType, initialLevel, targetLevel, levelRate, GasGrid::ToBeLoaded());
    else
        m_gasGrid = ENGINE_NEW GasGrid(&m_grid, gasType, initialLevel, targetLevel, levelRate);
    if (m_gasGrid)
        m_gasGrid->SetStrength(strength);
}

void BlockGridGas::Delete()
{
    delete m_gasGrid;
    m_gasGrid = nullptr;
}

void BlockGridGas::Step(float dt)
{
    if (m_enabled && m_gasGrid && !PlayControl::IsPlayPaused())
        m_gasGrid->Step(dt);
}
