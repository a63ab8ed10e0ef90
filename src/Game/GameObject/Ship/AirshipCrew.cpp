/*
 * Keeps a ship's crew as a list of object ids and looks the live characters up through the world
 * whenever members must be touched. GetMembers does that lookup, and the bulk operations work on
 * the list of pointers it returns. The id list and each member's own ship reference are two halves
 * of one link: joining fills only the list here, while removal clears both. The danger queries
 * weigh the ship's side against the first player's.
 */
#include "Game/GameObject/Ship/AirshipCrew.h"

#include "Core/Assert.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>

namespace
{
// The player's side: the first player's own record, or the preset one without a player.
Faction AirshipCrewPlayerFaction(const GameWorld* world)
{
    // dynamic_cast gives null for a missing player object or one that is no WorldCreature, and
    // both cases fall through to the preset side.
    if (world && !world->GetPlayers().empty())
        if (const WorldCreature* player =
                dynamic_cast<const WorldCreature*>(world->GetPlayers().front()->GetPlayerObject()))
            return player->GetFaction();
    Faction preset;
    preset.SetFactionId(FactionType::Player);
    preset.ClearRelations();
    return preset;
}

// Each side keeps its own relations, so one may be hostile while the other is not; either is
// enough.
bool AirshipCrewHostileEitherWay(const Faction& ship, const Faction& player)
{
    return ship.IsHostileTo(player.GetFactionId()) || player.IsHostileTo(ship.GetFactionId());
}
} // namespace

void AirshipCrew::AddMember(CrewCharacter* member)
{
    if (!member)
        return;
    // The pointer, not the id: a member read from a save holds its ship's id until it
    // joins again.
    ASSERT(member->GetShipPointer() == nullptr, L"Crew Member is already assigned to a ship");
    m_ids.push_back(member->GetId());
    // The stored values, not the resolved ones: an inherited relation stays inherited.
    const Faction& shipSide = m_ship.GetFaction();
    Faction& side = member->GetFaction();
    side.SetFactionId(shipSide.GetFactionId());
    for (int32_t faction = 0; faction < FactionCount; ++faction)
        side.SetRelation(faction, shipSide.GetOwnRelation(faction));
}

void AirshipCrew::RemoveMember(CrewCharacter* member)
{
    if (!member)
        return;
    ASSERT(member->GetShipId() == m_ship.GetId(), L"Crew Member is not assigned to this ship");
    // The last id fills the gap, so list order is not kept: removing 7 from 7, 8, 9 leaves 9, 8. A
    // member missing from the list still has its ship reference cleared below.
    auto found = std::find(m_ids.begin(), m_ids.end(), member->GetId());
    if (found != m_ids.end())
    {
        *found = m_ids.back();
        m_ids.pop_back();
    }
    ASSERT(member->GetShipPointer() == nullptr || member->GetShipPointer() == &m_ship,
           L"Airship is not the ship assigned to this crew member");
    member->SetShipReference(InvalidGameObjectId, nullptr);
}

Vector<CrewCharacter*> AirshipCrew::GetMembers() const
{
    Vector<CrewCharacter*> members;
    const GameWorld* world = m_ship.GetWorld();
    if (!world)
        return members;
    for (GameObjectId id : m_ids)
        if (CrewCharacter* member = world->GetObjectAs<CrewCharacter>(id, true))
            members.push_back(member);
    return members;
}

void AirshipCrew::DestroyWithShip()
{
    GameWorld* world = m_ship.GetWorld();
    // Ids that no longer resolve to a character are skipped here and dropped by the clear below.
    const Vector<CrewCharacter*> members = GetMembers();
    for (CrewCharacter* member : members)
    {
        ASSERT(member->GetShipPointer() == &m_ship, L"Airship is not the ship assigned to this crew member");
        member->SetShipReference(InvalidGameObjectId, nullptr);
        if (world)
            world->DestroyObject(member);
        m_ship.RemoveRider(member->GetId());
    }
    m_ids.clear();
    if (world)
        world->DestroyObject(&m_ship);
}

void AirshipCrew::ApplyShipFaction()
{
    const FactionType side = m_ship.GetFaction().GetFactionId();
    for (CrewCharacter* member : GetMembers())
    {
        // Unlike AddMember, this clears the member's own relations instead of copying the ship's.
        member->GetFaction().SetFactionId(side);
        member->GetFaction().ClearRelations();
    }
}

void AirshipCrew::ReleaseAt(const PlaceableObject* placeable)
{
    if (!placeable)
        return;
    for (CrewCharacter* member : GetMembers())
        if (member->GetOrder().placeable.placeable == placeable)
            member->ClearShipAssignment(false);
}

void AirshipCrew::UnassignAll()
{
    for (CrewCharacter* member : GetMembers())
    {
        ASSERT(member->GetShipPointer() == &m_ship, L"Airship is not the ship assigned to this crew member");
        member->SetShipReference(InvalidGameObjectId, nullptr);
    }
    m_ids.clear();
}

float AirshipCrew::GetDangerLevel() const
{
    if (m_complement <= 0)
        return 0.0f;
    if (!AirshipCrewHostileEitherWay(m_ship.GetFaction(), AirshipCrewPlayerFaction(m_ship.GetWorld())))
        return 0.0f;
    // Ids are counted whether or not they still resolve: 3 ids, a complement of 4 and a full
    // danger of 10 give 7.5. The casts keep the division from truncating to 0.
    return static_cast<float>(m_ids.size()) / static_cast<float>(m_complement) * m_maxDangerLevel;
}

bool AirshipCrew::IsThreatToPlayer() const
{
    const CaptainAI* captain = m_ship.GetCaptain();
    // The list is tested, not the complement, so a ship with complement 0 can be a threat while
    // its danger level is 0.
    if (!captain || m_ids.empty())
        return false;
    if (!AirshipCrewHostileEitherWay(m_ship.GetFaction(), AirshipCrewPlayerFaction(m_ship.GetWorld())))
        return false;
    return captain->IsInCombat();
}
