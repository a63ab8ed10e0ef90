// Reads fuzzed bytes as the inventory chunk of a character's saved record, into an
// inventory whose items come from the game's catalogue (the data set's, through a main
// world). Whatever is read, every quick slot, hand, last-hand item and worn place must name
// a carried item or a hand's default, only clothing may be worn, and what the inventory
// then writes must read back into the same bytes. Seeds (fuzz/seeds/InventoryChunkFuzz)
// are inventories written by the game's own writer (FuzzSeedWriter).

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemType.h"
#include "Game/World/ActiveWorld.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
// The world and the two inventories live for the whole run: loading replaces everything
// an inventory holds but its two default items.
Inventory* g_read = nullptr;
Inventory* g_reread = nullptr;

bool Setup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    if (!FuzzWorld::Start())
        return false;
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return false;
    ActiveWorld::SetMain(world);
    g_read = ENGINE_NEW Inventory(nullptr);
    g_reread = ENGINE_NEW Inventory(nullptr);
    ready = g_read && g_reread;
    return ready;
}

bool Names(const Inventory& inventory, const InventoryItem* item)
{
    if (!item || item == inventory.GetDefaultPrimaryItem() || item == inventory.GetDefaultSecondaryItem())
        return true;
    const Vector<InventoryItem*>& items = inventory.GetItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

void CheckReferences(const Inventory& inventory)
{
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
        ASSERT_INVARIANT(Names(inventory, inventory.GetQuickSlot(slot)), L"Quick slot %d names no carried item", slot);
    ASSERT_INVARIANT(Names(inventory, inventory.GetPrimaryItem()), L"The primary hand holds no carried item");
    ASSERT_INVARIANT(Names(inventory, inventory.GetSecondaryItem()), L"The secondary hand holds no carried item");
    ASSERT_INVARIANT(Names(inventory, inventory.GetLastPrimaryItem()), L"The last primary item is not carried");
    ASSERT_INVARIANT(Names(inventory, inventory.GetLastSecondaryItem()), L"The last secondary item is not carried");
    ASSERT_INVARIANT(inventory.GetEquipment().size() == static_cast<size_t>(Inventory::LocationCount),
                     L"The equipment map has %d locations", static_cast<int32_t>(inventory.GetEquipment().size()));
    for (const auto& worn : inventory.GetEquipment())
    {
        ASSERT_INVARIANT(worn.first >= 0 && worn.first < Inventory::LocationCount, L"Location %d is worn", worn.first);
        ASSERT_INVARIANT(Names(inventory, worn.second), L"Location %d names no carried item", worn.first);
        ASSERT_INVARIANT(!worn.second || worn.second->GetItemType() == ItemType_Clothing,
                         L"Location %d wears an item that is not clothing", worn.first);
    }
}

std::string Written(const Inventory& inventory)
{
    MemoryOutputArchive out(1024);
    inventory.Save(out);
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !Setup())
        return 0;
    {
        MemoryInputArchive in(data, static_cast<int32_t>(size));
        g_read->Load(in);
    }
    CheckReferences(*g_read);
    const std::string first = Written(*g_read);
    {
        MemoryInputArchive in(first.data(), static_cast<int32_t>(first.size()));
        g_reread->Load(in);
        ASSERT_INVARIANT(in.Tell() == in.Size(), L"A written chunk of %d bytes was read to %d",
                         static_cast<int32_t>(first.size()), in.Tell());
    }
    CheckReferences(*g_reread);
    ASSERT_INVARIANT(Written(*g_reread) == first, L"A written chunk reads back into other bytes");
    return 0;
}
