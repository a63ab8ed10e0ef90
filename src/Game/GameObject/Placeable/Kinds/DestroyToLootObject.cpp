/*
 * Answers a use by breaking the object through Break, whoever the interactor is.
 */
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"

#include "Core/Memory/MemoryManager.h"

GameObject* DestroyToLootObject::Clone() const
{
    return ENGINE_NEW DestroyToLootObject(*this);
}

void DestroyToLootObject::StartInteraction(GameObject*)
{
    Break(BreakDamage);
}
