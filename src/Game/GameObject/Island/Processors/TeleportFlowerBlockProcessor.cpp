/*
 * A flower of six overlapping rings is painted into the grid around a centre cell, with a
 * teleporter kept standing in it. The constructor fixes the geometry and blocks from a script
 * table. Update then widens two growth radii and watches the teleporter, while ProcessCell paints
 * the cells those radii have reached. The two share the growth values and the teleporter's slot
 * index, which are saved along with the geometry so that a loaded flower carries on at its size.
 */
#include "Game/GameObject/Island/Processors/TeleportFlowerBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

TeleportFlowerBlockProcessor::TeleportFlowerBlockProcessor() : BlockProcessor(BlockProcessor_TeleportFlower) {}

TeleportFlowerBlockProcessor::TeleportFlowerBlockProcessor(const BlockGridObject& area, const Vector3& position,
                                                           ScriptTableAccessor& description)
    : BlockProcessor(BlockProcessor_TeleportFlower)
{
    area.GetCellCoords(position, m_centre);
    // Each number here is the fallback for a key the script table may leave out.
    m_blockUpdateProb = description.GetFloat("blockUpdateProb", 0.05f, true);
    m_ringBlock = BlockInstance(BackgroundIronBlockType, IronPlatformType);
    m_innerBlock = m_ringBlock;
    m_fillBlock = BlockInstance(BackgroundStainGlassRedType, ForegroundEmptyType);
    m_ringRadiusSpeed = description.GetFloat("ringRadiusSpeed", 2.0f, true);
    m_backgroundRadiusSpeed = description.GetFloat("backgroundRadiusSpeed", 1.0f, true);
    m_teleporterPlaceOffset = description.GetIntVector2("teleporterPlaceOffset", IntVector2(0, 0), true);

    const float ringRadius = description.GetFloat("ringRadius", 60.0f, true);
    const float ringThickness = description.GetFloat("ringThickness", 5.0f, true);
    const float innerRadius = description.GetFloat("innerRingRadius", 10.0f, true);
    const float innerThickness = description.GetFloat("innerRingThickness", 2.0f, true);
    const Vector2 centre(static_cast<float>(m_centre.x), static_cast<float>(m_centre.y));
    // The petal rings have the outer radius, their centres pulled in so that each passes
    // through the flower's middle short of the inner ring.
    const float petal = ringRadius - 2.0f * innerRadius;
    // With the default sizes petal is 60 - 2 * 10 = 40. The left petal is then centred 40 cells
    // left of the middle, and its right edge lies 60 - 40 = 20 cells right of it.
    const Vector2 centres[RingCount] = {centre,
                                        centre,
                                        Vector2(centre.x - petal, centre.y),
                                        Vector2(centre.x + petal, centre.y),
                                        Vector2(centre.x, centre.y + petal),
                                        Vector2(centre.x, centre.y - petal)};
    // Index 0 is the outer ring and the only one with the full thickness, index 1 the small inner
    // ring, and 2 to 5 the petals. ProcessCell relies on this order.
    for (int i = 0; i < RingCount; ++i)
    {
        m_rings[i].centre = centres[i];
        m_rings[i].radius = i == 1 ? innerRadius : ringRadius;
        m_rings[i].thickness = i == 0 ? ringThickness : innerThickness;
    }
}

void TeleportFlowerBlockProcessor::Update(float dt)
{
    // Growth stops at the outer rim, 60 + 5 = 65 with the defaults. The lower clamp keeps a
    // negative speed from pushing a radius below zero, where squaring it would make it count as
    // positive.
    const float limit = std::max(0.0f, m_rings[0].radius + m_rings[0].thickness);
    m_ringGrowth = std::min(limit, std::max(0.0f, m_ringGrowth + m_ringRadiusSpeed * dt));
    m_backgroundGrowth = std::min(limit, std::max(0.0f, m_backgroundGrowth + m_backgroundRadiusSpeed * dt));

    GameWorld* world = ActiveWorld::Get();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    // While the flag is set, Update only checks that the slot is still filled; placing happens on
    // a later call, once the flag is cleared.
    if (m_teleporterPlaced)
    {
        // Gone (removed, broken, or never made): place it again next frame.
        if (!area || !area->GetPlaceableSlots().Get(m_teleporterIndex))
            m_teleporterPlaced = false;
        return;
    }
    // The flag goes up before the attempt, so a failed one is noticed by the slot check above and
    // tried again after that.
    m_teleporterPlaced = true;
    if (!area)
        return;
    WorldItems* items = world->GetItems();
    // The area came from world, so world cannot be null here; only items needs its own test.
    const int32_t index = items ? items->PlaceObjectAtCell(world, area, TeleporterItemName,
                                                           m_centre + m_teleporterPlaceOffset, Vector2(1.0f, 0.0f))
                                : -1;
    if (index >= 0)
        m_teleporterIndex = index;
}

bool TeleportFlowerBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell())
    {
        const int32_t index = grid.GetPlaceableSlots().GetIndex(coords);
        // The test for a negative index keeps a cell without a slot from being taken for the
        // teleporter when no teleporter index is known.
        if (index >= 0 && index == m_teleporterIndex)
        {
            // The teleporter's own cell gets the fill background at once, without the draw or the
            // growth limit.
            grid.SetBlockType(coords, 0, m_fillBlock.GetBackgroundType(), false, true, false);
            return true;
        }
        PlaceableObject* placeable = grid.GetPlaceableSlots().Get(index);
        // Only what stands inside the flower gives way; furniture elsewhere near the
        // player is none of its business.
        if (!placeable || !IsPointInCircle(coords, m_rings[0]))
            return false;
        placeable->Break(1);
        return true;
    }

    // Placeables were dealt with above, so this draw slows down only the painting of blocks.
    if (!(Draw() < m_blockUpdateProb))
        return false;
    // Widening before the subtraction keeps the difference and the squares from overflowing int32
    // for cells far from the centre.
    const int64_t dx = static_cast<int64_t>(coords.x) - m_centre.x;
    const int64_t dy = static_cast<int64_t>(coords.y) - m_centre.y;
    const float distanceSquared = static_cast<float>(dx * dx + dy * dy);
    BlockInstance block;
    float limit = 0.0f;
    // The order of the tests decides overlaps: the outer ring wins over petals, and cells beyond
    // it are refused before the petals are asked. That cuts off the petals, which with the
    // defaults would reach 40 + 60 = 100 cells out.
    if (IsPointInRing(coords, m_rings[0]))
    {
        block = m_ringBlock;
        limit = m_ringGrowth;
    }
    else if (!IsPointInCircle(coords, m_rings[0]))
        return false;
    else if (IsPointInRing(coords, m_rings[1]) || IsPointInRing(coords, m_rings[2]) ||
             IsPointInRing(coords, m_rings[3]) || IsPointInRing(coords, m_rings[4]) ||
             IsPointInRing(coords, m_rings[5]))
    {
        block = m_innerBlock;
        limit = m_ringGrowth;
    }
    else
    {
        block = m_fillBlock;
        limit = m_backgroundGrowth;
    }
    // Distance runs from the flower's centre, for petals too, so everything opens outwards from
    // the middle. With a limit of 20, offset (12, 16) gives 400 and is painted, while (13, 16)
    // gives 425 and waits.
    if (distanceSquared > limit * limit)
        return false;
    grid.SetBlockType(coords, block.GetForegroundType(), block.GetBackgroundType(), false, true, false);
    return true;
}

void TeleportFlowerBlockProcessor::Serialize(OutputArchive& archive) const
{
    for (const Ring& ring : m_rings)
        WriteRing(archive, ring);
    // The blocks are stored as raw values, so loading does not need the script table again.
    archive.WriteUInt32(m_ringBlock.GetValue());
    archive.WriteUInt32(m_innerBlock.GetValue());
    archive.WriteUInt32(m_fillBlock.GetValue());
    archive.WriteFloat(m_blockUpdateProb);
    archive.WriteFloat(m_ringRadiusSpeed);
    archive.WriteFloat(m_backgroundRadiusSpeed);
    archive.WriteFloat(m_ringGrowth);
    archive.WriteFloat(m_backgroundGrowth);
    archive.WriteIntVector2(m_teleporterPlaceOffset);
    archive.WriteIntVector2(m_centre);
    archive.WriteInt16(m_teleporterPlaced ? 1 : 0);
    archive.WriteInt32(m_teleporterIndex);
}

void TeleportFlowerBlockProcessor::Unserialize(InputArchive& archive)
{
    // The rings come first and in index order, as ProcessCell tells them apart by index alone.
    for (Ring& ring : m_rings)
        ReadRing(archive, ring);
    m_ringBlock = BlockInstance::FromStored(archive.ReadUInt32());
    m_innerBlock = BlockInstance::FromStored(archive.ReadUInt32());
    m_fillBlock = BlockInstance::FromStored(archive.ReadUInt32());
    m_blockUpdateProb = archive.ReadFloat();
    m_ringRadiusSpeed = archive.ReadFloat();
    m_backgroundRadiusSpeed = archive.ReadFloat();
    m_ringGrowth = archive.ReadFloat();
    m_backgroundGrowth = archive.ReadFloat();
    archive.ReadIntVector2(m_teleporterPlaceOffset);
    archive.ReadIntVector2(m_centre);
    // Any value but zero counts as placed; the next Update then checks the slot index read below.
    m_teleporterPlaced = archive.ReadInt16() != 0;
    m_teleporterIndex = archive.ReadInt32();
}
