// The airship's crew: the members assigned to the ship, their side and what they make of
// the ship's danger. Part of the Airship class (see Airship.h).

#include "Game/GameObject/Ship/Airship.h"

#include "Core/Assert.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldPlayer.h"

namespace
{
// The player's side: the first player's own record, or the preset one without a player.
Faction PlayerFaction(const GameWorld* world)
{
    if (world && !world->GetPlayers().empty())
        if (const WorldCreature* player =
                dynamic_cast<const WorldCreature*>(world->GetPlayers().front()->GetPlayerObject()))
            return player->GetFaction();
    Faction preset;
    preset.SetFactionId(FactionType::Player);
    preset.ClearRelations();
    return preset;
}
} // namespace

bool Airship::IsCrewMember(const CrewCharacter* member) const
{
    return member && std::find(m_crew.begin(), m_crew.end(), member->GetId()) != m_crew.end();
}

void Airship::AddCrewMember(CrewCharacter* member)
{
    if (!member)
        return;
    // The pointer, not the id: a member read from a save holds its ship's id until it
    // joins again.
    ASSERT(member->GetShipPointer() == nullptr, L"Crew Member is already assigned to a ship");
    m_crew.push_back(member->GetId());
    // The stored values, not the resolved ones: an inherited relation stays inherited.
    Faction& side = member->GetFaction();
    side.SetFactionId(m_faction.GetFactionId());
    for (int32_t faction = 0; faction < FactionCount; ++faction)
        side.SetRelation(faction, m_faction.GetOwnRelation(faction));
}

void Airship::RemoveCrewMember(CrewCharacter* member)
{
    if (!member)
        return;
    ASSERT(member->GetShipId() == GetId(), L"Crew Member is not assigned to this ship");
    auto found = std::find(m_crew.begin(), m_crew.end(), member->GetId());
    if (found != m_crew.end())
    {
        *found = m_crew.back();
        m_crew.pop_back();
    }
    ASSERT(member->GetShipPointer() == nullptr || member->GetShipPointer() == this,
           L"Airship is not the ship assigned to this crew member");
    member->SetShipReference(InvalidGameObjectId, nullptr);
}

Vector<CrewCharacter*> Airship::GetCrewMembers() const
{
    Vector<CrewCharacter*> members;
    const GameWorld* world = GetWorld();
    if (!world)
        return members;
    for (GameObjectId id : m_crew)
        if (CrewCharacter* member = world->GetObjectAs<CrewCharacter>(id, true))
            members.push_back(member);
    return members;
}

void Airship::DestroyCrew()
{
    GameWorld* world = GetWorld();
    const Vector<CrewCharacter*> members = GetCrewMembers();
    for (CrewCharacter* member : members)
    {
        ASSERT(member->GetShipPointer() == this, L"Airship is not the ship assigned to this crew member");
        member->SetShipReference(InvalidGameObjectId, nullptr);
        if (world)
            world->DestroyObject(member);
        RemoveRider(member->GetId());
    }
    m_crew.clear();
    if (world)
        world->DestroyObject(this);
}

void Airship::ApplyFactionToCrew()
{
    for (CrewCharacter* member : GetCrewMembers())
    {
        member->GetFaction().SetFactionId(m_faction.GetFactionId());
        member->GetFaction().ClearRelations();
    }
}

void Airship::ReleaseCrewAt(const PlaceableObject* placeable)
{
    if (!placeable)
        return;
    for (CrewCharacter* member : GetCrewMembers())
        if (member->GetOrder().placeable.placeable == placeable)
            member->ClearShipAssignment(false);
}

void Airship::UnassignCrew()
{
    for (CrewCharacter* member : GetCrewMembers())
    {
        ASSERT(member->GetShipPointer() == this, L"Airship is not the ship assigned to this crew member");
        member->SetShipReference(InvalidGameObjectId, nullptr);
    }
    m_crew.clear();
}

float Airship::GetDangerLevel() const
{
    if (m_crewComplement <= 0)
        return 0.0f;
    const Faction player = PlayerFaction(GetWorld());
    if (!m_faction.IsHostileTo(player.GetFactionId()) && !player.IsHostileTo(m_faction.GetFactionId()))
        return 0.0f;
    return static_cast<float>(m_crew.size()) / static_cast<float>(m_crewComplement) * m_maxDangerLevel;
}

bool Airship::IsThreatToPlayer() const
{
    if (!m_captain || m_crew.empty())
        return false;
    const Faction player = PlayerFaction(GetWorld());
    if (!m_faction.IsHostileTo(player.GetFactionId()) && !player.IsHostileTo(m_faction.GetFactionId()))
        return false;
    return m_captain->IsInCombat();
}
