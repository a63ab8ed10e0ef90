/*
 * Pays a fixed sum of money into the inventories of the active world's player characters and keeps
 * that sum in the save.
 */
#include "Game/Quest/QuestRewardMoney.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

void QuestRewardMoney::Give()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    // The sum is not shared out: with an amount of 50 and two player characters, each gets 50.
    for (WorldPlayer* player : world->GetPlayers())
    {
        // A player without an object, or whose object is no Character, is passed over and the
        // others are still paid.
        Character* character = player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
        if (character && character->GetInventory())
            character->GetInventory()->AddMoney(m_amount);
    }
}

void QuestRewardMoney::Serialize(OutputArchive& archive)
{
    archive.WriteInt32(m_amount);
}

void QuestRewardMoney::Unserialize(InputArchive& archive)
{
    m_amount = archive.ReadInt32();
}
