/*
 * Lets a player who carries the ingot and stands close enough set off the monument once. Every
 * unpaused Update tests this and stores the result in m_canActivate, which drives the glow and
 * decides what StartInteraction does. ActivateMonument then hands a ring processor to the current
 * area, spawns the explosion, runs the event and dismantles the monument.
 */
#include "Game/GameObject/Placeable/Kinds/MeatRingMonument.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Processors/GenerateMeatRingBlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

MeatRingMonument::MeatRingMonument(ScriptTableAccessor& table)
    : PlaceableObject(table), m_glow(table), m_event(EventScript)
{
    m_glowOffset = table.GetVector3("glowOffset", Vector3(0.0f, 0.0f, 0.0f), true);
}

MeatRingMonument::MeatRingMonument(const MeatRingMonument& other)
    : PlaceableObject(other), m_canActivate(other.m_canActivate), m_glow(other.m_glow),
      m_glowOffset(other.m_glowOffset), m_event(other.m_event)
{
}

GameObject* MeatRingMonument::Clone() const
{
    return ENGINE_NEW MeatRingMonument(*this);
}

void MeatRingMonument::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    PlaceableObject::AddToRenderQueue(frustum, queue);
    m_glow.AddToRenderQueue(frustum, queue);
}

void MeatRingMonument::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    m_glow.Initialize(world, position, rotation);
}

bool MeatRingMonument::IsPlayerReady() const
{
    GameWorld* world = GetWorld();
    // The list is empty while an area loads or a transition runs.
    if (!world || world->GetPlayers().empty() || !world->GetPlayers().front())
        return false;
    const Character* player = dynamic_cast<const Character*>(world->GetPlayers().front()->GetPlayerObject());
    if (!player)
        return false;
    // The distance is measured from the glow point, not from the monument's own position.
    // Comparing squares saves the root, and a player at exactly the limit is still in reach.
    const Vector3 apart = player->GetPosition() - GetGlowPoint();
    if (apart.x * apart.x + apart.y * apart.y + apart.z * apart.z > ReachSquared)
        return false;
    const Inventory* inventory = player->GetInventory();
    const InventoryItem* ingot = inventory ? inventory->FindItem(IngotName) : nullptr;
    // An entry with a count of 0 does not qualify. The ingot is only looked for here, not taken.
    return ingot && ingot->GetCount() > 0;
}

void MeatRingMonument::Update(float dt)
{
    PlaceableObject::Update(dt);
    if (IsInPausedWorld())
        return;
    // StartInteraction relies on this value without testing again, so it acts on what the last
    // unpaused update found.
    m_canActivate = GetHealthState() == Intact && IsPlayerReady();
    m_glow.Update(GetGlowPoint(), m_canActivate, dt);
}

void MeatRingMonument::StartInteraction(GameObject*)
{
    if (!m_canActivate)
    {
        PlayerMessages::ShowInformation(L"Nothing seems to happen.", 4.0f);
        return;
    }
    ActivateMonument();
}

void MeatRingMonument::ActivateMonument()
{
    BlockGridObject* grid = GetGrid();
    GameWorld* world = GetWorld();
    if (!grid)
        return;
    const Vector3 point = GetGlowPoint();
    IntVector2 cell;
    // The ring is generated around the cell under the glow point, so glowOffset moves its centre
    // as well as the glow.
    grid->GetCellCoords(point, cell);
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    if (area)
    {
        // The processor is created only when there is an area to take it; without one, the
        // explosion, the event and the dismantling still go ahead.
        BlockProcessor* ring = ENGINE_NEW GenerateMeatRingBlockProcessor(cell, grid);
        if (ring)
            area->GetCrumbling().SetBlockProcessor(ring);
    }
    if (world)
    {
        GameObject* explosion = world->CreateObject(ExplosionFile, &point, 0.0f);
        if (explosion)
        {
            explosion->Activate();
            // An explosion the world does not accept is still owned here and has to be cleaned up
            // by hand.
            if (!world->AddObject(explosion))
            {
                explosion->Uninitialize();
                delete explosion;
            }
        }
    }
    m_event.Run();
    // Dismantling comes last, when the ring, the explosion and the event have all been started
    // from the intact monument.
    Break(BreakDismantle);
}
