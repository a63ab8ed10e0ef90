/*
 * Drops loot on the first use and switches the prompt, both steered by the placeable's loot flag.
 */
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/World/WorldLoot.h"

GameObject* SearchForLootObject::Clone() const
{
    return ENGINE_NEW SearchForLootObject(*this);
}

void SearchForLootObject::StartInteraction(GameObject*)
{
    if (IsLootSpawned())
        return;
    // The flag is set before the drop, so a further use finds the container already searched.
    SetLootSpawned(true);
    SpawnLoot(GetNameString().c_str(), GetSpriteCentre() + Vector3(0.0f, 2.0f, 0.0f));
}

std::wstring SearchForLootObject::GetInteractionText() const
{
    return IsLootSpawned() ? L"Already searched." : L"Press 'E' to search.";
}
