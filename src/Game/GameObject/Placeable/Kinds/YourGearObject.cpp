#include "Game/GameObject/Placeable/Kinds/YourGearObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Events/GameplayEventChannel.h"

GameObject* YourGearObject::Clone() const
{
    return ENGINE_NEW YourGearObject(*this);
}

void YourGearObject::StartInteraction(GameObject* user)
{
    Break(BreakDismantle);
    // The gear quests hear of it and give the player's gear back.
    GameplayEvent used(GameplayEventType::ObjectUsed, this, UsedObjects::PlayerGear);
    used.other = user;
    used.world = GetWorld();
    GameplayEventChannel::RaiseInGame(used);
}
