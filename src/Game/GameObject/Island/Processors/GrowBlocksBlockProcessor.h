#pragma once
// A block type grows through ruins: placed blocks convert to growType (convertChance), and
// open cells next to growType or partnerType emit projectiles made from objectFile
// (spawnChance, more often the more such neighbours they have). Ruin placeables touching
// the type are worn down. Every other cell counts as handled, so loose blocks near the
// player do not crumble while it runs.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

#include <string>

class GrowBlocksBlockProcessor : public BlockProcessor
{
public:
    GrowBlocksBlockProcessor() : BlockProcessor(BlockProcessor_GrowBlocks) {}
    GrowBlocksBlockProcessor(uint8_t growType, uint8_t partnerType, const std::wstring& objectFile,
                             float convertChance, float spawnChance)
        : BlockProcessor(BlockProcessor_GrowBlocks), m_growType(growType), m_partnerType(partnerType),
          m_objectFile(objectFile), m_convertChance(convertChance), m_spawnChance(spawnChance)
    {
    }

    // Placeable cells: the ruin placeable rule. Every other cell: true. An empty cell with
    // n matching cells among above, below, above-right and above-left emits a projectile
    // with chance spawnChance * n / 4; player-built cells and generated island types other
    // than ruins stay; the rest convert with convertChance.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // uint8 growType, uint8 partnerType, wide string objectFile, float32 convertChance,
    // float32 spawnChance.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    uint8_t GetGrowType() const { return m_growType; }
    uint8_t GetPartnerType() const { return m_partnerType; }
    const std::wstring& GetObjectFile() const { return m_objectFile; }
    const std::wstring* GetNamedObjectFile() const override { return &m_objectFile; }
    float GetConvertChance() const { return m_convertChance; }
    float GetSpawnChance() const { return m_spawnChance; }

private:
    // A projectile of objectFile at the cell's centre plus the grid's collision offset,
    // added to the grid's world; nothing when the file gives no projectile.
    void SpawnProjectile(BlockGridObject& grid, const IntVector2& coords) const;

    uint8_t m_growType = 0;
    uint8_t m_partnerType = 0;
    std::wstring m_objectFile;
    float m_convertChance = 0.0f;
    float m_spawnChance = 0.0f;
};
