/*
 * Stores only an id and resolves it through the world on each lookup. Acquire, Get and Is share
 * that lookup, so they agree on whether the target still exists.
 */
#include "Game/AI/Creatures/Mechanics/TargetAcquisition.h"

#include "Game/AI/AIQueries.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

namespace
{
GameWorld* WorldOf(const GameObject* owner)
{
    GameWorld* world = owner ? owner->GetWorld() : nullptr;
    // Falls back to the active world when there is no owner or the owner is in no world.
    return world ? world : ActiveWorld::Get();
}
} // namespace

void TargetAcquisition::Acquire(const GameObject* owner)
{
    // An id that no longer resolves to a creature counts as no target and is replaced below.
    if (Get(owner))
        return;
    Character* player = AIQueries::GetPlayerCharacter();
    m_targetId = player && !player->IsDestroyed() ? player->GetId() : InvalidGameObjectId;
}

Creature* TargetAcquisition::Get(const GameObject* owner) const
{
    if (m_targetId == InvalidGameObjectId)
        return nullptr;
    GameWorld* world = WorldOf(owner);
    if (!world)
        return nullptr;
    return dynamic_cast<Creature*>(world->FindObjectById(m_targetId));
}

bool TargetAcquisition::Is(const GameObject* owner, const GameObject* object) const
{
    // The id comparison spares a lookup for other objects; the pointer comparison then confirms
    // that this very object is the one in the owner's world.
    return object && m_targetId != InvalidGameObjectId && object->GetId() == m_targetId && Get(owner) == object;
}
