#pragma once
// A flower of platforms grows around a centre cell: an outer ring, an inner ring and four
// petal rings of iron platforms on iron background spread outward at ringRadiusSpeed
// cells per second, and the rest of the flower's disc is emptied onto red stained-glass
// background at backgroundRadiusSpeed. A teleporter is kept placed at a fixed offset from
// the centre: when it disappears, the next frame places a new one.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/Ring.h"

class ScriptTableAccessor;

class TeleportFlowerBlockProcessor : public BlockProcessor
{
public:
    static constexpr int RingCount = 6;
    // The item whose placeable is kept at the centre plus teleporterPlaceOffset.
    static constexpr const wchar_t* TeleporterItemName = L"DreadnaughtTeleporterToExterior";

    // For loading: rings zeroed, the three blocks the empty cell, the speeds and chances at
    // their defaults; Unserialize fills in the rest.
    TeleportFlowerBlockProcessor();
    // Centred on the area's cell under the position, from the description table (every key
    // required: "blockUpdateProb", "ringRadiusSpeed", "backgroundRadiusSpeed",
    // "teleporterPlaceOffset", "ringRadius", "ringThickness", "innerRingRadius",
    // "innerRingThickness").
    TeleportFlowerBlockProcessor(const BlockGridObject& area, const Vector3& position,
                                 ScriptTableAccessor& description);

    // Grows the ring and background radii (kept within ring 0's radius plus thickness),
    // then keeps the teleporter on the current area.
    void Update(float dt) override;
    // Placeable cells: the teleporter's cells take the fill background; another placeable
    // inside ring 0's circle breaks. Other cells, now and then (blockUpdateProb), become
    // the block of the part of the flower they lie in once the growth has reached them.
    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // The six rings, the three blocks (raw 4-byte cells), five floats, the offset and the
    // centre, the placed flag (2 bytes) and the teleporter's index.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    const IntVector2& GetCentre() const { return m_centre; }
    const Ring& GetRing(int index) const { return m_rings[index]; }
    BlockInstance GetRingBlock() const { return m_ringBlock; }
    BlockInstance GetInnerBlock() const { return m_innerBlock; }
    BlockInstance GetFillBlock() const { return m_fillBlock; }
    float GetBlockUpdateProb() const { return m_blockUpdateProb; }
    float GetRingRadiusSpeed() const { return m_ringRadiusSpeed; }
    float GetBackgroundRadiusSpeed() const { return m_backgroundRadiusSpeed; }
    const IntVector2& GetTeleporterPlaceOffset() const { return m_teleporterPlaceOffset; }
    float GetRingGrowth() const { return m_ringGrowth; }
    float GetBackgroundGrowth() const { return m_backgroundGrowth; }
    bool IsTeleporterPlaced() const { return m_teleporterPlaced; }
    int32_t GetTeleporterIndex() const { return m_teleporterIndex; }

private:
    IntVector2 m_centre;
    Ring m_rings[RingCount];
    float m_blockUpdateProb = 0.05f;
    BlockInstance m_ringBlock = BlockInstance(BlockInstance::EmptyValue);
    BlockInstance m_innerBlock = BlockInstance(BlockInstance::EmptyValue);
    BlockInstance m_fillBlock = BlockInstance(BlockInstance::EmptyValue);
    float m_ringRadiusSpeed = 2.0f;
    float m_backgroundRadiusSpeed = 1.0f;
    IntVector2 m_teleporterPlaceOffset;
    float m_ringGrowth = 0.0f;
    float m_backgroundGrowth = 0.0f;
    bool m_teleporterPlaced = false;
    int32_t m_teleporterIndex = -1;
};
