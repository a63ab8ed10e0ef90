#pragma once
// Ruins decay into a block type that sprouts iron spikes: ruin and placed blocks convert
// as with RuinToDirtBlockProcessor, and empty cells standing on growType or partnerType
// grow spikes (spikeChance). Spikes themselves never convert.

#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class RuinToFloorSpikesBlockProcessor : public BlockProcessor
{
public:
    RuinToFloorSpikesBlockProcessor() : BlockProcessor(BlockProcessor_RuinToFloorSpikes) {}
    RuinToFloorSpikesBlockProcessor(uint8_t growType, uint8_t partnerType, float isolatedChance, float spreadChance,
                                    float spikeChance)
        : BlockProcessor(BlockProcessor_RuinToFloorSpikes), m_growType(growType), m_partnerType(partnerType),
          m_isolatedChance(isolatedChance), m_spreadChance(spreadChance), m_spikeChance(spikeChance)
    {
    }

    // Placeable cells: the ruin placeable rule. Player-built cells, spikes and generated
    // island types other than ruins: false. Other cells are handled (true): an empty one
    // may grow spikes, the rest may convert.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // As RuinToDirtBlockProcessor, then float32 spikeChance.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    uint8_t GetGrowType() const { return m_growType; }
    uint8_t GetPartnerType() const { return m_partnerType; }
    float GetIsolatedChance() const { return m_isolatedChance; }
    float GetSpreadChance() const { return m_spreadChance; }
    float GetSpikeChance() const { return m_spikeChance; }

private:
    uint8_t m_growType = 0;
    uint8_t m_partnerType = 0;
    float m_isolatedChance = 0.0f;
    float m_spreadChance = 0.0f;
    float m_spikeChance = 0.0f;
};
