/*
 * Grows a hollow, irregular ring of meat around a centre cell. A noise profile gives the ring's
 * radius for each direction; ProcessCell clears cells inside that radius and builds the wall just
 * beyond it. Wall cells next to free space turn to blubber, and blubber with a free cell below can
 * drop as a projectile. The profile and centre stay fixed while it runs and are saved, so a loaded
 * ring keeps its shape.
 */
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/Generation/Noise/Noise1DGenerator.h"
#include "Game/World/GameWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// Right, left, above, below.
bool HasFreeNeighbour(const BlockGridObject& grid, const IntVector2& coords)
{
    return BlockProcessor::IsFreeCell(grid, IntVector2(coords.x + 1, coords.y)) ||
           BlockProcessor::IsFreeCell(grid, IntVector2(coords.x - 1, coords.y)) ||
           BlockProcessor::IsFreeCell(grid, IntVector2(coords.x, coords.y + 1)) ||
           BlockProcessor::IsFreeCell(grid, IntVector2(coords.x, coords.y - 1));
}
} // namespace

GenerateMeatRingBlockProcessor::GenerateMeatRingBlockProcessor() : BlockProcessor(BlockProcessor_GenerateMeatRing)
{
    // A flat profile makes the radius MinRadius in every direction until Unserialize replaces it.
    std::fill(m_profile, m_profile + ProfileSize, 0.0f);
}

GenerateMeatRingBlockProcessor::GenerateMeatRingBlockProcessor(const IntVector2& centre, const BlockGridObject* grid)
    : BlockProcessor(BlockProcessor_GenerateMeatRing), m_centre(centre)
{
    Noise1DGenerator().Generate(0.0f, 1.0f, 0, ProfileSize, m_profile);
    // The first and last samples both describe the direction of angle +/-Pi, so they must match or
    // the ring would show a step there. Ends of 0.2 and 0.6 both become 0.4.
    const float ends = (m_profile[0] + m_profile[ProfileSize - 1]) * 0.5f;
    m_profile[0] = ends;
    m_profile[ProfileSize - 1] = ends;
    if (grid)
        m_centrePosition = grid->GetCellCentre(centre);
}

float GenerateMeatRingBlockProcessor::GetRadius(float dx, float dy) const
{
    const float angle = (dx == 0.0f && dy == 0.0f) ? 0.0f : std::atan2(dy, dx);
    // Maps -Pi..Pi onto 0..ProfileSize - 1; a cell straight to the right (angle 0) lands in the
    // middle of the profile.
    const float t = (angle + Pi) / (2.0f * Pi) * static_cast<float>(ProfileSize - 1);
    // The clamp keeps the index inside the profile should rounding push t past either end.
    const int32_t i = std::min(std::max(static_cast<int32_t>(std::floor(t)), 0), ProfileSize - 1);
    const int32_t j = (i + 1) % ProfileSize;
    // Blends linearly between the two samples: 0.2 and 0.6 with t a quarter of the way along give
    // 0.3.
    const float p = m_profile[i] + (m_profile[j] - m_profile[i]) * (t - static_cast<float>(i));
    return p * RadiusRange + MinRadius;
}

bool GenerateMeatRingBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    if (!(Draw() < GrowChance))
        return false;
    const float dx = static_cast<float>(coords.x - m_centre.x);
    const float dy = static_cast<float>(coords.y - m_centre.y);
    const float distanceSquared = dx * dx + dy * dy;
    if (distanceSquared > ReachSquared)
        return false;

    const BlockInstance cell = grid.GetBlockInstance(coords);
    const uint8_t foreground = cell.GetForegroundType();
    // Handled before the radius is known, so blubber drips anywhere within reach, even outside the
    // ring.
    if (foreground == BlubberBlockType)
    {
        if (Draw() < DripChance && IsFreeCell(grid, IntVector2(coords.x, coords.y - 1)))
            Drip(grid, coords);
        return true;
    }

    const float radius = GetRadius(dx, dy);
    if (distanceSquared > (radius + WallThickness) * (radius + WallThickness))
        return true;
    // Returning here keeps existing meat from being overwritten by the writes below, inside the
    // radius as well.
    if (foreground == MeatBlockType || foreground == BlubberBlockType)
    {
        if (Draw() < ExposeChance && HasFreeNeighbour(grid, coords))
            grid.SetBlockType(coords, BlubberBlockType, BackgroundBlubberBlockType, false, true, false);
        return true;
    }
    if (cell.IsPlaceableCell())
        return DamagePlaceableAt(grid, coords);
    // With a radius of 20 and a wall of 3, squared distances below 400 are emptied and those from
    // 400 to 529 become meat.
    if (distanceSquared < radius * radius)
        grid.SetBlockType(coords, ForegroundEmptyType, BackgroundMeatBlockType, false, true, false);
    else
        grid.SetBlockType(coords, MeatBlockType, BackgroundMeatBlockType, false, true, false);
    return false;
}

void GenerateMeatRingBlockProcessor::Drip(BlockGridObject& grid, const IntVector2& coords)
{
    // The block goes first and is lost even when no projectile can be made.
    grid.DestroyBlock(coords, false, false);
    // Straight down, spread by a bell-shaped +/- 30 degrees.
    const float angle = RandomCentredFloat() * (Pi / 6.0f) - Pi / 2.0f;
    SpawnProjectileAt(grid, coords, DripFile, Vector3(std::cos(angle), std::sin(angle), 0.0f) * DripSpeed);
}

void GenerateMeatRingBlockProcessor::Serialize(OutputArchive& archive) const
{
    // Written as raw bytes, so the saved size follows ProfileSize; Unserialize must read the same
    // three fields in this order.
    archive.Write(m_profile, static_cast<int32_t>(sizeof(m_profile)));
    archive.WriteIntVector2(m_centre);
    archive.WriteVector3(m_centrePosition);
}

void GenerateMeatRingBlockProcessor::Unserialize(InputArchive& archive)
{
    archive.Read(m_profile, static_cast<int32_t>(sizeof(m_profile)));
    archive.ReadIntVector2(m_centre);
    archive.ReadVector3(m_centrePosition);
}
