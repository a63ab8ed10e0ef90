/*
 * Runs a delayed teleport as a small state machine. In Idle, each unpaused Update asks whether the
 * story allows a use and keeps the answer in m_canActivate, which both StartInteraction and the
 * glow go by. Activate spawns the effect and starts the countdown, Update runs it down, and
 * Teleport sets Done and asks the world to move the player. The glow is a member of the
 * teleporter, so drawing, initialising and updating are each passed on to it.
 */
#include "Game/GameObject/Placeable/Kinds/DreadnaughtTeleporter.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameplayQueries.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

DreadnaughtTeleporter::DreadnaughtTeleporter(ScriptTableAccessor& table) : PlaceableObject(table), m_glow(table)
{
    m_glowOffset = table.GetVector3("glowOffset", Vector3(0.0f, 0.0f, 0.0f), true);
    m_activateTimelineStart = table.GetWString("activateTimelineStart", L"Chapter6", true);
    m_activateTimelineEnd = table.GetWString("activateTimelineEnd", L"End", true);
    m_teleportAreaName = table.GetWString("teleportAreaName", std::wstring(), true);
    m_teleportToSpecialArea = table.GetBool("teleportToSpecialArea", false, true);
}

// The running state is copied along with the settings: a clone made during the countdown is itself
// Teleporting, with the same time left.
DreadnaughtTeleporter::DreadnaughtTeleporter(const DreadnaughtTeleporter& other)
    : PlaceableObject(other), m_canActivate(other.m_canActivate), m_glow(other.m_glow),
      m_glowOffset(other.m_glowOffset), m_activateTimelineStart(other.m_activateTimelineStart),
      m_activateTimelineEnd(other.m_activateTimelineEnd), m_teleportAreaName(other.m_teleportAreaName),
      m_teleportToSpecialArea(other.m_teleportToSpecialArea), m_teleporterState(other.m_teleporterState),
      m_teleportDelay(other.m_teleportDelay)
{
}

GameObject* DreadnaughtTeleporter::Clone() const
{
    return ENGINE_NEW DreadnaughtTeleporter(*this);
}

void DreadnaughtTeleporter::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    PlaceableObject::AddToRenderQueue(frustum, queue);
    m_glow.AddToRenderQueue(frustum, queue);
}

void DreadnaughtTeleporter::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    m_glow.Initialize(world, position, rotation);
}

bool DreadnaughtTeleporter::IsInActivationWindow() const
{
    return GameplayQueries::Get().IsNarrativeSectionBetween(m_activateTimelineStart, m_activateTimelineEnd);
}

void DreadnaughtTeleporter::Update(float dt)
{
    PlaceableObject::Update(dt);
    if (IsInPausedWorld())
        return;
    switch (m_teleporterState)
    {
    case Idle:
        // Only Idle refreshes this flag. The later states keep the value it last had, and the glow
        // goes on being updated with it.
        m_canActivate = IsInActivationWindow();
        break;
    case Teleporting:
        // The delay is lowered and tested in the same update, so the teleport comes in the very
        // frame that uses it up. With a delay of 1.0 and a dt of 0.25, the fourth update reaches 0
        // and teleports.
        if (m_teleportDelay > 0.0f)
            m_teleportDelay -= dt;
        if (m_teleportDelay <= 0.0f)
            Teleport();
        break;
    case Done:
        break;
    default:
        LogError(L"Invalide dreadnaught teleporter state: %d", m_teleporterState);
        break;
    }
    m_glow.Update(GetGlowPoint(), m_canActivate, dt);
}

void DreadnaughtTeleporter::StartInteraction(GameObject*)
{
    if (!m_canActivate)
    {
        PlayerMessages::ShowInformation(L"Nothing seems to happen.", 4.0f);
        return;
    }
    Activate();
}

void DreadnaughtTeleporter::Activate()
{
    // The state test makes a second use during the countdown do nothing; without it, each use
    // would spawn another effect and start the delay over.
    if (!GetGrid() || m_teleporterState != Idle)
        return;
    if (GameWorld* world = GetWorld())
    {
        const Vector3 point = GetGlowPoint();
        GameObject* effect = world->CreateObject(EffectFile, &point, 0.0f);
        if (effect)
        {
            effect->Activate();
            // When the world refuses the effect, it still belongs to this method, which has to
            // uninitialize and delete it. Once accepted, it is not touched here again.
            if (!world->AddObject(effect))
            {
                effect->Uninitialize();
                delete effect;
            }
        }
    }
    m_teleportDelay = TeleportDelay;
    m_teleporterState = Teleporting;
}

void DreadnaughtTeleporter::Teleport()
{
    // Done is set before anything can fail, so a missing player or unknown landmark is logged once
    // and not tried again on every update.
    m_teleporterState = Done;
    GameWorld* world = GetWorld();
    // The list is empty while an area loads or a transition runs.
    GameObject* player = world && !world->GetPlayers().empty() && world->GetPlayers().front()
                             ? world->GetPlayers().front()->GetPlayerObject()
                             : nullptr;
    if (!player)
    {
        LogError(L"Could not teleport to %s: there is no player character.", m_teleportAreaName);
        return;
    }
    if (m_teleportToSpecialArea)
    {
        world->StartObjectTeleport(player, m_teleportAreaName);
        return;
    }
    const WorldMap* map = world->GetWorldMap();
    // A missing map and a landmark without a place both give InvalidAreaCoords, so the one test
    // below covers the two cases.
    const AreaCoords coords = map ? map->GetLandmarkCoords(m_teleportAreaName) : InvalidAreaCoords;
    if (coords.x == InvalidAreaCoords.x && coords.y == InvalidAreaCoords.y)
    {
        LogError(L"Could not teleport to landmark %s. Could not find a mapping to world map coordinates.",
                 m_teleportAreaName);
        // No area lies at (-1, -1): the player stays.
        return;
    }
    world->StartAreaTransition(player, AreaTransition_Teleport, false, coords.x, coords.y);
}
