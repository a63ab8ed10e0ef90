/*
 * Rewrites randomly picked cells of the current area so that rings of wall, a fill and emptiness
 * form around the owner over many ticks. Fire marks the weapon active for one Update, which either
 * runs the tick timer down or calls Tick. Tick sizes the outer ring by the first player's
 * distance, sorts each picked cell into a zone by its squared distance from the centre, and leaves
 * the change to Write.
 */
#include "Game/GameObject/Creatures/Weapons/CreateBlockRingCreatureWeapon.h"

#include "Core/Math/AABB.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The wall: an iron plate over iron; the fill: red glass or iron behind an empty foreground.
constexpr uint8_t WallForeground = IronPlate1Type;
constexpr uint8_t WallBackground = BackgroundIronBlockType;
constexpr uint8_t FillBackgroundA = BackgroundStainGlassRedType;
constexpr uint8_t FillBackgroundB = BackgroundIronBlockType;

float UniformDraw()
{
    // The quotient reaches 1 when RandomNext returns RandomMax; a probability of 1 still lets that
    // cell through, because only a greater draw is skipped.
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}
} // namespace

CreateBlockRingCreatureWeapon::CreateBlockRingCreatureWeapon(ScriptTableAccessor& table)
{
    m_ringRadius = table.GetFloat("ringRadius", m_ringRadius, true);
    m_ringThickness = table.GetFloat("ringThickness", m_ringThickness, true);
    m_innerRingRadius = table.GetFloat("innerRingRadius", m_innerRingRadius, true);
    m_innerRingThickness = table.GetFloat("innerRingThickness", m_innerRingThickness, true);
    m_blockUpdateProbability = table.GetFloat("blockUpdateProb", m_blockUpdateProbability, true);
}

// Copies the settings only: a clone has no centre, is inactive and ticks at its first fired
// update.
CreateBlockRingCreatureWeapon::CreateBlockRingCreatureWeapon(const CreateBlockRingCreatureWeapon& other)
    : CreatureWeapon(other), m_ringRadius(other.m_ringRadius), m_ringThickness(other.m_ringThickness),
      m_innerRingRadius(other.m_innerRingRadius), m_innerRingThickness(other.m_innerRingThickness),
      m_blockUpdateProbability(other.m_blockUpdateProbability)
{
}

CreatureWeapon* CreateBlockRingCreatureWeapon::Clone() const
{
    return ENGINE_NEW CreateBlockRingCreatureWeapon(*this);
}

void CreateBlockRingCreatureWeapon::Render(const Frustum& frustum, RenderQueue* queue)
{
    (void)frustum;
    (void)queue;
}

void CreateBlockRingCreatureWeapon::Fire(Creature* owner, const Vector3& position, const Vector3& target)
{
    (void)position;
    (void)target;
    // The owner is kept rather than the given position, so each tick reads where it is now and the
    // rings move with it.
    m_centre = owner;
    m_active = true;
    // The arena's cells must not feed the area's building records; the area made by the
    // next load starts with them on again.
    GameWorld* world = WorldOf(owner);
    if (WorldArea* area = world ? world->GetCurrentArea() : nullptr)
        area->SetBuildingsEnabled(false);
}

void CreateBlockRingCreatureWeapon::Update(float dt)
{
    if (!m_active)
        return;
    m_active = false; // the owner fires again next frame to keep it going
    if (m_tickTimer > 0.0f)
    {
        // The timer runs only on fired updates, and the one that uses it up does not tick yet.
        // With steps of 0.02 it goes 0.033, 0.013, -0.007, and the third update after a tick is
        // the next one.
        m_tickTimer -= dt;
        return;
    }
    m_tickTimer = TickTime;
    Tick();
}

// The destroyed flags count as a difference, so a cell of the right types with a destroyed layer
// is written anew.
bool CreateBlockRingCreatureWeapon::Write(BlockGridObject& area, const IntVector2& cell, BlockInstance current,
                                          uint8_t foreground, uint8_t background)
{
    // A write that changes nothing would still re-shade the cell and wake the renderer.
    if (current.GetForegroundType() == foreground && current.GetBackgroundType() == background &&
        !current.IsForegroundDestroyed() && !current.IsBackgroundDestroyed())
        return false;
    area.SetBlockType(cell, foreground, background, false, true, false);
    return true;
}

void CreateBlockRingCreatureWeapon::Tick()
{
    // Cleared before the early returns, so a tick that could not run reports zeros.
    m_lastTick = TickCounts();
    GameWorld* world = WorldOf(dynamic_cast<Creature*>(m_centre));
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (!area || !m_centre || world->GetPlayers().empty() || !world->GetPlayers()[0])
        return;
    const GameObject* player = world->GetPlayers()[0]->GetPlayerObject();
    AABB view;
    if (!player || !GameView::GetViewRect(view))
        return;

    const Vector3 c = m_centre->GetPosition();
    const Vector3 playerPosition = player->GetPosition();
    const AABB playerBox = player->GetAABB();
    const Vector3 head((playerBox.min.x + playerBox.max.x) * 0.5f, playerBox.max.y, 0.0f);
    const float r1 = Vector3(playerPosition.x - c.x, playerPosition.y - c.y, 0.0f).Length();
    // The top of the player's box, when it has one.
    const bool hasBox = playerBox.max.x >= playerBox.min.x && playerBox.max.y >= playerBox.min.y;
    const float r2 = hasBox ? Vector3(head.x - c.x, head.y - c.y, 0.0f).Length() : 0.0f;
    // With a ringRadius of 40, the player's position 50 away and the top of its box 52 away, the
    // radius is 52; a thickness of 3 then puts the wall between 52 and 55.
    const float radius = std::max(m_ringRadius, std::max(r1, r2)); // always around the player
    const float outer = radius + m_ringThickness;
    // Squares spare a root for each cell. The radii come from positions but are compared with cell
    // offsets, so a cell counts as one unit wide.
    const float radiusSquared = radius * radius;
    const float outerSquared = outer * outer;
    const float innerSquared = m_innerRingRadius * m_innerRingRadius;
    const float innerOuter = m_innerRingRadius + m_innerRingThickness;
    const float innerOuterSquared = innerOuter * innerOuter;

    IntVector2 first;
    IntVector2 end;
    if (!area->GetCellRangeForAABB(view, ViewMargin, first, end))
        return;
    IntVector2 cc;
    area->GetCellCoords(c, cc);

    for (int32_t y = first.y; y < end.y; ++y)
    {
        for (int32_t x = first.x; x < end.x; ++x)
        {
            // At 0.05 about one cell in twenty passes; after 60 ticks roughly 5 in 100 are still
            // untouched, which is why the arena grows in gradually.
            if (UniformDraw() > m_blockUpdateProbability)
                continue;
            ++m_lastTick.cellsVisited;
            const IntVector2 cell(x, y);
            const BlockInstance current = area->GetBlockInstance(cell);
            // Placeables keep their cells.
            if (current.IsPlaceableCell())
                continue;
            const float dx = static_cast<float>(x - cc.x);
            const float dy = static_cast<float>(y - cc.y);
            const float q = dx * dx + dy * dy;
            bool wrote = false;
            // Tested first, so the inner ring wins where the zones overlap. The lower bound is
            // open: with radius 8 and thickness 1, offset (8, 0) gives 64 and is fill, while (6,
            // 6) gives 72 and (9, 0) gives 81, both wall.
            if (q > innerSquared && q <= innerOuterSquared)
            {
                if (current.GetForegroundType() != WallForeground)
                    wrote = Write(*area, cell, current, WallForeground, WallBackground);
            }
            else if (q > radiusSquared && q <= outerSquared)
            {
                wrote = Write(*area, cell, current, WallForeground, WallBackground);
            }
            else if (q > outerSquared)
            {
                wrote = Write(*area, cell, current, ForegroundEmptyType, BackgroundEmptyType);
            }
            else
            {
                // The weight w is the chance of iron, falling from 1 at the centre to 0 at
                // ringRadius: 20 cells out of 40 give t = 0.5 and w = 0.25, so one visit in four
                // picks iron. Each visit draws again, which makes the fill shimmer. The clamp
                // covers cells past ringRadius when the player has widened the ring, and a radius
                // of 0 skips the division.
                const float t = m_ringRadius > 0.0f ? Clamp(std::sqrt(q) / m_ringRadius, 0.0f, 1.0f) : 1.0f;
                const float w = (1.0f - t) * (1.0f - t);
                const uint8_t background = w < UniformDraw() ? FillBackgroundA : FillBackgroundB;
                wrote = Write(*area, cell, current, ForegroundEmptyType, background);
            }
            // Placeables and cells that already matched count as visited but not as written.
            if (wrote)
                ++m_lastTick.cellsWritten;
        }
    }
}
