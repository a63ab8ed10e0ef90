/*
 * Moves the first player's items into a table of name and count, and later makes them anew from
 * it. TakePlayerGear fills the table and empties the inventory; using the gear pile raises an
 * event that leads through RestorePlayerGear to RefreshState, which looks only at the returned
 * flag. The flag and the table are saved together, so a loaded quest can still hand the gear back.
 */
#include "Game/Quest/GetYourGearQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/Events/GameplayEvent.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"

#include <cwchar>

namespace
{
// Null when there is no player or the player's object is not a Character; the callers test for it.
Character* FirstPlayerCharacter()
{
    WorldPlayer* player = ActiveWorld::GetFirstPlayer();
    return player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
}
} // namespace

void GetYourGearQuest::TakePlayerGear()
{
    TakeGear(FirstPlayerCharacter());
}

void GetYourGearQuest::TakeGear(Character* character)
{
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    if (!inventory)
        return;
    for (const InventoryItem* item : inventory->GetItems())
        if (item)
        {
            int32_t& stored = m_storedGear[item->GetName()];
            // Adds to what is already stored: a new name starts at 0, so stacks of 30 and 20
            // become 30, then 50.
            stored = Inventory::AddCapped(stored, item->GetCount());
        }
    // Must follow the loop above, which reads the very items removed here.
    inventory->DeleteAllItems();
    inventory->MarkChanged();
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
        inventory->ClearQuickSlot(slot);
    inventory->UnequipAllClothing();
}

void GetYourGearQuest::OnGameplayEvent(const GameplayEvent& event)
{
    if (event.type != GameplayEventType::ObjectUsed || !event.name ||
        std::wcscmp(event.name, UsedObjects::PlayerGear) != 0)
        return;
    RestorePlayerGear();
    RefreshState();
}

void GetYourGearQuest::RestorePlayerGear()
{
    if (m_gearReturned)
        return;
    // Set before any item is added, so a second call stops at the test above and cannot hand the
    // gear out twice.
    m_gearReturned = true;
    Character* character = FirstPlayerCharacter();
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    GameWorld* world = ActiveWorld::Get();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (inventory && factory)
    {
        for (const auto& entry : m_storedGear)
        {
            InventoryItem* item = factory->CreateItem(entry.first.c_str(), entry.second);
            if (item)
                inventory->AddItem(item);
        }
    }
    m_storedGear.clear();
}

void GetYourGearQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    archive.WriteInt8(m_gearReturned ? 1 : 0);
    archive.WriteInt32(static_cast<int32_t>(m_storedGear.size()));
    for (const auto& entry : m_storedGear)
    {
        archive.WriteWString(entry.first);
        archive.WriteInt32(entry.second);
    }
}

bool GetYourGearQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    m_storedGear.clear();
    m_gearReturned = archive.ReadInt8() > 0;
    const int32_t count = archive.ReadInt32();
    const int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    // The product is taken in 64 bits so that a huge count cannot wrap. With 20 bytes left, a
    // count of 3 needs at least 24 and is refused.
    if (count < 0 || static_cast<int64_t>(count) * MinimumEntryBytes > left)
    {
        LogError(L"Invalid gear count %d in quest %s", count, GetName());
        return false;
    }
    for (int32_t i = 0; i < count && archive.GetStatus() == ArchiveOk; ++i)
    {
        std::wstring name;
        archive.ReadWString(name);
        const int32_t itemCount = archive.ReadInt32();
        // Tested before the count is judged, so a failed read is not logged as an invalid count.
        if (archive.GetStatus() != ArchiveOk)
            break;
        // A stack of none or fewer would come back as an item that takes from the player.
        if (itemCount <= 0)
        {
            LogError(L"Invalid gear count %d in quest %s", itemCount, GetName());
            m_storedGear.clear();
            return false;
        }
        // The writer lists each item once, from its own table.
        if (!SavedTextFits(name, L"item name") || m_storedGear.count(name) != 0)
        {
            if (m_storedGear.count(name) != 0)
                LogError(L"Quest %s: the item %s is saved twice among its stored gear.", GetName(), name.substr(0, 64));
            m_storedGear.clear();
            return false;
        }
        m_storedGear[name] = itemCount;
    }
    // Also answers for the break above: a record that ends in the middle of an entry fails the
    // load.
    return archive.GetStatus() == ArchiveOk;
}
