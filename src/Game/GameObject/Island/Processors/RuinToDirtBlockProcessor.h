#pragma once
// Ruins decay into a block type: ruin blocks and other placed blocks turn into growType,
// now and then on their own (isolatedChance) and more often next to growType or
// partnerType (spreadChance); ruin placeables touching the spread type are worn down.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class RuinToDirtBlockProcessor : public BlockProcessor
{
public:
    RuinToDirtBlockProcessor() : BlockProcessor(BlockProcessor_RuinToDirt) {}
    RuinToDirtBlockProcessor(uint8_t growType, uint8_t partnerType, float isolatedChance, float spreadChance)
        : BlockProcessor(BlockProcessor_RuinToDirt), m_growType(growType), m_partnerType(partnerType),
          m_isolatedChance(isolatedChance), m_spreadChance(spreadChance)
    {
    }

    // Placeable cells: the ruin placeable rule. Player-built and empty cells are left
    // alone; a ruin block, any type below the generated island types, or the two spread
    // types may convert: true when it did.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // uint8 growType, uint8 partnerType, float32 isolatedChance, float32 spreadChance.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    uint8_t GetGrowType() const { return m_growType; }
    uint8_t GetPartnerType() const { return m_partnerType; }
    float GetIsolatedChance() const { return m_isolatedChance; }
    float GetSpreadChance() const { return m_spreadChance; }

private:
    uint8_t m_growType = 0;
    uint8_t m_partnerType = 0;
    float m_isolatedChance = 0.0f;
    float m_spreadChance = 0.0f;
};
