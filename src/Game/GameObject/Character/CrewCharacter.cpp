/*
 * Ties a crew member to one ship, carries its order and saves both. The ship reference is an id
 * plus a pointer, and the code here asks the world through IsShipAlive before it follows the
 * pointer. AssignToShip, the destructor and PostLoad keep that reference in step with the ship's
 * crew list. Loading takes two steps: UnserializeProperty restores ids and flags, and PostLoad
 * turns the ids into pointers again.
 */
#include "Game/GameObject/Character/CrewCharacter.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/InformationIndicator.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SavedTextLimit.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

// ---------------------------------------------------------------------------------------
// The order record

CrewOrder::CrewOrder(PlaceableObject* object, int32_t orderKind, bool byPlayer) : kind(orderKind), playerIssued(byPlayer)
{
    // A null object still leaves the kind and the player flag set, so CrewOrder(nullptr,
    // CrewOrderKind_OperatePlaceable, true) names nothing, yet IsEmpty() is false for it.
    if (!object)
        return;
    placeable.grid = object->GetGrid();
    placeable.gridId = placeable.grid ? placeable.grid->GetId() : InvalidGameObjectId;
    placeable.index = object->GetBlockgridIndex();
    placeable.placeable = object;
}

CrewOrder::CrewOrder(Character* invader) : kind(CrewOrderKind_AttackInvader)
{
    if (!invader)
        return;
    targetId = invader->GetId();
    target = invader;
}

void CrewOrder::Write(OutputArchive& archive) const
{
    archive.WriteInt32(kind);
    archive.WriteInt8(playerIssued ? 1 : 0);
    archive.WriteInt32(placeable.gridId);
    archive.WriteInt16(placeable.index);
    archive.WriteInt32(targetId);
    archive.WriteFloat(position.x);
    archive.WriteFloat(position.y);
    archive.WriteFloat(position.z);
}

void CrewOrder::Read(InputArchive& archive)
{
    // Fills a local order in the sequence Write uses; a sequence changed on one side only would
    // shift the fields after it.
    CrewOrder order;
    order.kind = archive.ReadInt32();
    order.playerIssued = archive.ReadInt8() == 1;
    order.placeable.gridId = archive.ReadInt32();
    order.placeable.index = archive.ReadInt16();
    order.targetId = archive.ReadInt32();
    order.position.x = archive.ReadFloat();
    order.position.y = archive.ReadFloat();
    order.position.z = archive.ReadFloat();
    // A cut record changes nothing.
    if (archive.GetStatus() == ArchiveOk)
        *this = order;
}

// ---------------------------------------------------------------------------------------
// The crew member

CrewCharacter::CrewCharacter(ScriptTableAccessor& table) : NonPlayerCharacter(table)
{
    const std::wstring indicatorFile = table.GetWString("informationIndicator", std::wstring(), true);
    // Without a file name m_indicator stays null, which is why the later uses test it first.
    if (!indicatorFile.empty())
        m_indicator = ENGINE_NEW InformationIndicator(this, indicatorFile);
    m_shipOwnerName = table.GetWString("shipOwnerName", std::wstring(), true);
}

// The ship reference, the order and the selection fall back to their member defaults. A copied
// ship pointer would make the copy's destructor remove a member the ship never took in.
CrewCharacter::CrewCharacter(const CrewCharacter& other)
    : NonPlayerCharacter(other), m_crewProjectileMultiplier(other.m_crewProjectileMultiplier),
      m_shipOwnerName(other.m_shipOwnerName)
{
    if (other.m_indicator)
        m_indicator = ENGINE_NEW InformationIndicator(*other.m_indicator, this);
}

CrewCharacter::~CrewCharacter()
{
    delete m_indicator;
    m_indicator = nullptr;
    // The ship's list knows this member by its address, so a living ship has to drop it before the
    // memory goes. A ship that is gone is not touched, as m_ship may dangle then.
    if (IsShipAlive())
        m_ship->GetCrew().RemoveMember(this);
    m_shipId = InvalidGameObjectId;
    m_ship = nullptr;
}

GameObject* CrewCharacter::Clone() const
{
    return ENGINE_NEW CrewCharacter(*this);
}

GameWorld* CrewCharacter::CrewWorld() const
{
    GameWorld* world = GetWorld();
    return world ? world : ActiveWorld::Get();
}

bool CrewCharacter::IsShipAlive() const
{
    const GameWorld* world = CrewWorld();
    return world && world->IsObjectAlive(m_shipId, m_ship);
}

Airship* CrewCharacter::GetShip() const
{
    return IsShipAlive() ? m_ship : nullptr;
}

void CrewCharacter::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    NonPlayerCharacter::Initialize(id, world, position, rotation);
    if (m_indicator)
        m_indicator->UpdateOffset();
}

void CrewCharacter::Update(float dt)
{
    NonPlayerCharacter::Update(dt);
    if (m_selected && m_indicator && m_indicator->GetSprite())
        m_indicator->Update();
}

void CrewCharacter::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Character::AddToRenderQueue(frustum, queue);
    if (m_selected && m_indicator)
        m_indicator->AddToRenderQueue(frustum, queue);
}

void CrewCharacter::AssignToShip(Airship* ship)
{
    // Assigning the ship the member already has takes it out and adds it again. The reference is
    // cleared before AddMember runs and set after it, so the member has no living ship while it
    // joins.
    if (IsShipAlive())
    {
        m_ship->GetCrew().RemoveMember(this);
        m_shipId = InvalidGameObjectId;
        m_ship = nullptr;
    }
    if (!ship)
        return;
    ship->GetCrew().AddMember(this);
    m_shipId = ship->GetId();
    m_ship = ship;
}

void CrewCharacter::ClearShipAssignment(bool flag)
{
    // The captain is told while the order still stands; the reset below then wipes the order even
    // when there is no ship or no captain.
    if (IsShipAlive())
        if (CaptainAI* captain = m_ship->GetCaptain())
            captain->ReleaseCrewMember(this, flag);
    m_order = CrewOrder();
    m_orderStarted = false;
}

void CrewCharacter::SetRidingShip(Airship* ship)
{
    // A destroyed ship still standing until the frame's end is no ship to join.
    if (ship && ship->IsDestroyed())
        ship = nullptr;
    GameWorld* world = GetWorld();
    Airship* riding = nullptr;
    if (world && GetRidingShipId() != InvalidGameObjectId)
        riding = world->GetObjectAs<Airship>(GetRidingShipId(), true);
    // The same ship as before changes nothing in the crew, null after riding one leaves the crew,
    // and another ship is joined only if its faction id equals the member's. With member faction 2
    // and ship faction 3 the old crew is kept, though the base call below still gets the new ship.
    if (ship != riding && (!ship || ship->GetFaction().GetFactionId() == GetFaction().GetFactionId()))
        AssignToShip(ship);
    Character::SetRidingShip(ship);
}

float CrewCharacter::GetProjectileSpeedMultiplier() const
{
    const GameWorld* world = CrewWorld();
    // Only the first player in the world's list counts. If its object is no Character, the cast
    // gives null and the creature's value is used.
    if (GetArtilleryHandle().placeable && world && !world->GetPlayers().empty())
    {
        const Character* player = dynamic_cast<const Character*>(world->GetPlayers().front()->GetPlayerObject());
        if (player && (player->GetArtilleryHandle().placeable || player->GetControlledAirship()))
            return 1.0f;
    }
    return Creature::GetProjectileSpeedMultiplier();
}

void CrewCharacter::RegisterProperties()
{
    AddProperty(SerialProperty::CrewMemberProps);
    AddProperty(SerialProperty::ShipOwner);
    Character::RegisterProperties();
}

void CrewCharacter::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::CrewMemberProps:
        // UnserializeProperty reads these in the same sequence: 4 bytes of ship id, 1 for
        // selected, 27 for the order and 1 for started, 33 in all.
        archive.WriteInt32(m_shipId);
        archive.WriteInt8(m_selected ? 1 : 0);
        m_order.Write(archive);
        archive.WriteInt8(m_orderStarted ? 1 : 0);
        return;
    case SerialProperty::ShipOwner:
        archive.WriteWString(m_shipOwnerName);
        return;
    default:
        Character::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void CrewCharacter::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::CrewMemberProps:
    {
        const GameObjectId shipId = archive.ReadInt32();
        const bool selected = archive.ReadInt8() == 1;
        CrewOrder order;
        order.Read(archive);
        const bool started = archive.ReadInt8() == 1;
        // Nothing is stored until the whole property has been read, so a cut record leaves the
        // member as it was.
        if (archive.GetStatus() != ArchiveOk)
            return;
        // A pointer from before the load would not match the id just read, so it is dropped and
        // PostLoad finds the new one.
        m_ship = nullptr;
        m_shipId = shipId;
        m_selected = selected;
        m_order = order;
        m_orderStarted = started;
        return;
    }
    case SerialProperty::ShipOwner:
    {
        std::wstring owner;
        archive.ReadWString(owner);
        if (archive.GetStatus() != ArchiveOk)
            return;
        if (owner.size() > MaxSavedTextLength)
        {
            LogError(L"The saved ship owner of crew member %s is %d characters long (at most %d).", GetNameString(),
                     static_cast<int32_t>(owner.size()), static_cast<int32_t>(MaxSavedTextLength));
            RefuseRecord(L"a crew member in it holds a text far longer than any the game writes.");
            return;
        }
        m_shipOwnerName = owner;
        return;
    }
    default:
        Character::UnserializeProperty(archive, property);
        return;
    }
}

bool CrewCharacter::AcceptsLoadedLinks(const Map<GameObjectId, SerializeObject*>& loaded, std::wstring& refusal)
{
    if (m_shipId == InvalidGameObjectId)
        return true;
    const auto found = loaded.find(m_shipId);
    // An id that is not among the loaded objects passes here, and PostLoad looks it up in the
    // world. An id found in the map has to be an Airship: a member naming its own id, for example,
    // fails the cast and is refused.
    if (found == loaded.end() || dynamic_cast<Airship*>(found->second))
        return true;
    LogError(L"The saved crew member %s (id %d) belongs to the object %s (id %d), which is no ship.", GetNameString(),
             GetId(), found->second->GetSerializeId(), m_shipId);
    refusal = L"a crew member in it belongs to something that is not a ship.";
    return false;
}

void CrewCharacter::PostLoad()
{
    Character::PostLoad();
    GameWorld* world = CrewWorld();
    if (!world)
        return;
    // The pointer is still null here: joining does not take the member for one that
    // already has a ship.
    if (Airship* ship = world->GetObjectAs<Airship>(m_shipId, true))
    {
        ship->GetCrew().AddMember(this);
        m_ship = ship;
    }
    if (BlockGridObject* grid = world->GetObjectAs<BlockGridObject>(m_order.placeable.gridId, true))
    {
        m_order.placeable.grid = grid;
        m_order.placeable.gridId = grid->GetId();
        const Vector<PlaceableObject*>& placeables = grid->GetPlaceableSlots().GetSlots();
        // The index comes from the save, so it is checked against the slots the grid has now: with
        // 4 slots, 0 to 3 give the slot's content, while -1 or 4 give null.
        const int32_t index = m_order.placeable.index;
        m_order.placeable.placeable =
            index >= 0 && static_cast<size_t>(index) < placeables.size() ? placeables[index] : nullptr;
    }
    if (Character* target = world->GetObjectAs<Character>(m_order.targetId, true))
    {
        m_order.target = target;
        m_order.targetId = target->GetId();
    }
}
