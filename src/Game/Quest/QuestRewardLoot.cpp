#include "Game/Quest/QuestRewardLoot.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>

void QuestRewardLoot::Give()
{
    GameWorld* world = ActiveWorld::Get();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (!factory)
        return;
    // The list may grow while pickups are added; players are never added by a pickup.
    const Vector<WorldPlayer*> players = world->GetPlayers();
    for (WorldPlayer* player : players)
    {
        Character* character = player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
        if (!character)
            continue;
        // Where the player is now: a reward paid from a trigger's script after a teleport, or on
        // the first step in a new area, comes before his model follows him.
        const Vector3 position = character->GetCenterSegmentPositionAtBody();
        InventoryItem* item = factory->CreateItem(m_itemName.c_str(), 1);
        if (!item)
            continue;
        item->SetCount(std::min(m_amount, item->GetSetupInfo().maxStackAmount));
        ItemPickupFactory::CreateItemPickup(world, item, Vector3(0.0f, 0.0f, 0.0f), position);
    }
}

void QuestRewardLoot::Serialize(OutputArchive& archive)
{
    archive.WriteWString(m_itemName);
    archive.WriteInt32(m_amount);
}

void QuestRewardLoot::Unserialize(InputArchive& archive)
{
    archive.ReadWString(m_itemName);
    m_amount = archive.ReadInt32();
}
